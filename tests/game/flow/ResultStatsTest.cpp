// The statistics of a match are stored on each of the result screen's three
// ways out: back to the menu, replay and the double-coins video.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "game/progression/PlayerStatsManager.h"
#include "tests/game/flow/FlowFixture.h"

namespace zk::test {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;  // the stored times count 100 ns

struct Way {
  const char* name;
  std::function<void(FlowWorld&)> leave;
};

TEST(ResultStats, EachWayOutOfTheResultScreenStoresTheMatch) {
  const Way ways[] = {
      {"menu", [](FlowWorld& w) { w.game->OnGameOverPlayButton(); }},
      {"replay", [](FlowWorld& w) { w.game->OnReplayButtonPressed(); }},
      {"double coins",
       [](FlowWorld& w) {
         w.game->GetDoubleCoins();
         w.ads.Watch();
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    FlowWorld world;
    auto* stats = world.scene.CreateObject("PlayerStatsManager")->AddComponent<PlayerStatsManager>();
    world.game->_statsManager = stats;
    world.StartMatch();
    // Real time passes: the survival time is read from the wall clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    world.game->PlayerKills = 3;
    world.player->points = 777;
    ASSERT_TRUE(world.DieAndShowResult());
    world.player->points = 777;  // as the fade left it
    way.leave(world);
    EXPECT_EQ(stats->LoadLastScore(), 777);
    EXPECT_EQ(stats->LoadBestScore(), 777);
    EXPECT_EQ(stats->LoadLastKills(), 3);
    EXPECT_EQ(stats->LoadBestKills(), 3);
    // At least the sleep, and well under a minute: a wrong unit is off by thousands.
    EXPECT_GE(stats->LoadLastSurvivalTime(), kTicksPerSecond * 15 / 100);
    EXPECT_LT(stats->LoadLastSurvivalTime(), 60 * kTicksPerSecond);
    EXPECT_EQ(stats->LoadBestSurvivalTime(), stats->LoadLastSurvivalTime());
    // The counters start over for the next match.
    EXPECT_EQ(world.game->PlayerKills, 0);
    EXPECT_EQ(world.game->SurvivalTimeTicks, 0);
  }
}

}  // namespace
}  // namespace zk::test
