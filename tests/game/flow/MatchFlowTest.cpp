// The game controller's match flow: start, sprint, the result screen's ways
// out and the teardowns behind the loading screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/flow/ResultSummary.h"
#include "game/progression/PlayerStatsManager.h"
#include "tests/game/flow/FlowFixture.h"

namespace zk::test {
namespace {

constexpr int kFps = 60;

void Show(const Ref<SceneObject>& object, bool active) { Must(object).SetActive(active); }

// Two rivals in play, away from the player.
void TwoRivals(FlowWorld& world) {
  ASSERT_EQ(world.factory->usedSnakes.size(), 0u);
  for (float x : {40.0f, 60.0f}) {
    Snake& rival = Must(world.LoadedRival(400));
    rival.transform().SetPosition(vec3(x, 0.0f, 0.0f));
    Must(rival.snakeHead).transform().SetPosition(vec3(x, 0.0f, 0.0f));
  }
  ASSERT_EQ(world.factory->usedSnakes.size(), 2u);
}

TEST(MatchFlow, AMatchStartsAt50PointsAndShows250AfterTheFirstPhysicsTick) {
  FlowWorld world;
  world.WaitForFactory();
  world.game->OnPlayWithAI();
  EXPECT_EQ(world.game->lastSnakePoints, 50);
  EXPECT_LE(world.player->points, 50);  // less only by a first sprint charge
  EXPECT_EQ(Read(world.scene.prefs(), Keys::points), 50);
  EXPECT_TRUE(world.game->isPlayerActive);
  EXPECT_FALSE(FlowWorld::Shown(world.game->mainMenuCanvas));
  EXPECT_FALSE(FlowWorld::Shown(world.game->CoinObject));
  EXPECT_TRUE(FlowWorld::Shown(world.game->InGameCanvas));
  EXPECT_EQ(world.cameraManager->ZoomInValue, -20.0f);
  ASSERT_TRUE(world.TickUntil([&] { return world.player->isLoaded; }));
  world.Frames(1);
  EXPECT_EQ(world.player->points, 250);
  EXPECT_EQ(FlowWorld::Says(world.game->InGameLenghtText), "250");
}

TEST(MatchFlow, TheHomeButtonAppearsAfterThreeSecondsNotBefore) {
  FlowWorld world;
  world.StartMatch();
  world.game->OnGameStarted();  // a fresh start of the clock
  world.Frames(3 * kFps - 6);
  EXPECT_FALSE(FlowWorld::Shown(world.game->inGameJoystickHomeButton));
  world.Frames(8);
  EXPECT_TRUE(FlowWorld::Shown(world.game->inGameJoystickHomeButton));
}

TEST(MatchFlow, SprintPressAndReleaseLeaveTheZoomWhereItWas) {
  FlowWorld world;
  world.StartMatch();
  world.cameraManager->ZoomInValue = -4.0f;
  world.game->SnakeSpeedManager(true);
  EXPECT_EQ(world.cameraManager->ZoomInValue, 3.0f);
  world.Frames(1);
  EXPECT_TRUE(FlowWorld::Shown(world.game->Speed));
  world.game->SnakeSpeedManager(false);
  EXPECT_EQ(world.cameraManager->ZoomInValue, -4.0f);
  EXPECT_FALSE(world.game->dev_SpeedUp);
  world.Frames(1);
  EXPECT_FALSE(FlowWorld::Shown(world.game->Speed));
}

TEST(MatchFlow, BackToTheMenuKeepsLoadingUntilTwoAndAHalfSecondsAfterTheLastRival) {
  FlowWorld world;
  world.StartMatch();
  TwoRivals(world);
  ASSERT_TRUE(world.DieAndShowResult());
  world.game->OnGameOverPlayButton();
  EXPECT_FALSE(FlowWorld::Shown(world.game->gameOverCanvas));
  EXPECT_TRUE(FlowWorld::Shown(world.game->loadingGUI));
  ASSERT_EQ(world.ads.loadingScreens, std::vector<bool>{false});
  ASSERT_TRUE(world.TickUntil([&] { return world.factory->usedSnakes.empty(); }, 30));
  world.Frames(kFps * 24 / 10);
  EXPECT_TRUE(FlowWorld::Shown(world.game->loadingGUI));
  EXPECT_TRUE(FlowWorld::Shown(world.game->mainMenuCanvas));
  world.Frames(kFps / 5);
  EXPECT_FALSE(FlowWorld::Shown(world.game->loadingGUI));
  // The menu comes back with its preview board.
  EXPECT_TRUE(FlowWorld::Shown(world.game->snakeLooknFellBoard));
  EXPECT_TRUE(FlowWorld::Shown(world.game->CoinObject));
}

TEST(MatchFlow, TheReplayTeardownStartsTheNextMatchInTheFrameItFindsNoUsedSnake) {
  FlowWorld world;
  world.StartMatch();
  TwoRivals(world);
  ASSERT_TRUE(world.DieAndShowResult());
  world.game->OnReplayButtonPressed();
  EXPECT_TRUE(FlowWorld::Shown(world.game->loadingGUI));
  bool checked = false;
  for (int frame = 0; frame < 30 && !checked; ++frame) {
    const bool emptyBefore = world.factory->usedSnakes.empty();
    world.Frames(1);
    if (!emptyBefore) continue;
    checked = true;
    EXPECT_TRUE(world.playerObject->activeSelf());
    EXPECT_FALSE(FlowWorld::Shown(world.game->loadingGUI));
    EXPECT_TRUE(FlowWorld::Shown(world.game->InGameJoystickCanvas));
    EXPECT_TRUE(world.game->isPlayerActive);
  }
  EXPECT_TRUE(checked);
}

// A quick replay tears nothing down: the rivals of the last match stay listed,
// the population tops up around them to its limit and the food field is laid again.
TEST(MatchFlow, AQuickReplayKeepsTheRivalsAndRefillsPopulationAndFood) {
  FlowWorld world({.world = {.totalSnakes = 8}});
  world.population->MaxPopulation = 5;
  world.population->small = 4;
  world.field->foodQuantity = 30;
  world.StartMatch();
  ASSERT_TRUE(world.TickUntil([&] { return world.population->allSnakes.size() == 5u; }, 600));
  ASSERT_TRUE(world.DieAndShowResult());
  std::vector<Ref<SceneObject>> kept = world.factory->usedSnakes;
  ASSERT_EQ(kept.size(), 4u);
  // One rival gone and the spawner no longer topping up: only the replay can bring the arena back.
  world.game->DestroySnake(Must(kept.back()).GetComponent<Snake>());
  kept.pop_back();
  world.population->StopAllSnakeIncrease();

  world.game->ReplayGame();
  EXPECT_EQ(Read(world.scene.prefs(), Keys::AutomaticPlay), 0);
  EXPECT_TRUE(world.playerObject->activeSelf());
  world.Frames(kFps * 3 / 2);
  const std::vector<Ref<Snake>>& listed = world.population->allSnakes;
  EXPECT_EQ(listed.size(), 5u) << "back at the limit";
  for (const Ref<SceneObject>& rival : kept) {
    EXPECT_TRUE(Must(rival).activeSelf());
    const Snake* record = Must(rival).GetComponent<Snake>();
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [&](const Ref<Snake>& s) { return s.get() == record; }), 1);
  }
  EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [&](const Ref<Snake>& s) { return s.get() == world.player; }),
            1);
  EXPECT_EQ(world.factory->usedSnakes.size(), 4u);
  EXPECT_GT(world.field->lyingCount(), 590u) << "the menu's 600 pellets, laid afresh (a few eaten since)";
}

// REPLAY from the result screen: the player is on the board, once, from the
// first frame of the new match (the spawner's start-up used to drop it).
TEST(MatchFlow, AfterReplayThePlayerIsListedOnceFromTheStart) {
  FlowWorld world({.world = {.totalSnakes = 8}});
  world.population->MaxPopulation = 6;
  world.population->small = 4;
  world.StartMatch();
  ASSERT_TRUE(world.DieAndShowResult());
  world.game->OnReplayButtonPressed();
  ASSERT_TRUE(world.TickUntil([&] { return world.game->isPlayerActive; }, 60));
  for (int frame = 0; frame < 3 * kFps; ++frame) {
    const auto& listed = world.population->allSnakes;
    ASSERT_EQ(std::count_if(listed.begin(), listed.end(), [&](const Ref<Snake>& s) { return s.get() == world.player; }),
              1)
        << "frame " << frame;
    world.Frames(1);
  }
}

// PLAY pressed while the factory still prepares its copies: when they are
// ready the factory's loading screen goes, but the menu stays away from the match.
TEST(MatchFlow, TheMenuDoesNotComeUpOverAMatchStartedDuringLoading) {
  for (bool play : {true, false}) {
    SCOPED_TRACE(play ? "PLAY pressed" : "no match");
    FlowWorld world({.world = {.totalSnakes = 3}});
    world.Frames(1);
    ASSERT_FALSE(world.factory->isLoaded);
    if (play) world.game->OnPlayWithAI();
    ASSERT_TRUE(world.WaitForFactory());
    world.Frames(5);
    EXPECT_FALSE(FlowWorld::Shown(world.loadingUI));
    EXPECT_EQ(FlowWorld::Shown(world.menuUI), !play);
    EXPECT_EQ(FlowWorld::Shown(world.game->InGameCanvas), play);
  }
}

// Finished with the keys (no joystick release, so no first hint), the
// tutorial still leaves the BOOST button to every later match.
TEST(MatchFlow, TheSprintButtonShowsInEveryMatchAfterAKeyboardTutorial) {
  FlowWorld world({.world = {.tutorial = 0}});
  world.StartMatch();
  EXPECT_FALSE(FlowWorld::Shown(world.game->SpeedBtn));
  world.game->SnakeSpeedManager(true);  // space down, then up
  world.game->SnakeSpeedManager(false);
  EXPECT_TRUE(FlowWorld::Shown(world.game->SpeedBtn));
  ASSERT_TRUE(world.DieAndShowResult());
  world.game->OnGameOverPlayButton();
  ASSERT_EQ(Read(world.scene.prefs(), Keys::Tutorial), 1);
  ASSERT_TRUE(world.TickUntil([&] { return FlowWorld::Shown(world.game->mainMenuCanvas); }, 200));
  Show(world.game->SpeedBtn, false);  // whatever hid it meanwhile
  world.game->OnPlayButton();
  EXPECT_TRUE(FlowWorld::Shown(world.game->SpeedBtn));
}

// A new player's first match has no rival copies: that is no error.
TEST(MatchFlow, TheTutorialsEmptyFactoryLogsNoError) {
  FlowWorld world({.world = {.tutorial = 0}});
  world.population->MaxPopulation = 5;
  world.population->small = 3;
  const size_t errors = Log::Count(LogLevel::Error);
  world.StartMatch();
  world.Frames(2 * kFps);
  EXPECT_EQ(world.factory->usedSnakes.size(), 0u);
  EXPECT_EQ(Log::Count(LogLevel::Error), errors);
}

TEST(MatchFlow, TheFrameTickTakesStoredPointsOnlyWhenWatchedAdIsSet) {
  FlowWorld world;
  world.StartMatch();
  world.player->points = 777;
  world.Frames(30);
  EXPECT_EQ(world.player->points, 777);

  Write(world.scene.prefs(), Keys::points, 1234);
  Write(world.scene.prefs(), Keys::WatchedAd, 1);
  world.game->dev_SpeedUp = true;
  world.Frames(1);
  EXPECT_EQ(world.player->points, 1234);
  EXPECT_EQ(Read(world.scene.prefs(), Keys::WatchedAd), 0);
  EXPECT_FALSE(world.game->dev_SpeedUp);
}

TEST(MatchFlow, ThePlayerIsListedUnderTheStoredName) {
  FlowWorld world;
  Write(world.scene.prefs(), Keys::PlayerName, "Zed");
  world.StartMatch();
  ASSERT_FALSE(world.population->allSnakes.empty());
  EXPECT_EQ(world.player->snakeName, "Zed");
}

// The result screen's figures: kills, time alive, best place, and the new-best
// mark only when the length beats the stored best.
TEST(MatchFlow, TheResultScreenShowsTheMatchsFiguresAndANewBest) {
  for (int storedBest : {0, 100000}) {
    SCOPED_TRACE(storedBest);
    FlowWorld world;
    auto* summary = Must(world.game->gameOverCanvas).AddComponent<ResultSummary>();
    summary->killsText = world.Label("Kills");
    summary->timeText = world.Label("Time");
    summary->rankText = world.Label("Rank");
    summary->newBestMark = world.scene.CreateObject("NewBest", nullptr, false);
    // The game over stores the match's figures before the screen's first frame.
    world.game->_statsManager = world.scene.CreateObject("Stats")->AddComponent<PlayerStatsManager>();
    Write(world.scene.prefs(), Keys::KEY_BEST_SCORE, storedBest);
    world.StartMatch();
    world.game->PlayerKills = 3;
    world.population->playerBestRank = 2;
    ASSERT_TRUE(world.DieAndShowResult());
    world.Frames(1);
    EXPECT_EQ(FlowWorld::Says(summary->killsText), "3");
    EXPECT_EQ(FlowWorld::Says(summary->rankText), "#2");
    EXPECT_EQ(FlowWorld::Says(summary->timeText), ResultSummary::FormatTimeAlive(world.game->SurvivalTimeTicks));
    EXPECT_EQ(FlowWorld::Shown(summary->newBestMark), storedBest == 0);
  }
  const struct {
    int64_t seconds;
    const char* shown;
  } times[] = {{0, "0:00"}, {7, "0:07"}, {754, "12:34"}, {3723, "1:02:03"}, {-5, "0:00"}};
  for (const auto& t : times) EXPECT_EQ(ResultSummary::FormatTimeAlive(t.seconds * kTicksPerSecond), t.shown);
}

}  // namespace
}  // namespace zk::test
