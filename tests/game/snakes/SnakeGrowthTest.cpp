#include <gtest/gtest.h>

#include <cstdlib>

#include "game/snakes/SnakeFixture.h"

namespace zk::test {
namespace {

TEST(SnakeGrowth, PieceCountFollowsThePointBandsAtScaleOneAndAtTheSettledScale) {
  SnakeWorld world;
  Snake* snake = world.scene.CreateObject("snake", nullptr, false)->AddComponent<Snake>();
  struct Row {
    int32_t points;
    int atScaleOne;
    float settledScale;
    int settled;
  };
  const Row rows[] = {
      {250, 13, 1.02f, 13},  {500, 26, 1.04f, 25},   {650, 34, 1.052f, 33},
      {1000, 50, 1.08f, 47}, {1500, 73, 1.12f, 65},  {1501, 79, 1.12f, 70},
      {5000, 196, 1.4f, 139}, {18750, 654, 2.5f, 262}, {21600, 749, 2.5f, 300},
  };
  for (const Row& row : rows) {
    snake->points = row.points;
    snake->referenceScale = 1.0f;
    EXPECT_EQ(snake->GetSnakeParts(), row.atScaleOne) << row.points;
    EXPECT_NEAR(snake->TargetScale(), row.settledScale, 1e-4) << row.points;  // the table rounds
    snake->referenceScale = snake->TargetScale();
    EXPECT_EQ(snake->GetSnakeParts(), row.settled) << row.points;
  }
}

TEST(SnakeGrowth, ScaleEasesByTheFixedStepOnEachPhysicsTick) {
  SnakeWorld world;
  Snake* snake = world.LoadedPlayer(5000);
  const float before = snake->referenceScale;
  const int64_t ticks = world.scene.time().fixedStepCount;
  world.scene.Tick(0.02);
  ASSERT_EQ(world.scene.time().fixedStepCount, ticks + 1);
  EXPECT_NEAR(snake->referenceScale, before + (1.4f - before) * 0.02f, 1e-5);
}

TEST(SnakeGrowth, AFiftyPointPlayerIsLiftedTo250AndGrowsTo13Pieces) {
  SnakeWorld world;
  world.WaitForFactory();
  world.game->lastSnakePoints = 50;
  world.playerObject->SetActive(true);
  Snake& player = *world.player;
  EXPECT_LE(player.points, 50);
  EXPECT_FALSE(player.isLoaded);
  ASSERT_TRUE(world.TickUntil([&] { return player.isLoaded; }));
  EXPECT_EQ(player.points, 250);
  EXPECT_TRUE(player.snakePieces.empty());

  // The floor of the length control holds on every physics tick from here on.
  player.points = 100;
  world.scene.Tick(0.02);
  EXPECT_EQ(player.points, 250);

  ASSERT_TRUE(world.Settle(player));
  world.Frames(60);
  EXPECT_EQ(player.snakePieces.size(), 13u);
  EXPECT_EQ(player.points, 250);
}

TEST(SnakeGrowth, BodyChangesByAtMostOnePiecePerFrameAndPerPhysicsTick) {
  for (const double dt : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
    SnakeWorld world;
    Snake& player = *world.LoadedPlayer(1000);
    auto watch = [&](int32_t points, size_t wanted) {
      player.points = points;
      int previous = static_cast<int>(player.snakePieces.size());
      int64_t ticks = world.scene.time().fixedStepCount;
      for (int frame = 0; frame < 3000 && player.snakePieces.size() != wanted; ++frame) {
        world.scene.Tick(dt);
        const int now = static_cast<int>(player.snakePieces.size());
        const int64_t tickedNow = world.scene.time().fixedStepCount - ticks;
        ASSERT_LE(std::abs(now - previous), 1) << "dt " << dt;
        ASSERT_LE(std::abs(now - previous), tickedNow) << "dt " << dt;
        previous = now;
        ticks = world.scene.time().fixedStepCount;
      }
      EXPECT_EQ(player.snakePieces.size(), wanted) << "dt " << dt;
    };
    // Scale 1 at activation, easing towards 1.08 meanwhile: the goal moves a little.
    watch(1000, 47);
    watch(250, 13);
  }
}

TEST(SnakeGrowth, BodyStopsAt300PiecesWhilePointsGoOnRising) {
  SnakeWorld world;
  Snake& player = *world.LoadedPlayer(25000);
  ASSERT_TRUE(world.Settle(player, 6000));
  EXPECT_EQ(player.snakePieces.size(), 300u);
  player.points += 5000;
  world.Frames(120);
  EXPECT_EQ(player.snakePieces.size(), 300u);
  EXPECT_EQ(player.points, 30000);
}

TEST(SnakeGrowth, DeactivatingInTheMiddleOfAPieceChangeLeavesNoFlagBehind) {
  // A piece change begins in the snake's physics tick and ends after the same
  // frame's Update, so the cut has to come inside that physics tick.
  struct CutInPhysicsTick : Component {
    Snake* snake = nullptr;
    bool cut = false;
    void FixedUpdate() override {
      if (cut || !snake->isPieceMovement) return;
      cut = true;
      snake->gameObject().SetActive(false);
    }
  };
  SnakeWorld world;
  Snake& player = *world.LoadedPlayer(1000);
  auto* cutter = world.scene.CreateObject("cutter")->AddComponent<CutInPhysicsTick>();
  cutter->snake = &player;
  ASSERT_TRUE(world.TickUntil([&] { return cutter->cut; }));
  EXPECT_FALSE(player.isPieceMovement);
  EXPECT_FALSE(player.isLoaded);
  EXPECT_FALSE(player.isGlowing);
}

TEST(SnakeGrowth, NextLifeStartsWithAnEmptyBodyAndReturnsForgottenPieces) {
  SnakeWorld world;
  Snake& player = *world.LoadedPlayer(500);
  ASSERT_TRUE(world.Settle(player));
  std::vector<Piece*> body;
  for (const Ref<Piece>& p : player.snakePieces) body.push_back(p.get());
  // Deactivated without going through the factory: the pieces are still attached.
  world.playerObject->SetActive(false);
  world.playerObject->SetActive(true);
  EXPECT_TRUE(player.snakePieces.empty());
  for (Piece* p : body) {
    EXPECT_EQ(p->gameObject().parent(), nullptr);
    EXPECT_FALSE(p->gameObject().activeSelf());
  }
}

// --- sprint ------------------------------------------------------------------

// A big rival grows for seconds; killed meanwhile, its fading body takes no new
// piece (one would sit at the frozen head with its collider on, never food).
TEST(SnakeGrowth, ADyingSnakeGrowsNoMore) {
  SnakeWorld world;
  Snake& rival = Must(world.LoadedRival(4000));
  world.Frames(20);
  ASSERT_LT(static_cast<int>(rival.snakePieces.size()), rival.GetSnakeParts()) << "still growing";
  rival.DeathRoutine();
  const size_t pieces = rival.snakePieces.size();
  world.Frames(20);  // within the half-second fade
  ASSERT_TRUE(rival.gameObject().activeSelf());
  EXPECT_EQ(rival.snakePieces.size(), pieces);
  for (const Ref<Piece>& piece : rival.snakePieces) EXPECT_FALSE(Must(Must(piece).sc).enabled());
}

TEST(SnakeSprint, FourSecondsOfSprintAt1000PointsCost80) {
  SnakeWorld world;
  world.WaitForFactory();
  world.playerObject->SetActive(true);
  // The cost routine steps every 15 frames from the activation; press and
  // release 5 frames after a step, so no step sits on an edge of the sprint.
  int frames = 0;
  auto frame = [&] {
    world.scene.Tick(1.0 / 60);
    ++frames;
  };
  while (!world.player->isLoaded) frame();
  world.player->points = 1000;
  while (frames % 15 != 5) frame();
  world.game->dev_SpeedUp = true;
  for (int i = 0; i < 240; ++i) frame();
  world.game->dev_SpeedUp = false;
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(world.player->points, 920);
  EXPECT_EQ(world.player->speedMultiplier, 1);
}

TEST(SnakeSprint, NoCostWithoutSprintAndNoneBelowTheFloorAtMinimumSize) {
  SnakeWorld world;
  Snake& player = *world.LoadedPlayer(1000);
  world.Frames(120);
  EXPECT_EQ(player.points, 1000);

  player.points = 250;
  ASSERT_TRUE(world.Settle(player));
  world.game->dev_SpeedUp = true;
  for (int i = 0; i < 300; ++i) {
    world.scene.Tick(1.0 / 60);
    ASSERT_GE(player.points, 245);
    ASSERT_EQ(player.speedMultiplier, 2);  // the floor comes first, so the sprint never stops
  }
  world.game->dev_SpeedUp = false;
  world.Frames(5);
  EXPECT_EQ(player.points, 250);
}

TEST(SnakeSprint, ARivalSprintsForFreeAtDoubleSpeed) {
  SnakeWorld world;
  Snake& rival = Must(world.LoadedRival(1000));
  AI& pilot = Must(rival.aiModule);
  pilot.direction = vec3(0, 0, 1);  // straight on: no turn
  pilot.sprint = true;
  world.Frames(60);
  EXPECT_EQ(rival.speedMultiplier, 2);
  EXPECT_EQ(rival.points, 1000);
  const vec3 before = Must(rival.snakeHead).transform().position();
  world.scene.Tick(1.0 / 60);
  const vec3 after = Must(rival.snakeHead).transform().position();
  EXPECT_NEAR(glm::length(after - before), 10.0f / 60.0f, 1e-4);

  pilot.sprint = false;
  world.Frames(2);
  EXPECT_EQ(rival.speedMultiplier, 1);
}

}  // namespace
}  // namespace zk::test
