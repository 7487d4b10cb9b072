/*
 * Reads the synthesised tune as raw samples, gathering its peak, largest step and energy in one
 * pass, and walks the gain ramp one sample at a time up to and down to a target.
 */
#include "app/audio/Tune.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zk {
namespace {

TEST(Tune, ALoopOfHalfAMinuteOrSoThatIsHeardAndHasNoSeam) {
  const std::vector<float> tune = SynthesiseTune();
  const double seconds = static_cast<double>(tune.size()) / kTuneSampleRate;
  EXPECT_GE(seconds, 20.0);
  EXPECT_LE(seconds, 40.0);
  float peak = 0.0f, step = 0.0f;
  double energy = 0.0;
  for (size_t i = 0; i < tune.size(); ++i) {
    ASSERT_TRUE(std::isfinite(tune[i])) << i;
    peak = std::max(peak, std::fabs(tune[i]));
    energy += static_cast<double>(tune[i]) * tune[i];
    if (i > 0) step = std::max(step, std::fabs(tune[i] - tune[i - 1]));
  }
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(std::sqrt(energy / static_cast<double>(tune.size())), 0.05) << "not near silence";
  // Wrapping round from the last sample to the first is no bigger a step than any inside.
  EXPECT_LE(std::fabs(tune.front() - tune.back()), step);
  EXPECT_EQ(tune, SynthesiseTune()) << "the same every time";
}

TEST(Tune, TheGainGlidesToItsTargetWithoutJumps) {
  GainRamp ramp(100);
  ramp.SetTarget(1.0f);
  float last = ramp.current();
  int samples = 0;
  // The cap of 1000 ends the loop if the ramp never arrives. Going from 0 to 1 in about 100
  // samples makes each step near 0.01, and 0.0101 leaves room for float rounding.
  while (ramp.current() < 1.0f && samples < 1000) {
    const float g = ramp.Next();
    EXPECT_LE(g - last, 0.0101f);
    last = g;
    ++samples;
  }
  EXPECT_NEAR(samples, 100, 1);
  ramp.SetTarget(0.25f);
  for (int i = 0; i < 200; ++i) ramp.Next();
  EXPECT_EQ(ramp.current(), 0.25f) << "lands exactly";
}

}  // namespace
}  // namespace zk
