#pragma once
// The one mixer on the sound device: the music and the effects, stereo. The
// main thread posts effects and volumes; the device's thread renders. The two
// meet only through atomics and a fixed ring of requests, so rendering never
// locks or allocates. Without a device the same mixer renders offline.
#include <array>
#include <atomic>
#include <cstddef>

#include "app/audio/EffectSynth.h"
#include "app/audio/Tune.h"

namespace zk {

class Mixer {
 public:
  static constexpr int kChannels = 2;
  static constexpr int kQueue = 128;

  explicit Mixer(int sampleRate = kTuneSampleRate);

  // Main thread. The tune's samples must outlive the mixer; given once.
  void SetTune(const float* samples, size_t count);
  void SetMusicVolume(float volume) { music_.store(volume, std::memory_order_relaxed); }
  void SetEffectsVolume(float volume) { effects_.store(volume, std::memory_order_relaxed); }
  void SetHum(bool on) { hum_.store(on, std::memory_order_relaxed); }
  // False, and the effect dropped, while the ring is full.
  bool Post(const EffectRequest& request);

  // The device's thread (or offline): `frames` stereo frames, interleaved.
  void Render(float* out, int frames);

  int sampleRate() const { return rate_; }

 private:
  int rate_;
  std::atomic<const float*> tune_{nullptr};
  std::atomic<size_t> tuneSize_{0};
  std::atomic<float> music_{0.0f};
  std::atomic<float> effects_{1.0f};
  std::atomic<bool> hum_{false};
  std::array<EffectRequest, kQueue> queue_{};
  std::atomic<size_t> head_{0};  // written by the main thread
  std::atomic<size_t> tail_{0};  // written by the device's thread
  // The device's thread only.
  EffectSynth synth_;
  GainRamp musicRamp_;
  GainRamp effectsRamp_;
  size_t position_ = 0;
};

}  // namespace zk
