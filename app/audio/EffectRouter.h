#pragma once
// Carries each frame's effect events from the scene to the mixer: the
// player's own sounds in the middle, other snakes' panned by where they are
// across the view and quieter the farther they are from its middle. It also
// sets the hearing area for the next frame from the camera (the view and a
// margin round it) and holds the sprint's hum while the sprint goes on.
#include <functional>

#include "app/audio/EffectSynth.h"
#include "engine/audio/EffectBus.h"
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"

namespace zk {

class Mixer;
class Scene;

class EffectRouter {
 public:
  // Beyond the view's edge, as a share of its half size, sounds are still heard.
  static constexpr float kHearingMargin = 0.25f;
  // Other snakes' sounds next to the player's own.
  static constexpr float kOthersGain = 0.45f;

  explicit EffectRouter(Mixer& mixer) : mixer_(mixer) {}

  // Once a frame, after the scene's frame.
  void Follow(Scene& scene);
  // Where the device can buzz (the browser); called with the milliseconds asked for.
  void SetVibrator(std::function<void(int)> vibrate) { vibrate_ = std::move(vibrate); }

  // Left and right gains of a sound at `x`, `z` heard from `area`'s middle.
  static EffectRequest Placed(const EffectEvent& event, const HearingArea& area);

 private:
  Mixer& mixer_;
  std::function<void(int)> vibrate_;
  int framesSinceBoost_ = 1 << 20;
  Ref<Camera> camera_;
  double nextCameraSearch_ = 0.0;
};

}  // namespace zk
