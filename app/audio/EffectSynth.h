#pragma once
// The sound effects, made as they play: each effect is one or a few short
// voices (a blip, a chime's notes, a run of coin ticks) drawn from a fixed
// pool, plus one held hum for the sprint. Nothing is allocated once made, so
// it runs on the sound device's thread. Eats that come close together are
// merged into the voice already sounding, and only a few eat voices sound at
// once, so a trail of pellets never adds up to a roar.
#include <array>
#include <cstdint>

#include "engine/audio/EffectBus.h"

namespace zk {

// One effect to start: what, and how loud in each ear.
struct EffectRequest {
  Effect kind = Effect::Click;
  float amount = 0.0f;
  float left = 1.0f;
  float right = 1.0f;
};

class EffectSynth {
 public:
  static constexpr int kVoices = 32;
  static constexpr int kEatVoices = 3;
  // An eat within this time of the last one joins its voice.
  static constexpr double kEatMergeSeconds = 0.05;

  explicit EffectSynth(int sampleRate);

  void Start(const EffectRequest& request);
  void SetHum(bool on) { humOn_ = on; }
  // Adds `frames` stereo frames (left, right interleaved) into `out`, times `gain`.
  void Mix(float* out, int frames, float gain);
  // Voices sounding or waiting to, the hum not counted.
  int activeVoices() const;

 private:
  enum class Wave : uint8_t { Sine, Triangle, Noise };
  struct Voice {
    bool active = false;
    Effect kind = Effect::Click;
    Wave wave = Wave::Sine;
    int delay = 0;   // samples before it begins
    int age = 0;
    int length = 1;
    float phase = 0.0f;  // turns
    float step = 0.0f;   // turns per sample
    float sweep = 1.0f;  // the step's factor per sample
    float gain = 0.0f;
    float left = 1.0f;
    float right = 1.0f;
  };
  struct Note {
    Wave wave;
    float hz;
    float endHz;
    double seconds;
    double delaySeconds;
    float gain;
  };

  void Play(const EffectRequest& request, const Note& note);
  Voice* FreeVoice();
  bool MergeEat(const EffectRequest& request);
  float Sample(Voice& v);

  int rate_;
  std::array<Voice, kVoices> voices_{};
  uint32_t noise_ = 0x9e3779b9u;
  bool humOn_ = false;
  float humGain_ = 0.0f;
  float humPhase_ = 0.0f;
  float humWobble_ = 0.0f;
};

}  // namespace zk
