#include "app/audio/Tune.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace zk {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBeatsPerMinute = 92.0;
constexpr int kBeatsPerBar = 4;
constexpr float kPeak = 0.8f;

// A sine table read with linear steps: the tune has millions of samples.
class SineTable {
 public:
  static constexpr int kSize = 4096;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) table_[static_cast<size_t>(i)] = static_cast<float>(std::sin(2.0 * kPi * i / kSize));
  }
  // `phase` in turns.
  float operator()(double phase) const {
    const double p = (phase - std::floor(phase)) * kSize;
    const int i = static_cast<int>(p);
    const float f = static_cast<float>(p - i);
    return table_[static_cast<size_t>(i)] + (table_[static_cast<size_t>(i) + 1] - table_[static_cast<size_t>(i)]) * f;
  }

 private:
  std::array<float, kSize + 1> table_{};
};

double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Chord {
  int root;                // MIDI note of the bass
  std::array<int, 3> tones;  // the pad's notes
};

// Twelve bars in A minor: the same four-bar turn twice, then a lift and home.
constexpr std::array<Chord, 12> kBars = {{
    {45, {57, 60, 64}},  // Am
    {41, {57, 60, 65}},  // F
    {48, {55, 60, 64}},  // C
    {43, {55, 59, 62}},  // G
    {45, {57, 60, 64}},  // Am
    {41, {57, 60, 65}},  // F
    {48, {55, 60, 64}},  // C
    {40, {56, 59, 64}},  // E
    {41, {57, 60, 65}},  // F
    {43, {55, 59, 62}},  // G
    {40, {55, 59, 64}},  // Em
    {45, {57, 60, 64}},  // Am
}};

class Renderer {
 public:
  Renderer(int rate, size_t length) : rate_(rate), out_(length, 0.0f) {}

  // One note from `start` seconds; it rings on past `length` by its release, wrapping round.
  template <typename Voice>
  void Note(double start, double length, double release, Voice voice) {
    const auto first = static_cast<size_t>(std::llround(start * rate_));
    const auto count = static_cast<size_t>((length + release) * rate_);
    for (size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / rate_;
      out_[(first + i) % out_.size()] += voice(t);
    }
  }
  std::vector<float> Take() { return std::move(out_); }

 private:
  int rate_;
  std::vector<float> out_;
};

// Rises over `attack`, holds until `length`, then fades over `release`.
float Envelope(double t, double attack, double length, double release) {
  if (t < attack) return static_cast<float>(t / attack);
  if (t < length) return 1.0f;
  const double k = 1.0 - (t - length) / release;
  return k > 0.0 ? static_cast<float>(k * k) : 0.0f;
}

}  // namespace

std::vector<float> SynthesiseTune(int sampleRate) {
  static const SineTable sine;
  const double beat = 60.0 / kBeatsPerMinute;
  const double bar = beat * kBeatsPerBar;
  const auto length = static_cast<size_t>(std::llround(bar * kBars.size() * sampleRate));
  Renderer r(sampleRate, length);

  for (size_t b = 0; b < kBars.size(); ++b) {
    const Chord& chord = kBars[b];
    const double at = bar * static_cast<double>(b);

    // Pad: two slightly detuned sines per tone, slow in and out.
    for (int tone : chord.tones) {
      const double f = Hz(tone);
      r.Note(at, bar, 0.9, [&, f](double t) {
        const float e = Envelope(t, 0.45, bar, 0.9);
        return 0.05f * e * (sine(t * f * 1.0015) + sine(t * f * 0.9985) + 0.3f * sine(t * f * 2.0));
      });
    }

    // Bass: the root on beats one and three, round and soft.
    const double root = Hz(chord.root);
    for (int k = 0; k < 2; ++k) {
      r.Note(at + 2.0 * beat * k, 1.7 * beat, 0.25, [&, root](double t) {
        const float e = Envelope(t, 0.01, 1.7 * beat, 0.25) * static_cast<float>(std::exp(-t * 1.4));
        return 0.22f * e * (sine(t * root) + 0.35f * sine(t * root * 2.0) + 0.12f * sine(t * root * 3.0));
      });
    }

    // Arpeggio: eighth notes over the chord an octave up, plucked.
    constexpr std::array<int, 8> kPattern = {0, 1, 2, 1, 0, 2, 1, 2};
    for (size_t k = 0; k < kPattern.size(); ++k) {
      // The last bar of each half rests on its first note.
      if ((b == 7 || b == 11) && k > 0) break;
      const double f = Hz(chord.tones[static_cast<size_t>(kPattern[k])] + 12);
      const double hold = (b == 7 || b == 11) ? bar : beat * 0.5;
      r.Note(at + beat * 0.5 * static_cast<double>(k), hold, 0.35, [&, f](double t) {
        const float e = Envelope(t, 0.004, hold, 0.35) * static_cast<float>(std::exp(-t * 5.0));
        return 0.07f * e * (sine(t * f) + 0.25f * sine(t * f * 3.0));
      });
    }

    // Ticks on the off-beats: short bursts of quiet noise.
    for (int k = 0; k < kBeatsPerBar; ++k) {
      uint32_t seed = 0x9E3779B9u * static_cast<uint32_t>(b * kBeatsPerBar + static_cast<size_t>(k) + 1);
      r.Note(at + beat * (k + 0.5), 0.0, 0.05, [seed](double t) mutable {
        seed = seed * 1664525u + 1013904223u;
        const float noise = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
        return 0.025f * noise * static_cast<float>(std::exp(-t * 90.0));
      });
    }
  }

  std::vector<float> tune = r.Take();
  float peak = 0.0f;
  for (float s : tune) peak = std::max(peak, std::fabs(s));
  if (peak > 0.0f) {
    const float scale = kPeak / peak;
    for (float& s : tune) s *= scale;
  }
  return tune;
}

}  // namespace zk
