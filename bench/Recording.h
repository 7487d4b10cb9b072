#pragma once
// What the trigger step saw on each physics tick of an arena: every active
// collider's centre, radius, body flag and enable serial.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zk::bench {

class Arena;

struct ColliderState {
  float x, y, z, r;
  uint32_t key;     // dense index of the collider over the whole recording
  uint32_t serial;  // a change means the collider left and came back
  uint32_t body;    // 1: has a Rigidbody
};

struct Recording {
  std::vector<ColliderState> states;
  std::vector<size_t> tickStart;  // ticks() + 1 offsets into states
  uint32_t keys = 0;
  size_t ticks() const { return tickStart.empty() ? 0 : tickStart.size() - 1; }
  size_t colliders(size_t tick) const { return tickStart[tick + 1] - tickStart[tick]; }
  double meanColliders() const;
  size_t bodies(size_t tick) const;
};

// Runs the arena for `ticks` physics ticks, capturing right after each trigger step.
Recording Record(Arena& arena, int ticks);

}  // namespace zk::bench
