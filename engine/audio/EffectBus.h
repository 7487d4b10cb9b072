#pragma once
// The game's sound effects as events: components raise what happened (a
// pellet eaten, a kill, a beep) and the app's mixer, when there is one, turns
// each frame's events into sound. Nothing listens in a headless run, and then
// raising an event is one test of a flag. Sounds placed in the world are kept
// only when they fall inside the hearing area the mixer sets from the camera.
#include <array>
#include <cstdint>
#include <span>

namespace zk {

enum class Effect : uint8_t {
  Eat,        // amount: the pellet's value
  Boost,      // raised on each physics tick while the player sprints
  Kill,
  Death,
  Coins,      // amount: how many coins are counted
  WheelTick,  // the wheel's stopper meets a mark
  WheelPrize,
  Countdown,  // amount: the whole seconds left; 0 is the start
  TimerTick,  // amount: the whole seconds left on the duel's timer
  Click,
};
inline constexpr int kEffectKinds = 10;

struct EffectEvent {
  Effect kind = Effect::Click;
  float amount = 0.0f;
  bool placed = false;  // x, z are a world position; otherwise it is the player's own sound
  float x = 0.0f;
  float z = 0.0f;
};

// A rectangle of the world around the view, in world units.
struct HearingArea {
  float centerX = 0.0f;
  float centerZ = 0.0f;
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
};

class EffectBus {
 public:
  static constexpr int kOwnCapacity = 32;
  static constexpr int kPlacedCapacity = 64;

  // Set by the app when it mixes the effects; off, every raise is ignored.
  void SetListening(bool listening) { listening_ = listening; }
  bool listening() const { return listening_; }

  // The player's own sounds and the screens' sounds.
  void Raise(Effect kind, float amount = 0.0f);
  // A sound from a place in the arena; kept only inside the hearing area.
  void RaiseAt(Effect kind, float x, float z, float amount = 0.0f);
  // A short buzz of the device, where it has one and the player allows it.
  void Vibrate(int milliseconds);

  void SetHearing(const HearingArea& area) { hearing_ = area; }
  const HearingArea& hearing() const { return hearing_; }

  // The stored choices, applied by the game; the mixer reads them.
  void SetVolume(float volume);
  float volume() const { return volume_; }
  void SetVibration(bool on) { vibration_ = on; }
  bool vibration() const { return vibration_; }

  // This frame's events, for the mixer, which then clears them.
  std::span<const EffectEvent> own() const { return {own_.data(), static_cast<size_t>(ownCount_)}; }
  std::span<const EffectEvent> placed() const { return {placed_.data(), static_cast<size_t>(placedCount_)}; }
  int vibrateMilliseconds() const { return vibrateMs_; }
  void Clear();

 private:
  bool listening_ = false;
  bool vibration_ = true;
  float volume_ = 1.0f;
  HearingArea hearing_;
  std::array<EffectEvent, kOwnCapacity> own_{};
  std::array<EffectEvent, kPlacedCapacity> placed_{};
  int ownCount_ = 0;
  int placedCount_ = 0;
  int vibrateMs_ = 0;
};

}  // namespace zk
