#pragma once
// Marks an object as a moving body: its colliders and those of its children
// are tested against every other collider. Pairs where neither collider has
// a body are never tested (pieces and pellets never meet each other).
#include "engine/scene/Component.h"

namespace zk {

class Rigidbody : public Component {};

}  // namespace zk
