#pragma once
// The game without a window: frames of exactly 1/60 s, as fast as they go.
#include <cstdint>
#include <string>

namespace zk {

class Scene;

inline constexpr double kHeadlessFrameDelta = 1.0 / 60.0;

struct HeadlessReport {
  int64_t frames = 0;
  int64_t fixedSteps = 0;
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
};

// Runs `seconds` of game time (rounded to whole frames).
HeadlessReport RunHeadless(Scene& scene, double seconds);
// {"frames":..,"fixed_steps":..,"game_seconds":..,"wall_seconds":..}
std::string ToJsonLine(const HeadlessReport& report);

}  // namespace zk
