// The window's frame pacing, on made-up clock readings.
#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

constexpr double kBudget = 1.0 / 60.0;

// Without vsync the frames start on a grid of 1/60 s whatever each one cost;
// a frame late by more than a budget starts the grid again.
TEST(FramePacerTest, WithoutVsyncFramesStartOnAGridOfTheTargetRate) {
  FramePacer pacer(60, false, 60);
  double start = 10.0;
  for (double cost : {0.002, 0.010, 0.016, 0.001}) {
    const double next = pacer.NextStart(start, start + cost);
    EXPECT_NEAR(next - start, kBudget, 1e-9) << cost;
    start = next;
  }
  // 20 ms: past its grid point, the next frame starts at once, and the one
  // after it is back on the grid.
  const double next = pacer.NextStart(start, start + 0.020);
  EXPECT_NEAR(next, start + 0.020, 1e-9);
  EXPECT_NEAR(pacer.NextStart(next, next + 0.001), start + 2 * kBudget, 1e-9);
  start += 2 * kBudget;
  // Far behind: no rush to catch up, the next frame starts at once.
  EXPECT_NEAR(pacer.NextStart(start, start + 0.100), start + 0.100, 1e-9);
  EXPECT_NEAR(pacer.NextStart(start + 0.100, start + 0.101), start + 0.100 + kBudget, 1e-9);
}

// A vsync that waits paces the frames; one that returns at once is found out
// by the probe and the grid takes over.
TEST(FramePacerTest, TheProbeTrustsOnlyAVsyncThatWaits) {
  for (const bool waits : {true, false}) {
    SCOPED_TRACE(waits ? "a vsync that waits" : "a vsync that does not");
    FramePacer pacer(60, true, 60);
    const double frame = waits ? kBudget : 0.002;
    double start = 5.0;
    for (int i = 0; i <= FramePacer::kProbeFrames; ++i) {
      EXPECT_EQ(pacer.NextStart(start, start + 0.001), start + 0.001);  // no wait while probing
      start += frame;
    }
    EXPECT_EQ(pacer.vsyncPaces(), waits);
    const double next = pacer.NextStart(start, start + 0.001);
    EXPECT_NEAR(next, waits ? start + 0.001 : start + kBudget, 1e-9);
  }
}

// Slow frames at start-up look like a vsync that waits; the check goes on, so
// quick frames later still hand the pace to the grid.
TEST(FramePacerTest, QuickFramesAfterASlowStartStillEndTheTrust) {
  FramePacer pacer(60, true, 60);
  double start = 1.0;
  for (int i = 0; i <= FramePacer::kProbeFrames; ++i, start += 0.05) pacer.NextStart(start, start + 0.04);
  ASSERT_TRUE(pacer.vsyncPaces());
  for (int i = 0; i < FramePacer::kProbeFrames; ++i, start += 0.002) pacer.NextStart(start, start + 0.001);
  EXPECT_FALSE(pacer.vsyncPaces());
  EXPECT_NEAR(pacer.NextStart(start, start + 0.001), start + kBudget, 1e-9);
}

TEST(FramePacerTest, NoTargetAndNoVsyncMeansNoWait) {
  FramePacer pacer(0, false, 0);
  EXPECT_EQ(pacer.NextStart(1.0, 1.001), 1.001);
}

// Never early, whatever the fraction of a millisecond (a sleep in whole
// milliseconds, rounded down, would wake before the deadline). How late it
// may be depends on the machine: that is for a benchmark, not a test.
TEST(FramePacerTest, TheWaitNeverEndsEarly) {
  for (double wait : {0.0, 0.0004, 0.0027, 0.0061}) {
    const double deadline = FramePacer::Now() + wait;
    FramePacer::WaitUntil(deadline);
    EXPECT_GE(FramePacer::Now(), deadline) << wait;
  }
}

TEST(FrameTimesTest, MedianAndTheNinetyNinthPercentile) {
  FrameTimes times;
  EXPECT_EQ(times.Quantile(0.5), 0.0);
  for (int i = 0; i < 98; ++i) times.Add(0.0166);
  times.Add(0.030);
  times.Add(0.040);
  times.Add(-1.0);  // ignored
  times.Add(9.0);   // into the last bucket
  EXPECT_EQ(times.count(), 101);
  EXPECT_NEAR(times.Quantile(0.5), 0.0166, FrameTimes::kBucket);
  EXPECT_NEAR(times.Quantile(0.99), 0.040, FrameTimes::kBucket);
  EXPECT_NEAR(times.Quantile(1.0), FrameTimes::kBuckets * FrameTimes::kBucket, FrameTimes::kBucket);
}

}  // namespace
}  // namespace zk
