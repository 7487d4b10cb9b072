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
  // The arena at the end of the run.
  int64_t snakes = 0;   // active objects carrying a snake record
  int64_t pieces = 0;   // active body pieces
  int64_t pellets = 0;  // pellets lying on the floor
};

// Acts on the game between frames (the script driver, the autopilot).
class HeadlessDriver {
 public:
  virtual ~HeadlessDriver() = default;
  // Called before each frame; false ends the run before that frame.
  virtual bool BeforeFrame(Scene& scene) = 0;
};

// From now on SIGINT and SIGTERM end a headless run after its frame, so the
// game quits as usual and saves (a window gets them from SDL as a quit).
void StopHeadlessOnQuitSignals();
// The signal that ended the run, or 0.
int HeadlessQuitSignal();

// Runs `seconds` of game time (rounded to whole frames), or less when the driver ends it.
HeadlessReport RunHeadless(Scene& scene, double seconds, HeadlessDriver* driver = nullptr);
// {"frames":..,"fixed_steps":..,"game_seconds":..,"wall_seconds":..,"snakes":..,"pieces":..,"pellets":..}
std::string ToJsonLine(const HeadlessReport& report);

}  // namespace zk
