#pragma once
// Replays a recording through one trigger broadphase. Step(t) moves every
// collider to its place at tick t and returns that tick's trigger enters as
// pairs of recording keys (lower key first), sorted.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "bench/Recording.h"

namespace zk::bench {

using KeyPair = std::pair<uint32_t, uint32_t>;

class Replay {
 public:
  virtual ~Replay() = default;
  // Back to an empty world.
  virtual void Reset() = 0;
  virtual const std::vector<KeyPair>& Step(size_t tick) = 0;
};

// The game's PhysicsWorld, with one scene object per recorded collider.
std::unique_ptr<Replay> MakeGridReplay(const Recording& recording);
// Box2D's b2DynamicTree, used the way its broadphase uses it.
std::unique_ptr<Replay> MakeTreeReplay(const Recording& recording);

}  // namespace zk::bench
