/*
 * Feeds kills, points, look edits and plays to AchievementManager and checks what reaches a fake
 * games service and the preference store. The fake lists each report in world.games.reported and
 * holds its reply until Answer() is called, so a test can look at the state between a report and
 * its confirmation. A flag in the store marks an achievement as confirmed and stops further
 * reports of it. A ProgressionWorld is built for each test or table row, while
 * GameManager::instance and Snake::player are static and are reset by the tests that set them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/menus/MainMenuGUI.h"
#include "game/menus/TextEffect.h"
#include "game/snakes/Snake.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace zk {
namespace {

using test::ProgressionWorld;
using Ids = std::vector<std::string>;

// Matches a whole line of the recent log, not a part of it.
bool LogHas(const std::string& text) {
  for (const LogLine& line : Log::Recent()) {
    if (line.text == text) return true;
  }
  return false;
}

// Each kill counts once over all matches; a milestone reports its achievement
// and retries every lower one that the service has not confirmed yet.
TEST(AchievementManagerTest, KillCounterReportsAtMilestonesAndRetriesTheLowerOnes) {
  // The stored count is raised before the milestone check, so a stored 4 is the fifth kill and
  // reports "five" and then the unconfirmed "first". Reports go from the highest milestone down,
  // and a flag drops its own entry only: with the five-kill flag set, the tenth kill gives "ten"
  // and "first". Counts between milestones report nothing, even with lower ones unconfirmed.
  struct Row {
    int before;  // stored count, -1 for absent
    std::vector<FlagKey> flagged;
    Ids reported;
  };
  const Row rows[] = {
      {-1, {}, {"first"}},
      {1, {}, {}},
      {3, {}, {}},
      {4, {}, {"five", "first"}},
      {4, {Keys::PREFS_FIRST_KILL}, {"five"}},
      {5, {}, {}},
      {8, {}, {}},
      {9, {}, {"ten", "five", "first"}},
      {9, {Keys::PREFS_FIVE_KILL}, {"ten", "first"}},
      {10, {}, {}},
      {50, {}, {}},
      {98, {}, {}},
      {99, {}, {"hundred", "ten", "five", "first"}},
      {99, {Keys::PREFS_FIRST_KILL, Keys::PREFS_FIVE_KILL, Keys::PREFS_TEN_KILL}, {"hundred"}},
      {100, {}, {}},
      {500, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.before);
    ProgressionWorld world;
    PreferenceStore& store = world.scene.prefs();
    if (row.before >= 0) Write(store, Keys::PREFS_KILL_COUNTER, row.before);
    for (const FlagKey& flag : row.flagged) SetFlag(store, flag);

    world.achievements->EnemySnakeKillCounter();
    // An absent counter counts as 0, so the first kill stores 1.
    const int now = row.before < 0 ? 1 : row.before + 1;
    EXPECT_EQ(Read(store, Keys::PREFS_KILL_COUNTER), now);
    EXPECT_FALSE(store.dirty());  // flushed
    EXPECT_TRUE(LogHas("Here is the value of kill counter: " + std::to_string(now)));
    EXPECT_EQ(world.games.reported, row.reported);
  }
}

TEST(AchievementManagerTest, AFlagIsWrittenOnlyOnceTheServiceConfirms) {
  ProgressionWorld world;
  PreferenceStore& store = world.scene.prefs();
  Write(store, Keys::PREFS_KILL_COUNTER, 4);
  world.achievements->EnemySnakeKillCounter();
  // The report has gone out but has no reply yet, so the flag must still be absent.
  EXPECT_FALSE(Has(store, Keys::PREFS_FIVE_KILL));

  // Delivers the replies to both open reports, the milestone and the retried lower one.
  world.games.Answer();
  EXPECT_EQ(store.GetInt(Keys::PREFS_FIVE_KILL.name), 1);
  EXPECT_TRUE(Has(store, Keys::PREFS_FIRST_KILL));
  EXPECT_FALSE(store.dirty());

  // Confirmed achievements are never reported again.
  world.games.reported.clear();
  // Moves the counter straight to the next milestone; only "ten" is left to report.
  Write(store, Keys::PREFS_KILL_COUNTER, 9);
  world.achievements->EnemySnakeKillCounter();
  EXPECT_EQ(world.games.reported, (Ids{"ten"}));
}

// A refused report leaves the flag absent; the next milestone tries again.
TEST(AchievementManagerTest, AFailedReportIsRetriedAtTheNextMilestone) {
  ProgressionWorld world;
  PreferenceStore& store = world.scene.prefs();
  // The reply to the first report will be a refusal, which must leave no trace in the store.
  world.games.succeed = false;
  world.achievements->EnemySnakeKillCounter();
  world.games.Answer();
  EXPECT_FALSE(Has(store, Keys::PREFS_FIRST_KILL));

  world.games.succeed = true;
  world.games.reported.clear();
  // Kills 2 to 4 are no milestones, so the refused "first" waits until the fifth kill and goes out
  // after "five".
  for (int kill = 2; kill <= 5; ++kill) world.achievements->EnemySnakeKillCounter();
  EXPECT_EQ(world.games.reported, (Ids{"five", "first"}));
  world.games.Answer();
  EXPECT_TRUE(Has(store, Keys::PREFS_FIRST_KILL));
  EXPECT_TRUE(Has(store, Keys::PREFS_FIVE_KILL));
}

TEST(AchievementManagerTest, WithReportingOffTheCounterStillCountsButNothingIsReported) {
  ProgressionWorld world;
  world.achievements->ifAchievementReportingEnabled = false;
  // Ten kills pass the milestones at 1, 5 and 10, each of which would report with the switch on.
  for (int kill = 1; kill <= 10; ++kill) world.achievements->EnemySnakeKillCounter();
  EXPECT_EQ(Read(world.scene.prefs(), Keys::PREFS_KILL_COUNTER), 10);
  EXPECT_TRUE(LogHas("Here is the value of kill counter: 10"));
  EXPECT_TRUE(world.games.reported.empty());
  // 500 points would otherwise report "200", so the switch covers points as well as kills.
  world.achievements->CheckPointsAchievements(500);
  EXPECT_TRUE(world.games.reported.empty());
}

TEST(AchievementManagerTest, WithoutAGamesServiceKillsStillCount) {
  ProgressionWorld world;
  // Even the first kill, a milestone, must get by without a service. It is counted, but nothing
  // can confirm it, so no flag appears.
  world.scene.platform().games = nullptr;
  world.achievements->EnemySnakeKillCounter();
  EXPECT_EQ(Read(world.scene.prefs(), Keys::PREFS_KILL_COUNTER), 1);
  EXPECT_FALSE(Has(world.scene.prefs(), Keys::PREFS_FIRST_KILL));
}

// Adding one to the largest int32_t would overflow, which is undefined for signed numbers, so the
// count stays where it is.
TEST(AchievementManagerTest, ATamperedCounterAtItsLargestValueStaysThere) {
  ProgressionWorld world;
  Write(world.scene.prefs(), Keys::PREFS_KILL_COUNTER, std::numeric_limits<int32_t>::max());
  world.achievements->EnemySnakeKillCounter();
  EXPECT_EQ(Read(world.scene.prefs(), Keys::PREFS_KILL_COUNTER), std::numeric_limits<int32_t>::max());
  EXPECT_TRUE(world.games.reported.empty());
}

// About one kill in three shows a praise text, and only while the player's
// snake is active; the counter counts every kill either way.
TEST(AchievementManagerTest, PraiseTextsNeedThePlayersSnakeActive) {
  ProgressionWorld world;
  auto* effects = world.scene.CreateObject("TextEffects")->AddComponent<TextEffect>();
  std::vector<SceneObject*> texts;
  for (int i = 0; i < 3; ++i) {
    texts.push_back(world.scene.CreateObject("praise" + std::to_string(i), nullptr, false));
    effects->textEffects.emplace_back(texts.back());
  }
  SceneObject* playerObject = world.scene.CreateObject("PlayerSnake");
  Snake::player = playerObject->AddComponent<Snake>();

  // Hides the texts before each kill, so one still showing from an earlier kill is not counted
  // twice.
  auto praisedKills = [&](int kills) {
    int praised = 0;
    for (int i = 0; i < kills; ++i) {
      for (SceneObject* text : texts) text->SetActive(false);
      world.achievements->EnemySnakeKillCounter();
      for (SceneObject* text : texts) praised += text->activeSelf() ? 1 : 0;
    }
    return praised;
  };
  const int praised = praisedKills(60);
  // One in three of 60 kills is about 20; the wide bounds allow for chance while ruling out never
  // and always.
  EXPECT_GT(praised, 5);
  EXPECT_LT(praised, 40);

  playerObject->SetActive(false);
  EXPECT_EQ(praisedKills(60), 0);
  // Both runs of 60 are in the count, so the inactive snake stopped the praise only.
  EXPECT_EQ(Read(world.scene.prefs(), Keys::PREFS_KILL_COUNTER), 120);
  // Snake::player is static and would otherwise still be set for later tests.
  Snake::player = nullptr;
}

TEST(AchievementManagerTest, PointsAchievements) {
  struct Row {
    int points;
    Ids reported;
  };
  // Only the highest threshold reached is reported: 99999 still gives "200", and 100000 gives
  // "100000" alone. Negative points report nothing.
  const Row rows[] = {{199, {}}, {200, {"200"}}, {99999, {"200"}}, {100000, {"100000"}}, {-5, {}}};
  for (const Row& row : rows) {
    ProgressionWorld world;
    world.achievements->CheckPointsAchievements(row.points);
    EXPECT_EQ(world.games.reported, row.reported) << row.points;
  }
}

// The look-edited achievement needs a mask number other than -1 and the two
// stored colour texts to differ (an absent one reads as empty).
TEST(AchievementManagerTest, ALookEditReportsOnlyWithAMaskAndAChangedColour) {
  struct Case {
    int mask;
    const char* current;  // null: absent
    const char* initial;
    bool reported;
  };
  // Mask 0 is a real choice, since only -1 stands for none. With both colours absent the two empty
  // texts are equal and nothing is reported, while one present colour against an absent one counts
  // as a change.
  const Case cases[] = {
      {-1, "1,0,0,1", "0,1,0,1", false}, {0, "1,0,0,1", "0,1,0,1", true}, {4, "1,0,0,1", "1,0,0,1", false},
      {0, nullptr, nullptr, false},       {2, "1,0,0,1", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << ", " << (c.current ? c.current : "absent") << " from "
                                    << (c.initial ? c.initial : "absent"));
    ProgressionWorld world;
    // The object stays inactive, so the test sets the static instance by hand and gives the
    // manager only the mask it needs.
    auto* game = world.scene.CreateObject("GameManager", nullptr, false)->AddComponent<GameManager>();
    GameManager::instance = game;
    game->playerMaskNo = c.mask;
    if (c.current) Write(world.scene.prefs(), Keys::PREFS_CURRENT_SNAKE_COLOUR, c.current);
    if (c.initial) Write(world.scene.prefs(), Keys::PREFS_INITIAL_SNAKE_COLOUR, c.initial);
    world.achievements->CheckIfColorAndMaskChanged();
    EXPECT_EQ(world.games.reported, c.reported ? Ids{"edit"} : Ids{});
    // Cleared before the world goes at the end of this pass, as the manager is one of its objects.
    GameManager::instance = nullptr;
  }
}

// Each counted play adds one; the first already reports the second-play
// achievement, and once it is confirmed no play reports it again.
TEST(AchievementManagerTest, TheFirstCountedPlayAlreadyReportsTheSecondPlay) {
  ProgressionWorld world;
  world.achievements->PlaySessionCount();
  EXPECT_EQ(Read(world.scene.prefs(), Keys::PREFS_SECOND_PLAY), 1);
  // The threshold is met at a count of 1, not 2.
  EXPECT_EQ(world.games.reported, Ids{"second"});
  world.games.Answer();
  // The confirmation is kept under a key of its own, apart from the play counter.
  EXPECT_TRUE(world.scene.prefs().HasKey(Keys::PREFS_PLAY_SECOND_TIME.name));
  world.achievements->PlaySessionCount();
  EXPECT_EQ(Read(world.scene.prefs(), Keys::PREFS_SECOND_PLAY), 2);
  // The list was not cleared, so a single entry means that the second play added none.
  EXPECT_EQ(world.games.reported, Ids{"second"});
}

// The menu's achievement and leaderboard buttons ask for a sign-in only when
// the player is not signed in, and show their screen only once signed in.
TEST(AchievementManagerTest, TheServiceScreensSignInOnlyWhenNeeded) {
  struct Case {
    bool leaderboard;
    bool signedIn;
    bool signInSucceeds;
    int signIns;
    int shown;
  };
  // The columns are leaderboard, signed in, sign-in succeeds, expected sign-ins and screens shown.
  // A signed-in player costs no sign-in and sees the screen at once; a failed sign-in is asked for
  // once and shows nothing.
  const Case cases[] = {
      {false, true, true, 0, 1}, {false, false, true, 1, 1}, {false, false, false, 1, 0},
      {true, true, true, 0, 1},  {true, false, true, 1, 1},  {true, false, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.leaderboard ? "leaderboard" : "achievements") << (c.signedIn ? ", signed in" : "")
                                    << (c.signInSucceeds ? "" : ", the sign-in fails"));
    ProgressionWorld world;
    auto* game = world.scene.CreateObject("GameManager", nullptr, false)->AddComponent<GameManager>();
    GameManager::instance = game;
    game->leaderboard = "board";
    // The menu object is inactive because its button handlers are called directly.
    auto* menu = world.scene.CreateObject("Menu", nullptr, false)->AddComponent<MainMenuGUI>();
    world.games.signedIn = c.signedIn;
    world.games.succeed = c.signInSucceeds;
    c.leaderboard ? menu->OnLeaderboardClick() : menu->OnAchievementButtonClicked();
    const auto shown = [&] {
      // The fake records leaderboards by identifier but only counts achievement screens, so the
      // two are read differently.
      return c.leaderboard ? static_cast<int>(world.games.leaderboards.size()) : world.games.achievementScreens;
    };
    // Nothing shows while a sign-in is still open.
    EXPECT_EQ(shown(), c.signedIn ? 1 : 0);
    // Completes an open sign-in, which is when the waiting screen may appear. For a signed-in
    // player the count stays at 1.
    world.games.Answer();
    EXPECT_EQ(world.games.signIns, c.signIns);
    EXPECT_EQ(shown(), c.shown);
    // The guard keeps back() away from an empty list when the sign-in failed.
    if (c.leaderboard && c.shown > 0) {
      EXPECT_EQ(world.games.leaderboards.back(), "board");
    }
    GameManager::instance = nullptr;
  }
}

}  // namespace
}  // namespace zk
