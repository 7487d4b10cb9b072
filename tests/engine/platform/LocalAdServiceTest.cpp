/*
 * Drives the local advert service by hand with fixed 1/60 s ticks and checks what is on screen,
 * when it may be closed and when a reward is paid. A Show call only queues a request; a later Tick
 * brings it up, counts its time and runs the reward callback. Some tests let adverts end by
 * themselves, while those with waitForClose keep a rewarded video or an interstitial up until
 * Close().
 */
#include "engine/platform/LocalAdService.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Log.h"

namespace zk {
namespace {

constexpr double kFrame = 1.0 / 60;

class LocalAdServiceTest : public ::testing::Test {
 protected:
  // The switch is static and outlasts the test, so TearDown turns it back on.
  void SetUp() override { Log::SetStderr(false); }
  void TearDown() override { Log::SetStderr(true); }

  void Frames(LocalAdService& ads, int n) {
    for (int i = 0; i < n; ++i) ads.Tick(kFrame);
  }
};

TEST_F(LocalAdServiceTest, RewardRunsOnceAfterTheWatchAndNeverInsideTheRequest) {
  LocalAdSettings settings;
  settings.rewardedWatchSeconds = 2.0;
  LocalAdService ads(settings);
  int rewards = 0;
  ads.ShowRewardedVideo([&] { ++rewards; });
  EXPECT_EQ(rewards, 0);

  ads.Tick(kFrame);  // the video comes on screen
  EXPECT_EQ(ads.current().kind, AdKind::Rewarded);
  EXPECT_DOUBLE_EQ(ads.current().duration, 2.0);
  // The tick that brought the video up counted no watch time, so these 60 frames are exactly the
  // first second and 1.0 s remains.
  Frames(ads, 60);  // one second watched
  EXPECT_EQ(rewards, 0);
  EXPECT_NEAR(ads.current().remaining(), 1.0, 1e-9);

  // 60 frames would make up the second half; the extra one covers a sum of 1/60 steps that falls a
  // hair short of 2.0.
  Frames(ads, 61);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(ads.current().kind, AdKind::None);
  Frames(ads, 300);
  EXPECT_EQ(rewards, 1);
}

TEST_F(LocalAdServiceTest, AClosedVideoEarnsNothing) {
  LocalAdService ads(LocalAdSettings::Headless());
  int rewards = 0;
  ads.ShowRewardedVideo([&] { ++rewards; });
  Frames(ads, 3);
  ads.Close();
  // Running on after the close shows that the reward is dropped, not just late.
  Frames(ads, 120);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(ads.current().kind, AdKind::None);
}

TEST_F(LocalAdServiceTest, NoFillShowsNothingAndCompletesNothing) {
  LocalAdSettings settings = LocalAdSettings::Headless();
  settings.noFill = true;
  LocalAdService ads(settings);
  int rewards = 0;
  ads.ShowRewardedVideo([&] { ++rewards; });
  ads.ShowInterstitial();
  ads.ShowLoadingScreen(true);
  ads.ShowAppOpen();
  ads.ShowBanner();
  for (int i = 0; i < 600; ++i) {
    ads.Tick(kFrame);
    ASSERT_EQ(ads.current().kind, AdKind::None);
  }
  EXPECT_EQ(rewards, 0);
  // Unfilled requests are discarded instead of waiting for a later fill.
  EXPECT_EQ(ads.queued(), 0u);
  EXPECT_FALSE(ads.bannerShown());
}

// Adverts show one at a time in the order asked; a loading screen that
// announces an interstitial is followed by it before anything queued later.
TEST_F(LocalAdServiceTest, AdvertsFollowOneAnother) {
  LocalAdService ads(LocalAdSettings::Headless());
  int rewards = 0;
  ads.ShowLoadingScreen(true);
  ads.ShowRewardedVideo([&] { ++rewards; });
  std::vector<AdKind> seen;
  for (int i = 0; i < 200; ++i) {
    ads.Tick(kFrame);
    AdKind kind = ads.current().kind;
    // Records a kind only when it changes and skips the gaps between adverts, so an advert lasting
    // many frames is listed once. Two adverts of one kind in a row would merge into one entry.
    if (kind != AdKind::None && (seen.empty() || seen.back() != kind)) seen.push_back(kind);
  }
  EXPECT_EQ(seen, (std::vector<AdKind>{AdKind::LoadingScreen, AdKind::Interstitial, AdKind::Rewarded}));
  EXPECT_EQ(rewards, 1);
}

TEST_F(LocalAdServiceTest, ARewardMayAskForTheNextVideo) {
  LocalAdService ads(LocalAdSettings::Headless());
  int rewards = 0;
  // The lambda refers to itself by reference, so again must stay alive while the service may still
  // call it. Rewards one and two each ask for another video, and the third stops the chain.
  std::function<void()> again = [&] {
    if (++rewards < 3) ads.ShowRewardedVideo(again);
  };
  ads.ShowRewardedVideo(again);
  for (int i = 0; i < 300; ++i) ads.Tick(kFrame);
  EXPECT_EQ(rewards, 3);
}

// In a window the player closes each advert: a rewarded video pays only when
// closed after its whole watch, and its close button comes before that.
TEST_F(LocalAdServiceTest, WaitingForTheCloseARewardNeedsTheWholeWatch) {
  struct Case {
    const char* what;
    int framesBeforeClose;
    bool closable;
    int rewards;
  };
  // A 2 s video, closable after 0.5 s; one frame brings it on screen.
  const Case cases[] = {
      {"closed at once", 1, false, 0},
      {"closed early", 1 + 45, true, 0},
      {"closed after the watch", 1 + 150, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalAdSettings settings;
    settings.rewardedWatchSeconds = 2.0;
    settings.rewardedClosableAfterSeconds = 0.5;
    settings.waitForClose = true;
    LocalAdService ads(settings);
    int rewards = 0;
    ads.ShowRewardedVideo([&] { ++rewards; });
    Frames(ads, c.framesBeforeClose);
    EXPECT_EQ(ads.current().kind, AdKind::Rewarded);  // never gone by itself
    EXPECT_EQ(ads.closable(), c.closable);
    // Close() takes the video down even in the first case, where closable() is still false; it
    // just pays nothing.
    ads.Close();
    Frames(ads, 200);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(ads.current().kind, AdKind::None);
  }
}

TEST_F(LocalAdServiceTest, WaitingForTheCloseAnInterstitialClosesOnlyAfterItsCountdown) {
  LocalAdSettings settings;
  settings.interstitialSeconds = 1.0;
  settings.loadingScreenSeconds = 0.5;
  settings.waitForClose = true;
  LocalAdService ads(settings);
  ads.ShowLoadingScreen(true);
  Frames(ads, 1);
  EXPECT_EQ(ads.current().kind, AdKind::LoadingScreen);
  EXPECT_FALSE(ads.closable());
  // 0.5 s is 30 frames, with one more to absorb rounding.
  Frames(ads, 31);  // the loading screen ends by itself; its interstitial follows
  EXPECT_EQ(ads.current().kind, AdKind::Interstitial);
  Frames(ads, 30);
  EXPECT_FALSE(ads.closable());
  // Together with the 30 before, at least 61 frames have run, just over the 1 s countdown.
  Frames(ads, 31);
  EXPECT_TRUE(ads.closable());
  Frames(ads, 600);
  EXPECT_EQ(ads.current().kind, AdKind::Interstitial);
  // Ten seconds past the countdown, the remaining time stays at zero and does not go negative.
  EXPECT_NEAR(ads.current().remaining(), 0.0, 1e-12);
  // The advert is gone as soon as Close() returns, with no tick in between.
  ads.Close();
  EXPECT_EQ(ads.current().kind, AdKind::None);
}

}  // namespace
}  // namespace zk
