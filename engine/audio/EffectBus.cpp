#include "engine/audio/EffectBus.h"

#include <algorithm>
#include <cmath>

namespace zk {

void EffectBus::Raise(Effect kind, float amount) {
  if (!listening_ || ownCount_ == kOwnCapacity) return;
  own_[static_cast<size_t>(ownCount_++)] = EffectEvent{kind, amount, false, 0.0f, 0.0f};
}

void EffectBus::RaiseAt(Effect kind, float x, float z, float amount) {
  if (!listening_ || placedCount_ == kPlacedCapacity) return;
  // Far from the view nothing is heard (and with no view, nothing); the test also drops a NaN place.
  if (!(hearing_.halfWidth > 0.0f && std::abs(x - hearing_.centerX) <= hearing_.halfWidth && std::abs(z - hearing_.centerZ) <= hearing_.halfHeight)) {
    return;
  }
  placed_[static_cast<size_t>(placedCount_++)] = EffectEvent{kind, amount, true, x, z};
}

void EffectBus::Vibrate(int milliseconds) {
  if (!listening_ || !vibration_) return;
  vibrateMs_ = std::max(vibrateMs_, milliseconds);
}

void EffectBus::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void EffectBus::Clear() {
  ownCount_ = 0;
  placedCount_ = 0;
  vibrateMs_ = 0;
}

}  // namespace zk
