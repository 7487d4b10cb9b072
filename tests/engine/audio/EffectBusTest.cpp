/*
 * Checks which effects an EffectBus keeps for a frame: nothing until listening is on, placed ones
 * only inside the hearing and up to a fixed capacity, the player's own in a list apart. Clear
 * empties the frame's effects and its buzz between cases, while listening and hearing stay as set.
 */
#include "engine/audio/EffectBus.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zk {
namespace {

TEST(EffectBus, NothingIsKeptUntilTheMixerListensAndPlacedSoundsOnlyInsideTheHearing) {
  EffectBus bus;
  bus.Raise(Effect::Kill);
  bus.RaiseAt(Effect::Eat, 0.0f, 0.0f, 2.0f);
  bus.Vibrate(40);
  EXPECT_TRUE(bus.own().empty()) << "a headless run keeps nothing";
  EXPECT_TRUE(bus.placed().empty());
  EXPECT_EQ(bus.vibrateMilliseconds(), 0);

  bus.SetListening(true);
  bus.RaiseAt(Effect::Death, 0.0f, 0.0f);
  EXPECT_TRUE(bus.placed().empty()) << "no camera yet, no hearing";
  bus.SetHearing({10.0f, -5.0f, 4.0f, 2.0f});
  // The hearing is a centre (x, z) and two half extents: 13.9 is 3.9 from 10, within 4, and -2.9
  // is 2.1 from -5, past 2. NaN fails every comparison, so the check must ask for inside, not for
  // outside.
  const struct {
    float x, z;
    bool kept;
  } places[] = {{10.0f, -5.0f, true}, {13.9f, -6.9f, true}, {14.1f, -5.0f, false},
                {10.0f, -2.9f, false}, {std::nanf(""), -5.0f, false}, {INFINITY, -5.0f, false}};
  for (const auto& p : places) {
    bus.Clear();
    bus.RaiseAt(Effect::Death, p.x, p.z);
    EXPECT_EQ(bus.placed().size(), p.kept ? 1u : 0u) << p.x << ", " << p.z;
  }
  bus.Clear();
  bus.Raise(Effect::Eat, 3.0f);
  ASSERT_EQ(bus.own().size(), 1u);
  EXPECT_EQ(bus.own()[0].amount, 3.0f);
  EXPECT_FALSE(bus.own()[0].placed);
}

TEST(EffectBus, AFullFrameDropsTheRestAndOthersNeverCrowdOutThePlayersOwn) {
  EffectBus bus;
  bus.SetListening(true);
  bus.SetHearing({0.0f, 0.0f, 100.0f, 100.0f});
  for (int i = 0; i < 3 * EffectBus::kPlacedCapacity; ++i) bus.RaiseAt(Effect::Eat, 0.0f, 0.0f);
  bus.Raise(Effect::Death);
  EXPECT_EQ(bus.placed().size(), static_cast<size_t>(EffectBus::kPlacedCapacity));
  ASSERT_EQ(bus.own().size(), 1u);
  EXPECT_EQ(bus.own()[0].kind, Effect::Death);
}

TEST(EffectBus, TheVibrationSwitchAndAStrangeVolume) {
  EffectBus bus;
  bus.SetListening(true);
  bus.Vibrate(40);
  bus.Vibrate(150);
  EXPECT_EQ(bus.vibrateMilliseconds(), 150) << "the longest buzz of the frame";
  // Without this the 150 kept above would still be read after the switch is off.
  bus.Clear();
  bus.SetVibration(false);
  bus.Vibrate(150);
  EXPECT_EQ(bus.vibrateMilliseconds(), 0);
  const struct {
    float in, out;
  } volumes[] = {{0.3f, 0.3f}, {-1.0f, 0.0f}, {4.0f, 1.0f}, {std::nanf(""), 0.0f}};
  for (const auto& v : volumes) {
    bus.SetVolume(v.in);
    EXPECT_EQ(bus.volume(), v.out) << v.in;
  }
}

}  // namespace
}  // namespace zk
