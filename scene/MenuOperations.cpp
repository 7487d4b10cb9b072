// The main menu's operations.
#include "scene/OperationBinder.h"

namespace zk {

void BindMenuOperations(Binder&) {}

}  // namespace zk
