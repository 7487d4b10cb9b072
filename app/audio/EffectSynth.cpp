/*
 * Turns effect requests into short notes, each held by a voice of the pool, and adds the voices
 * sample by sample to sound already in the buffer. Start picks an effect's notes, Play writes each
 * one over a free or given-up voice, and Mix counts down each voice's delay, then sounds it until
 * its length is reached. The hum stands outside the pool, with phases of its own and a level that
 * glides after SetHum's switch. None of this state is locked, so Start, SetHum and Mix must share
 * one thread, as they do in Mixer::Render.
 */
#include "app/audio/EffectSynth.h"

#include <algorithm>
#include <cmath>

namespace zk {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr double kAttackSeconds = 0.004;
constexpr float kMaxPitchValue = 12.0f;  // pellets worth more sound no higher
constexpr float kEatGain = 0.26f;
constexpr float kEatGainCap = 0.34f;    // a merged eat swells this far, no further
constexpr float kEatMergeSwell = 1.06f;
constexpr int kMostCoinTicks = 12;
constexpr float kHumGain = 0.09f;
constexpr float kHumHz = 74.0f;
constexpr double kHumGlideSeconds = 0.08;

// Twelve semitones double the frequency: 1760 Hz raised by 12 is 3520 Hz.
float Semitones(float from, float semitones) { return from * std::pow(2.0f, semitones / 12.0f); }

}  // namespace

// The rate is a divisor in Play and Mix, so zero or less falls back to 44100.
EffectSynth::EffectSynth(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 44100) {}

int EffectSynth::activeVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

// Age less delay ranks a waiting voice as newer than a sounding one: a note with 2000 samples
// still to wait counts as -2000, so a chime's later notes are not the first to go.
EffectSynth::Voice* EffectSynth::FreeVoice() {
  Voice* oldest = &voices_[0];
  for (Voice& v : voices_) {
    if (!v.active) return &v;
    if (v.age - v.delay > oldest->age - oldest->delay) oldest = &v;
  }
  return oldest;  // a full pool gives up its oldest sound
}

void EffectSynth::Play(const EffectRequest& request, const Note& note) {
  Voice* v = FreeVoice();
  if (request.kind == Effect::Eat) {
    // Only so many eats at once: the oldest one makes room.
    int eats = 0;
    Voice* oldestEat = nullptr;
    for (Voice& e : voices_) {
      if (!e.active || e.kind != Effect::Eat) continue;
      ++eats;
      if (!oldestEat || e.age > oldestEat->age) oldestEat = &e;
    }
    if (eats >= kEatVoices && oldestEat) v = oldestEat;
  }
  // The floor keeps the length, a divisor below and in Sample, above zero: at 44100 Hz, 5 ms is
  // 220 samples.
  const double seconds = std::max(note.seconds, 0.005);
  *v = Voice{};
  v->active = true;
  v->kind = request.kind;
  v->wave = note.wave;
  v->delay = static_cast<int>(note.delaySeconds * rate_);
  v->length = static_cast<int>(seconds * rate_);
  v->step = note.hz / static_cast<float>(rate_);
  // The length-th root of the pitch ratio: multiplied in once per sample, it brings the step from
  // hz to endHz just as the voice ends.
  v->sweep = std::pow(note.endHz / note.hz, 1.0f / static_cast<float>(v->length));
  v->gain = note.gain;
  v->left = request.left;
  v->right = request.right;
}

// The window runs from the start of the voice, not from the last merge, so a steady trail still
// gets new blips. At 44100 Hz it is 2205 samples. The joining pellet's amount is not used: the
// pitch stays that of the first.
bool EffectSynth::MergeEat(const EffectRequest& request) {
  const int window = static_cast<int>(kEatMergeSeconds * rate_);
  for (Voice& v : voices_) {
    if (!v.active || v.kind != Effect::Eat || v.age > window) continue;
    // The pellet joins the blip that is sounding: a little fuller, never louder than the cap.
    v.gain = std::min(v.gain * kEatMergeSwell, kEatGainCap);
    // Each ear keeps the louder of the two, so a pellet on the left and one on the right are both
    // heard in place.
    v.left = std::max(v.left, request.left);
    v.right = std::max(v.right, request.right);
    return true;
  }
  return false;
}

void EffectSynth::Start(const EffectRequest& r) {
  // A NaN or infinite amount counts as 0, which the pitch and tick sums below can take.
  const float amount = std::isfinite(r.amount) ? r.amount : 0.0f;
  switch (r.kind) {
    case Effect::Eat: {
      if (MergeEat(r)) return;
      // A richer pellet sounds higher.
      const float hz = Semitones(520.0f, 1.5f * std::clamp(amount - 1.0f, 0.0f, kMaxPitchValue));
      // An amount of 1 or less gives 520 Hz, 5 gives 6 semitones more (about 735 Hz), and from 13
      // up it stays at 18 more (about 1471 Hz).
      Play(r, {Wave::Sine, hz, hz * 1.5f, 0.07, 0.0, kEatGain});
      return;
    }
    case Effect::Boost:
      return;  // the hum is held by SetHum
    case Effect::Kill: {
      const float notes[] = {1318.5f, 1568.0f, 2093.0f};
      for (int i = 0; i < 3; ++i) {
        // All six voices are taken now; their delays spread the three notes 55 ms apart.
        Play(r, {Wave::Sine, notes[i], notes[i], 0.45, 0.055 * i, 0.20f});
        Play(r, {Wave::Triangle, notes[i] * 0.5f, notes[i] * 0.5f, 0.25, 0.055 * i, 0.08f});
      }
      return;
    }
    case Effect::Death:
      Play(r, {Wave::Triangle, 420.0f, 60.0f, 0.8, 0.0, 0.40f});
      // Noise has no pitch, but Play divides by hz, so both ends are 1 and the sweep stays 1.
      Play(r, {Wave::Noise, 1.0f, 1.0f, 0.35, 0.0, 0.18f});
      Play(r, {Wave::Sine, 210.0f, 40.0f, 0.9, 0.05, 0.25f});
      return;
    case Effect::Coins: {
      // Also keeps log2 below from going negative, or infinite at 0, before the cast.
      if (amount < 1.0f) return;
      // A run of ticks that grows with the sum, each a step higher.
      const int ticks = std::clamp(3 + static_cast<int>(std::log2(amount)), 3, kMostCoinTicks);
      // A sum of 100 gives 3 + 6 = 9 ticks, the last starting at 0.56 s; from 512 up it is 12.
      for (int i = 0; i < ticks; ++i) {
        const float hz = Semitones(1760.0f, static_cast<float>(i));
        Play(r, {Wave::Triangle, hz, hz * 1.2f, 0.06, 0.07 * i, 0.14f});
      }
      return;
    }
    case Effect::WheelTick:
      Play(r, {Wave::Triangle, 2600.0f, 1800.0f, 0.015, 0.0, 0.16f});
      return;
    case Effect::WheelPrize: {
      const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
      for (int i = 0; i < 4; ++i) {
        Play(r, {Wave::Triangle, notes[i], notes[i], i == 3 ? 0.7 : 0.14, 0.11 * i, 0.22f});
        Play(r, {Wave::Sine, notes[i] * 2.0f, notes[i] * 2.0f, i == 3 ? 0.6 : 0.12, 0.11 * i, 0.07f});
      }
      return;
    }
    case Effect::Countdown: {
      // The start is an octave above the count.
      const bool go = amount < 1.0f;
      Play(r, {Wave::Sine, go ? 1320.0f : 660.0f, go ? 1320.0f : 660.0f, go ? 0.4 : 0.16, 0.0, 0.24f});
      return;
    }
    case Effect::TimerTick: {
      const float hz = amount <= 1.0f ? 1175.0f : 880.0f;
      Play(r, {Wave::Triangle, hz, hz, 0.09, 0.0, 0.22f});
      return;
    }
    case Effect::Click:
      Play(r, {Wave::Sine, 1100.0f, 700.0f, 0.03, 0.0, 0.09f});
      return;
  }
}

float EffectSynth::Sample(Voice& v) {
  float s = 0.0f;
  switch (v.wave) {
    case Wave::Sine:
      s = std::sin(kTwoPi * v.phase);
      break;
    case Wave::Triangle:
      s = 4.0f * std::fabs(v.phase - 0.5f) - 1.0f;
      break;
    case Wave::Noise:
      noise_ = noise_ * 1664525u + 1013904223u;
      // The top 24 bits, scaled to run from -1 up to just under 1.
      s = static_cast<float>(noise_ >> 8) / 8388608.0f - 1.0f;
      break;
  }
  v.phase += v.step;
  if (v.phase >= 1.0f) v.phase -= std::floor(v.phase);
  v.step *= v.sweep;
  // A quick rise and a fall to nothing at the end: no click either side.
  const float t = static_cast<float>(v.age) / static_cast<float>(v.length);
  const float attack = std::min(1.0f, static_cast<float>(v.age) / static_cast<float>(kAttackSeconds * rate_));
  // Squared, so halfway through a voice only a quarter of its level is left.
  const float fall = (1.0f - t) * (1.0f - t);
  return s * v.gain * attack * fall;
}

void EffectSynth::Mix(float* out, int frames, float gain) {
  const float humTarget = humOn_ ? kHumGain : 0.0f;
  // The most the level moves per sample, as a share of kHumGain: at 44100 Hz a full rise takes
  // 3528 samples, or 80 ms.
  const float humGlide = 1.0f / static_cast<float>(kHumGlideSeconds * rate_);
  const float humStep = kHumHz / static_cast<float>(rate_);
  for (int i = 0; i < frames; ++i) {
    float left = 0.0f, right = 0.0f;
    for (Voice& v : voices_) {
      if (!v.active) continue;
      // Counted per sample, so a note can begin in the middle of a block.
      if (v.delay > 0) {
        --v.delay;
        continue;
      }
      const float s = Sample(v);
      left += s * v.left;
      right += s * v.right;
      if (++v.age >= v.length) v.active = false;
    }
    // After the switch goes off this keeps running until the glide lands on exactly 0.
    if (humGain_ > 0.0f || humOn_) {
      humGain_ += std::clamp(humTarget - humGain_, -humGlide * kHumGain, humGlide * kHumGain);
      humPhase_ += humStep;
      if (humPhase_ >= 1.0f) humPhase_ -= 1.0f;
      humWobble_ += 6.0f / static_cast<float>(rate_);
      if (humWobble_ >= 1.0f) humWobble_ -= 1.0f;
      // Two soft partials with a slow wobble: an engine's drone, not a tone.
      const float p = kTwoPi * humPhase_;
      const float h = (std::sin(p) + 0.5f * std::sin(2.0f * p) + 0.25f * std::sin(3.0f * p)) *
                      (0.8f + 0.2f * std::sin(kTwoPi * humWobble_)) * humGain_;
      left += h;
      right += h;
    }
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
  }
}

}  // namespace zk
