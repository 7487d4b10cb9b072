/*
 * Bobs the pellets' pictures along a cosine, with the data in parallel arrays where one index
 * means the same pellet throughout. Add hands out the index, and Remove fills the gap with the
 * last entry and tells the moved pellet its new place. Advance, the per-frame pass, skips inactive
 * pellets, restarts those newly active and turns the others' stored cosine and sine by one shared
 * step.
 */
#include "game/food/PelletBobs.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/food/Food.h"

namespace zk {

namespace {
constexpr double kPi = 3.14159265358979323846;
// A longer step than this in one frame starts the wave afresh from its cosine.
constexpr double kLongestTurn = 0.25;
}  // namespace

void PelletBobs::Reserve(size_t n) {
  // Capacity at least doubles: asked for 101 with room for 100, it takes 200, so slowly rising
  // requests rarely reallocate.
  if (n <= body_.capacity()) return;
  n = std::max(n, 2 * body_.capacity());
  body_.reserve(n);
  food_.reserve(n);
  elapsed_.reserve(n);
  delay_.reserve(n);
  cos_.reserve(n);
  sin_.reserve(n);
  flags_.reserve(n);
}

uint32_t PelletBobs::Add(Food& food, Transform& body, float delay) {
  const auto at = static_cast<uint32_t>(body_.size());
  body_.push_back(&body);
  food_.push_back(&food);
  elapsed_.push_back(0.0);
  delay_.push_back(delay);
  cos_.push_back(1.0);
  sin_.push_back(0.0);
  flags_.push_back(body.gameObject().activeInHierarchy() ? kActive : 0);
  Restart(at);
  return at;
}

void PelletBobs::Remove(uint32_t at) {
  if (at >= size()) return;
  const auto last = static_cast<uint32_t>(size() - 1);
  if (at != last) {
    body_[at] = body_[last];
    food_[at] = food_[last];
    elapsed_[at] = elapsed_[last];
    delay_[at] = delay_[last];
    cos_[at] = cos_[last];
    sin_[at] = sin_[last];
    flags_[at] = flags_[last];
    // With five entries, removing 1 moves entry 4 there, so that pellet's index must become 1 or
    // its later calls would miss it.
    food_[at]->bob = at;
  }
  body_.pop_back();
  food_.pop_back();
  elapsed_.pop_back();
  delay_.pop_back();
  cos_.pop_back();
  sin_.pop_back();
  flags_.pop_back();
}

void PelletBobs::Restart(uint32_t at) {
  if (at >= size()) return;
  elapsed_[at] = 0.0;
  flags_[at] = static_cast<uint8_t>(flags_[at] & ~kWave);
  Apply(at, 0.0f);
}

void PelletBobs::Apply(uint32_t at, float share) { body_[at]->SetLocalPosition(vec3(0.0f, 0.0f, height * share)); }

void PelletBobs::Advance(float deltaTime) {
  if (!(deltaTime > 0.0f)) return;
  const size_t n = size();
  // A zero, negative or NaN duration cannot be divided by: every picture, inactive ones included,
  // goes to full height.
  if (!(duration > 0.0f)) {
    for (uint32_t i = 0; i < n; ++i) Apply(i, 1.0f);
    return;
  }
  const double step = static_cast<double>(deltaTime) / duration;  // in legs
  const double stepCos = std::cos(kPi * step);
  const double stepSin = std::sin(kPi * step);
  Transform* const* body = body_.data();
  for (uint32_t i = 0; i < n; ++i) {
    // The child's memory is the one wait here: ask for its transform and,
    // just before it in its object, the activity flags, well ahead.
    if (i + 16 < n) {
      const char* ahead = reinterpret_cast<const char*>(body[i + 16]);
      __builtin_prefetch(ahead - 64);
      __builtin_prefetch(ahead, 1);
    }
    const bool active = body[i]->gameObject().activeInHierarchy();
    uint8_t& flags = flags_[i];
    if (!active) {
      flags = static_cast<uint8_t>(flags & ~kActive);
      continue;
    }
    if (!(flags & kActive)) {
      flags |= kActive;
      Restart(i);
    }
    elapsed_[i] += deltaTime;
    const double t = elapsed_[i] - delay_[i];
    if (t < 0.0) continue;
    if (!(flags & kWave) || step > kLongestTurn) {
      cos_[i] = std::cos(kPi * t / duration);
      sin_[i] = std::sin(kPi * t / duration);
      flags |= kWave;
    } else {
      // The sine still needs the old cosine, so the new one waits in c. At duration 0.8 a frame of
      // 0.016 seconds is 0.02 legs, a turn of 3.6 degrees.
      const double c = cos_[i] * stepCos - sin_[i] * stepSin;
      sin_[i] = sin_[i] * stepCos + cos_[i] * stepSin;
      cos_[i] = c;
    }
    // Cosine 1, 0 and -1 give shares 0, 0.5 and 1: base, halfway, top.
    Apply(i, 0.5f * (1.0f - static_cast<float>(cos_[i])));
  }
}

}  // namespace zk
