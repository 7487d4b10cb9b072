#pragma once
// The game's music, made by the game itself: a calm looping tune of a pad,
// a bass line, an arpeggio and soft off-beat ticks, rendered once into mono
// samples in -1..1. Notes that ring past the end wrap round to the start, so
// the loop has no seam. The same every time.
#include <vector>

namespace zk {

inline constexpr int kTuneSampleRate = 44100;

std::vector<float> SynthesiseTune(int sampleRate = kTuneSampleRate);

// A volume that glides to its target instead of jumping, so a change never clicks.
class GainRamp {
 public:
  // `rampSamples`: how many samples a full 0-to-1 change takes.
  explicit GainRamp(int rampSamples) : step_(1.0f / static_cast<float>(rampSamples > 0 ? rampSamples : 1)) {}
  void SetTarget(float target) { target_ = target; }
  float current() const { return current_; }
  // The gain for the next sample.
  float Next() {
    if (current_ < target_) current_ = current_ + step_ < target_ ? current_ + step_ : target_;
    if (current_ > target_) current_ = current_ - step_ > target_ ? current_ - step_ : target_;
    return current_;
  }

 private:
  float step_;
  float target_ = 0.0f;
  float current_ = 0.0f;
};

}  // namespace zk
