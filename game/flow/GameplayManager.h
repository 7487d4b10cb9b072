#pragma once
// A marker the scene places; it has no behaviour of its own.
#include "engine/scene/Component.h"

namespace zk {

class GameplayManager : public Component {};

}  // namespace zk
