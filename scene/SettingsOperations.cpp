// The settings screen's operations.
#include "scene/OperationBinder.h"

namespace zk {

void BindSettingsOperations(Binder&) {}

}  // namespace zk
