#include "app/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace zk {
namespace {

constexpr double kRampSeconds = 0.03;
// The tune is made to peak near full scale; under the effects it sits lower, so they are heard over it.
constexpr float kMusicBus = 0.6f;

// Loud moments (a death over a kill over the music) bend softly towards full scale instead of clipping.
constexpr float kKnee = 0.75f;
float Limit(float x) {
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  const float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
  return std::copysign(bent, x);
}

float Sane(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

}  // namespace

Mixer::Mixer(int sampleRate)
    : rate_(sampleRate > 0 ? sampleRate : kTuneSampleRate),
      synth_(rate_),
      musicRamp_(static_cast<int>(kRampSeconds * rate_)),
      effectsRamp_(static_cast<int>(kRampSeconds * rate_)) {}

void Mixer::SetTune(const float* samples, size_t count) {
  tuneSize_.store(count, std::memory_order_relaxed);
  tune_.store(count > 0 ? samples : nullptr, std::memory_order_release);
}

bool Mixer::Post(const EffectRequest& request) {
  const size_t head = head_.load(std::memory_order_relaxed);
  if (head - tail_.load(std::memory_order_acquire) >= kQueue) return false;
  queue_[head % kQueue] = request;
  head_.store(head + 1, std::memory_order_release);
  return true;
}

void Mixer::Render(float* out, int frames) {
  size_t tail = tail_.load(std::memory_order_relaxed);
  const size_t head = head_.load(std::memory_order_acquire);
  for (; tail != head; ++tail) synth_.Start(queue_[tail % kQueue]);
  tail_.store(tail, std::memory_order_release);

  musicRamp_.SetTarget(Sane(music_.load(std::memory_order_relaxed)));
  effectsRamp_.SetTarget(Sane(effects_.load(std::memory_order_relaxed)));
  synth_.SetHum(hum_.load(std::memory_order_relaxed));

  const float* tune = tune_.load(std::memory_order_acquire);
  const size_t size = tuneSize_.load(std::memory_order_relaxed);
  for (int i = 0; i < frames; ++i) {
    const float gain = musicRamp_.Next() * kMusicBus;
    float s = 0.0f;
    if (tune) {
      s = tune[position_] * gain;
      if (++position_ >= size) position_ = 0;
    }
    out[2 * i] = s;
    out[2 * i + 1] = s;
  }
  // The effects' volume glides per block: a slider's move never clicks.
  const float before = effectsRamp_.current();
  for (int i = 0; i < frames; ++i) effectsRamp_.Next();
  const float gain = 0.5f * (before + effectsRamp_.current());
  // At volume 0 the voices still run their course, so none bursts in when the volume comes back.
  synth_.Mix(out, frames, gain);
  for (int i = 0; i < kChannels * frames; ++i) out[i] = Limit(out[i]);
}

}  // namespace zk
