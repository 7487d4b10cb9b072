#pragma once
// The fields the object inspector shows for the component types it knows.
#include <vector>

#include "game/devtools/ObjectInspector.h"

namespace zk {

class Component;

void DescribeComponent(Component& component, std::vector<InspectorField>& out);

}  // namespace zk
