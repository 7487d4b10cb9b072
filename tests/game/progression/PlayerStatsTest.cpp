#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/progression/PlayerStatsPanel.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace zk {
namespace {

using test::ProgressionWorld;

constexpr int64_t kSecond = kTicksPerSecond;
constexpr int64_t kMinute = 60 * kSecond;
constexpr int64_t kHour = 60 * kMinute;

TEST(PlayerStatsTest, AFreshInstallShowsZeros) {
  ProgressionWorld world;
  EXPECT_EQ(world.ShowPanel(), (std::vector<std::string>{"0", "0", "00:00:00", "00:00:00", "0", "0", "00:00:00",
                                                         "00:00:00"}));
}

// The four statistics share one rule: the last value is always written, the
// best only by a strictly greater one.
TEST(PlayerStatsTest, LastIsAlwaysWrittenBestOnlyWhenBeaten) {
  struct Stat {
    const char* name;
    std::function<void(PlayerStatsManager&, int64_t)> save;
    std::function<int64_t(PlayerStatsManager&)> last;
    std::function<int64_t(PlayerStatsManager&)> best;
    std::string_view bestKey;
  };
  const std::vector<Stat> stats = {
      {"score", [](PlayerStatsManager& s, int64_t v) { s.SaveScore(static_cast<int>(v)); },
       [](PlayerStatsManager& s) { return int64_t{s.LoadLastScore()}; },
       [](PlayerStatsManager& s) { return int64_t{s.LoadBestScore()}; }, Keys::KEY_BEST_SCORE.name},
      {"kills", [](PlayerStatsManager& s, int64_t v) { s.SaveKills(static_cast<int>(v)); },
       [](PlayerStatsManager& s) { return int64_t{s.LoadLastKills()}; },
       [](PlayerStatsManager& s) { return int64_t{s.LoadBestKills()}; }, Keys::KEY_BEST_KILS.name},
      {"survival", [](PlayerStatsManager& s, int64_t v) { s.SaveSurvivalTime(v * kHour); },
       [](PlayerStatsManager& s) { return s.LoadLastSurvivalTime() / kHour; },
       [](PlayerStatsManager& s) { return s.LoadBestSurvivalTime() / kHour; }, Keys::KEY_BEST_SURVIVAL_TIME.name},
      {"top", [](PlayerStatsManager& s, int64_t v) { s.SaveTopOneTime(v * kHour); },
       [](PlayerStatsManager& s) { return s.LoadLastTopOneTime() / kHour; },
       [](PlayerStatsManager& s) { return s.LoadBestTopOneTime() / kHour; }, Keys::KEY_BEST_TOP.name},
  };
  struct Step {
    int64_t saved, last, best;
  };
  const Step steps[] = {{0, 0, 0}, {12, 12, 12}, {12, 12, 12}, {5, 5, 12}, {0, 0, 12}, {30, 30, 30}};
  for (const Stat& stat : stats) {
    ProgressionWorld world;
    PlayerStatsManager& s = *world.stats;
    for (const Step& step : steps) {
      SCOPED_TRACE(testing::Message() << stat.name << " saved " << step.saved);
      stat.save(s, step.saved);
      EXPECT_EQ(stat.last(s), step.last);
      EXPECT_EQ(stat.best(s), step.best);
      // A first result of 0 is no record: the best key stays absent.
      if (step.best == 0) {
        EXPECT_FALSE(world.scene.prefs().HasKey(stat.bestKey));
      }
    }
  }
}

TEST(PlayerStatsTest, TimesBeyondThirtyTwoBitsAreKeptAsDecimalText) {
  ProgressionWorld world;
  const int64_t longMatch = 3 * kHour + 7;
  world.stats->SaveSurvivalTime(longMatch);
  world.stats->SaveTopOneTime(-5 * kMinute);
  EXPECT_EQ(world.scene.prefs().GetString(Keys::KEY_LAST_SURVIVAL_TIME.name), "108000000007");
  EXPECT_EQ(world.scene.prefs().GetString(Keys::KEY_LAST_TOP.name), "-3000000000");
  EXPECT_EQ(world.stats->LoadBestSurvivalTime(), longMatch);
  EXPECT_EQ(world.stats->LoadLastTopOneTime(), -5 * kMinute);
  EXPECT_FALSE(world.scene.prefs().HasKey(Keys::KEY_BEST_TOP.name));  // negative never beats "0"
}

TEST(PlayerStatsTest, TimeFormat) {
  struct Row {
    int64_t ticks;
    const char* shown;
  };
  const Row rows[] = {
      {0, "00:00:00"},
      {kHour + 2 * kMinute + 3 * kSecond + 9 * kSecond / 10, "01:02:03"},  // seconds truncated
      {25 * kHour, "01:00:00"},                                              // the day is dropped
      {23 * kHour + 59 * kMinute + 59 * kSecond + kSecond - 1, "23:59:59"},
      {-(5 * kMinute + 10 * kSecond), "00:-05:-10"},
      {-(2 * kHour + 3 * kSecond), "-02:00:-03"},
      {kSecond - 1, "00:00:00"},
      {std::numeric_limits<int64_t>::max(), "02:48:05"},
      {std::numeric_limits<int64_t>::min(), "-02:-48:-05"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PlayerStatsPanel::FormatTime(row.ticks), row.shown) << row.ticks;
  }
}

TEST(PlayerStatsTest, ThePanelShowsTheStoreAsItIsWhenActivated) {
  ProgressionWorld world;
  world.stats->SaveScore(900);
  world.stats->SaveKills(4);
  world.stats->SaveSurvivalTime(kHour + 2 * kMinute + 3 * kSecond);
  world.stats->SaveTopOneTime(90 * kSecond);
  world.stats->SaveScore(300);
  world.stats->SaveKills(1);
  world.stats->SaveSurvivalTime(kMinute);
  world.stats->SaveTopOneTime(0);
  EXPECT_EQ(world.ShowPanel(), (std::vector<std::string>{"900", "4", "01:02:03", "00:01:30", "300", "1",
                                                         "00:01:00", "00:00:00"}));
  // Without a stats manager the panel leaves its labels alone.
  world.panel->_playerStatsManager = nullptr;
  world.stats->SaveScore(5000);
  EXPECT_EQ(world.ShowPanel()[0], "900");
}

// Outside tampering can leave anything under a time key; it reads as 0 with a
// warning, so the panel shows 00:00:00 and the next match sets a new best.
TEST(PlayerStatsTest, AStoredTimeThatIsNotAWholeNumberReadsAsZero) {
  const char* tampered[] = {"", "abc", "12abc", " 12", "1.5", "+7", "1e9", "99999999999999999999"};
  for (const char* text : tampered) {
    SCOPED_TRACE(text);
    ProgressionWorld world;
    world.scene.prefs().SetString(Keys::KEY_BEST_SURVIVAL_TIME.name, text);
    world.scene.prefs().SetString(Keys::KEY_LAST_TOP.name, text);
    Log::ClearRecent();
    EXPECT_EQ(world.stats->LoadBestSurvivalTime(), 0);
    EXPECT_EQ(world.stats->LoadLastTopOneTime(), 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2u);
    EXPECT_EQ(world.ShowPanel()[2], "00:00:00");
    world.stats->SaveSurvivalTime(kMinute);
    EXPECT_EQ(world.stats->LoadBestSurvivalTime(), kMinute);
  }
}

// The crown's periods are clocked on the wall clock; each is pushed back here by
// a known amount so that the sum is known without waiting.
TEST(PlayerStatsTest, ThreePeriodsOnTopAddUpAndAnOpenOneClosesAtTheEnd) {
  ProgressionWorld world;
  // Left inactive: only the clock operations of the game controller are used.
  auto* game = world.scene.CreateObject("GameManager", nullptr, false)->AddComponent<GameManager>();
  game->_statsManager = world.stats;

  game->StopTopOneTracking();  // never on top: nothing to close
  EXPECT_EQ(game->TopOneTimeTicks, 0);
  for (int64_t seconds : {10, 20, 30}) {
    game->StartTopOneTracking();
    game->TopOneStartTime -= seconds * kSecond;
    game->StopTopOneTracking();
    game->StopTopOneTracking();  // a second loss of the crown adds nothing
  }
  EXPECT_GE(game->TopOneTimeTicks, 60 * kSecond);
  EXPECT_LT(game->TopOneTimeTicks, 70 * kSecond);

  // Still wearing the crown when the result is handled: the period ends there.
  game->StartTopOneTracking();
  game->TopOneStartTime -= 5 * kSecond;
  game->isPlayerActive = true;
  game->HandleStats();
  EXPECT_GE(world.stats->LoadLastTopOneTime(), 65 * kSecond);
  EXPECT_LT(world.stats->LoadLastTopOneTime(), 75 * kSecond);
  EXPECT_EQ(world.stats->LoadBestTopOneTime(), world.stats->LoadLastTopOneTime());
  EXPECT_EQ(game->TopOneTimeTicks, 0);
  EXPECT_FALSE(game->_isTopOneTrackingEnabled);
  EXPECT_EQ(world.ShowPanel()[7].substr(0, 6), "00:01:");
}

}  // namespace
}  // namespace zk
