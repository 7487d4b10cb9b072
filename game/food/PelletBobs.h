#pragma once
// The pellets' bob as dense data, owned by the food field: each pellet's
// first child rises and falls without end, eased in and out, `duration`
// seconds each way, from its place to `height` above it (towards +z, screen
// up). One pass a frame moves them all; a pellet bobs while it is active,
// starts over when it is spawned or activated again, and waits meanwhile.
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"

namespace zk {

class Food;
class Transform;

class PelletBobs {
 public:
  static constexpr uint32_t kNone = ~0u;

  float height = 0.0f;
  float duration = 1.0f;

  void Reserve(size_t n);
  size_t size() const { return body_.size(); }
  // A new pellet: its first child bobs, after `delay` seconds the first
  // time (spreads the pellets' phases). Returns its place, kept by the pellet.
  uint32_t Add(Food& food, Transform& body, float delay);
  // The pellet is gone: the last one takes its place.
  void Remove(uint32_t at);
  // From the start, delay included.
  void Restart(uint32_t at);
  // Seconds since the last start, delay included.
  double elapsed(uint32_t at) const { return at < size() ? elapsed_[at] : 0.0; }

  // Advances every active pellet's bob by the frame's game delta.
  void Advance(float deltaTime);

 private:
  static constexpr uint8_t kWave = 1;    // cos_ and sin_ hold the wave at elapsed_
  static constexpr uint8_t kActive = 2;  // active at the last pass

  void Apply(uint32_t at, float share);

  std::vector<Transform*> body_;
  std::vector<Food*> food_;
  std::vector<double> elapsed_;
  std::vector<float> delay_;
  // cos and sin of pi times the progress in legs: each frame turns them by
  // the frame's step, the same for every pellet, in place of a cosine each.
  std::vector<double> cos_, sin_;
  std::vector<uint8_t> flags_;
};

}  // namespace zk
