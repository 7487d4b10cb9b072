// The effects rendered offline through the mixer a window uses: each sound
// is heard when it is asked for, a trail of eats stays about as loud as one,
// the volume at 0 is silence, and other snakes' sounds sit where they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/audio/EffectRouter.h"
#include "app/audio/EffectSynth.h"
#include "app/audio/Mixer.h"

namespace zk {
namespace {

constexpr int kRate = 44100;
constexpr int kFrame = kRate / 60;  // one frame of sound at 60 frames a second

struct Take {
  std::vector<float> stereo;
  // Root mean square of both ears over [from, to) seconds.
  double Rms(double from, double to) const {
    const size_t a = static_cast<size_t>(std::max(0.0, from) * kRate) * 2;
    const size_t b = std::min(stereo.size(), static_cast<size_t>(to * kRate) * 2);
    if (b <= a) return 0.0;
    double sum = 0.0;
    for (size_t i = a; i < b; ++i) sum += static_cast<double>(stereo[i]) * stereo[i];
    return std::sqrt(sum / static_cast<double>(b - a));
  }
  double Ear(int ear) const {
    double sum = 0.0;
    for (size_t i = static_cast<size_t>(ear); i < stereo.size(); i += 2) sum += static_cast<double>(stereo[i]) * stereo[i];
    return std::sqrt(sum / static_cast<double>(stereo.size() / 2));
  }
  float Peak() const {
    float peak = 0.0f;
    for (float s : stereo) peak = std::max(peak, std::fabs(s));
    return peak;
  }
};

void Render(Mixer& mixer, Take& take, int frames) {
  const size_t at = take.stereo.size();
  take.stereo.resize(at + static_cast<size_t>(frames) * 2);
  mixer.Render(take.stereo.data() + at, frames);
}

// `requests` posted at frame 30 of a 1 s take, effects at `volume`, no music.
Take Play(std::initializer_list<EffectRequest> requests, float volume = 1.0f) {
  Mixer mixer(kRate);
  mixer.SetEffectsVolume(volume);
  Take take;
  Render(mixer, take, 30 * kFrame);
  for (const EffectRequest& r : requests) mixer.Post(r);
  Render(mixer, take, 30 * kFrame);
  return take;
}

TEST(EffectMix, EverySoundIsABurstFromItsFrameOnAndNothingBefore) {
  const struct {
    Effect kind;
    float amount;
  } cases[] = {{Effect::Eat, 1.0f},       {Effect::Kill, 0.0f},      {Effect::Death, 0.0f},
               {Effect::Coins, 40.0f},    {Effect::WheelTick, 0.0f}, {Effect::WheelPrize, 0.0f},
               {Effect::Countdown, 2.0f}, {Effect::Countdown, 0.0f}, {Effect::TimerTick, 3.0f},
               {Effect::Click, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const Take take = Play({{c.kind, c.amount, 1.0f, 1.0f}});
    EXPECT_EQ(take.Rms(0.0, 0.5), 0.0) << "silent before it is asked for";
    // The shortest (the wheel's tick) lasts 15 ms.
    EXPECT_GT(take.Rms(0.5, 0.515), 0.01);
    EXPECT_LE(take.Peak(), 1.0f);
    for (float s : take.stereo) ASSERT_TRUE(std::isfinite(s));
  }
  // Nothing to count, nothing heard; a corrupt amount is no sound of its own.
  EXPECT_EQ(Play({{Effect::Coins, 0.0f, 1.0f, 1.0f}}).Peak(), 0.0f);
  EXPECT_LE(Play({{Effect::Eat, std::nanf(""), 1.0f, 1.0f}}).Peak(), 1.0f);
}

TEST(EffectMix, ARicherPelletSoundsHigher) {
  // Zero crossings in the blip's first 40 ms stand for its pitch.
  auto crossings = [](float value) {
    const Take take = Play({{Effect::Eat, value, 1.0f, 1.0f}});
    int n = 0;
    for (size_t i = static_cast<size_t>(0.5 * kRate) * 2; i < static_cast<size_t>(0.54 * kRate) * 2; i += 2) {
      if ((take.stereo[i] < 0.0f) != (take.stereo[i + 2] < 0.0f)) ++n;
    }
    return n;
  };
  EXPECT_LT(crossings(1.0f), crossings(3.0f));
  EXPECT_LT(crossings(3.0f), crossings(6.0f));
}

TEST(EffectMix, ATrailOfEatsIsNoLouderThanAFewAndEatVoicesAreLimited) {
  EffectSynth single(kRate);
  Take one;
  one.stereo.resize(6 * kFrame * 2);
  single.Start({Effect::Eat, 1.0f, 1.0f, 1.0f});
  single.Mix(one.stereo.data(), 6 * kFrame, 1.0f);
  const double blip = one.Rms(0.0, 0.02);  // its loudest part

  // A trail: five pellets a frame for two seconds, every one of them heard as an eat.
  EffectSynth synth(kRate);
  Take trail;
  int mostVoices = 0;
  for (int frame = 0; frame < 120; ++frame) {
    for (int k = 0; k < 5; ++k) synth.Start({Effect::Eat, 1.0f + static_cast<float>(k % 3), 1.0f, 1.0f});
    mostVoices = std::max(mostVoices, synth.activeVoices());
    const size_t at = trail.stereo.size();
    trail.stereo.resize(at + kFrame * 2);
    synth.Mix(trail.stereo.data() + at, kFrame, 1.0f);
  }
  EXPECT_LE(mostVoices, EffectSynth::kEatVoices);
  EXPECT_LT(trail.Rms(0.0, 2.0), blip) << "merged, not a roar";
  EXPECT_LT(trail.Peak(), 0.6f);
}

TEST(EffectMix, VolumeZeroIsSilenceAndTheHumFollowsTheSprint) {
  EXPECT_EQ(Play({{Effect::Death, 0.0f, 1.0f, 1.0f}, {Effect::Kill, 0.0f, 1.0f, 1.0f}}, 0.0f).Peak(), 0.0f);

  Mixer mixer(kRate);
  Take take;
  mixer.SetHum(true);
  Render(mixer, take, kRate / 2);
  mixer.SetHum(false);
  Render(mixer, take, kRate / 2);
  EXPECT_GT(take.Rms(0.2, 0.5), 0.02) << "heard while sprinting";
  EXPECT_EQ(take.Rms(0.7, 1.0), 0.0) << "gone soon after";
}

TEST(EffectMix, OtherSnakesAreHeardWhereTheyAreAndQuieterFarAway) {
  const HearingArea view{100.0f, 50.0f, 20.0f * (1.0f + EffectRouter::kHearingMargin),
                         10.0f * (1.0f + EffectRouter::kHearingMargin)};
  auto at = [&view](float x, float z) { return EffectRouter::Placed({Effect::Death, 0.0f, true, x, z}, view); };
  const EffectRequest middle = at(100.0f, 50.0f), right = at(118.0f, 50.0f), left = at(82.0f, 50.0f);
  const EffectRequest far = at(100.0f, 61.0f);
  EXPECT_NEAR(middle.left, middle.right, 1e-5f);
  EXPECT_LT(middle.left, 1.0f) << "another snake is quieter than the player";
  EXPECT_GT(right.right, 3.0f * right.left);
  EXPECT_GT(left.left, 3.0f * left.right);
  EXPECT_LT(far.left + far.right, 0.6f * (middle.left + middle.right));

  // Through the mixer: a sound on the right is louder in the right ear.
  const Take take = Play({right});
  EXPECT_GT(take.Ear(1), 2.0 * take.Ear(0));
}

}  // namespace
}  // namespace zk
