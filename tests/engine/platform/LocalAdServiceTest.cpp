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
  Frames(ads, 60);  // one second watched
  EXPECT_EQ(rewards, 0);
  EXPECT_NEAR(ads.current().remaining(), 1.0, 1e-9);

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
    if (kind != AdKind::None && (seen.empty() || seen.back() != kind)) seen.push_back(kind);
  }
  EXPECT_EQ(seen, (std::vector<AdKind>{AdKind::LoadingScreen, AdKind::Interstitial, AdKind::Rewarded}));
  EXPECT_EQ(rewards, 1);
}

TEST_F(LocalAdServiceTest, ARewardMayAskForTheNextVideo) {
  LocalAdService ads(LocalAdSettings::Headless());
  int rewards = 0;
  std::function<void()> again = [&] {
    if (++rewards < 3) ads.ShowRewardedVideo(again);
  };
  ads.ShowRewardedVideo(again);
  for (int i = 0; i < 300; ++i) ads.Tick(kFrame);
  EXPECT_EQ(rewards, 3);
}

}  // namespace
}  // namespace zk
