// The in-game and prompt screens's operations.
#include "scene/OperationBinder.h"

namespace zk {

void BindScreenOperations(Binder&) {}

}  // namespace zk
