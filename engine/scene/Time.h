#pragma once
#include <cstdint>

namespace zk {

// The clock a component reads. `deltaTime` is the fixed step inside physics
// ticks (FixedUpdate, trigger enters, routines resumed by a fixed-step wait)
// and the frame's delta everywhere else.
struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float frameDeltaTime = 0.0f;  // this frame's scaled delta, also inside physics ticks
  float fixedDeltaTime = kFixedDeltaTime;
  float timeScale = 1.0f;
  double time = 0.0;                  // game time since start (scaled)
  double fixedTime = 0.0;             // game time of the last physics tick
  double realtimeSinceStartup = 0.0;  // unscaled, uncapped
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

}  // namespace zk
