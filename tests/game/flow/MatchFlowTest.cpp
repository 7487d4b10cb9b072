// The game controller's match flow: start, sprint, the result screen's ways
// out and the teardowns behind the loading screen.
#include <gtest/gtest.h>

#include "tests/game/flow/FlowFixture.h"

namespace zk::test {
namespace {

constexpr int kFps = 60;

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

TEST(MatchFlow, AQuickReplayKeepsTheRivals) {
  FlowWorld world;
  world.StartMatch();
  TwoRivals(world);
  std::vector<Ref<SceneObject>> rivals = world.factory->usedSnakes;
  ASSERT_EQ(rivals.size(), 2u);
  ASSERT_TRUE(world.DieAndShowResult());
  world.game->ReplayGame();
  EXPECT_EQ(Read(world.scene.prefs(), Keys::AutomaticPlay), 0);
  EXPECT_TRUE(world.playerObject->activeSelf());
  world.Frames(5);
  ASSERT_EQ(world.factory->usedSnakes.size(), 2u);
  for (const Ref<SceneObject>& rival : rivals) EXPECT_TRUE(Must(rival).activeSelf());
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

}  // namespace
}  // namespace zk::test
