#include "app/audio/EffectRouter.h"

#include <algorithm>
#include <cmath>

#include "app/audio/Mixer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace zk {
namespace {

// The sprint raises its event on physics ticks, not every frame: a few frames' gap keeps the hum.
constexpr int kHumHoldFrames = 4;
constexpr float kQuarterPi = 0.785398163f;
constexpr double kCameraSearchEvery = 0.5;

}  // namespace

EffectRequest EffectRouter::Placed(const EffectEvent& event, const HearingArea& area) {
  const float halfW = std::max(area.halfWidth, 1e-3f) / (1.0f + kHearingMargin);
  const float halfH = std::max(area.halfHeight, 1e-3f) / (1.0f + kHearingMargin);
  const float dx = (event.x - area.centerX) / halfW;
  const float dz = (event.z - area.centerZ) / halfH;
  // Equal power across the view, the middle as loud as a sound of one's own.
  const float pan = std::clamp(dx, -1.0f, 1.0f);
  const float angle = (pan + 1.0f) * kQuarterPi;
  const float distance = std::sqrt(dx * dx + dz * dz);
  const float gain = kOthersGain / (1.0f + distance * distance);
  EffectRequest r;
  r.kind = event.kind;
  r.amount = event.amount;
  r.left = gain * std::cos(angle) * 1.41421356f;
  r.right = gain * std::sin(angle) * 1.41421356f;
  return r;
}

void EffectRouter::Follow(Scene& scene) {
  EffectBus& bus = scene.effects();
  bus.SetListening(true);
  bool boost = false;
  for (const EffectEvent& e : bus.own()) {
    if (e.kind == Effect::Boost) {
      boost = true;
      continue;
    }
    mixer_.Post(EffectRequest{e.kind, e.amount, 1.0f, 1.0f});
  }
  const HearingArea heard = bus.hearing();
  for (const EffectEvent& e : bus.placed()) mixer_.Post(Placed(e, heard));
  if (vibrate_ && bus.vibrateMilliseconds() > 0) vibrate_(bus.vibrateMilliseconds());
  framesSinceBoost_ = boost ? 0 : std::min(framesSinceBoost_ + 1, 1 << 20);
  mixer_.SetHum(framesSinceBoost_ <= kHumHoldFrames);
  mixer_.SetEffectsVolume(bus.volume());
  bus.Clear();

  // Next frame's hearing: what the camera shows, and a margin round it. No camera, nothing placed is heard.
  HearingArea area;
  Camera* camera = camera_.get();
  if ((!camera || !camera->isActiveAndEnabled()) && scene.time().realtimeSinceStartup >= nextCameraSearch_) {
    // Looked for at most twice a second: the search walks every component.
    nextCameraSearch_ = scene.time().realtimeSinceStartup + kCameraSearchEvery;
    camera = Camera::main(scene);
    camera_ = camera;
  }
  if (camera && camera->isActiveAndEnabled()) {
    const vec3 at = camera->transform().position();
    area.centerX = at.x;
    area.centerZ = at.z;
    area.halfHeight = camera->orthographicSize * (1.0f + kHearingMargin);
    area.halfWidth = camera->orthographicSize * camera->aspect() * (1.0f + kHearingMargin);
  }
  bus.SetHearing(area);
}

}  // namespace zk
