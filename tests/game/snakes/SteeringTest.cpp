#include <gtest/gtest.h>

#include "game/snakes/Constants.h"
#include "game/snakes/SnakeFixture.h"

namespace zk::test {
namespace {

float YawOfHead(const Snake& snake) { return Must(snake.snakeHead).transform().eulerAngles().y; }

TEST(Constants, AngleHelpersCorrectOnceAndCompareFromAStart) {
  EXPECT_FLOAT_EQ(Constants::GetPlusAngle(-10.0f), 350.0f);
  EXPECT_FLOAT_EQ(Constants::GetPlusAngle(-400.0f), -40.0f);  // a single correction
  EXPECT_FLOAT_EQ(Constants::GetPlusAngle(370.0f), 370.0f);
  EXPECT_TRUE(Constants::IsBig(20.0f, 10.0f, 0.0f));
  EXPECT_TRUE(Constants::IsBig(10.0f, 10.0f, 0.0f));
  EXPECT_FALSE(Constants::IsBig(5.0f, 10.0f, 0.0f));
  EXPECT_TRUE(Constants::IsBig(15.0f, 5.0f, 350.0f));  // across north
  EXPECT_TRUE(Constants::IsSmall(340.0f, 350.0f, 5.0f));
  EXPECT_FALSE(Constants::IsSmall(355.0f, 350.0f, 5.0f));
  EXPECT_EQ(Constants::prefstr_Username, "PlayerName");
}

// The player's snake stays inactive: Rotate reads the last frame's delta.
class BoundedTurn : public ::testing::Test {
 protected:
  void Frame(double dt) { world.scene.Tick(dt); }
  float Turn(float from, float target) {
    head.transform().SetEulerAngles(vec3(0.0f, from, 0.0f));
    head.targetEulerY = target;
    head.Rotate();
    return YawOfHead(*world.player);
  }
  SnakeWorld world;
  SnakeHead& head = Must(world.player->snakeHead);
};

TEST_F(BoundedTurn, StepsAt35DegreesPerSecondAndEndsExactlyOnTheTarget) {
  constexpr float kStep = 35.0f / 60.0f;
  struct Case {
    float from, target;
    double dt;
    float expected;
    const char* what;
  };
  const Case cases[] = {
      {0, 90, 1.0 / 60, kStep, "positive way"},
      {10, 350, 1.0 / 60, 10 - kStep, "negative way"},
      {350, 10, 1.0 / 60, 350 + kStep, "positive way across north"},
      {0, 180, 1.0 / 60, 360 - kStep, "exact reversal turns the negative way"},
      {10, 10.5f, 1.0 / 60, 10.5f, "within a degree: at once"},
      {10, 9.2f, 1.0 / 60, 9.2f, "within a degree the other way"},
      {0, 5, 0.3, 5, "a long frame lands on the target"},
      {355, 2, 0.3, 2, "a long frame across north"},
      {5, 358, 0.3, 358, "a long frame the negative way"},
  };
  for (const Case& c : cases) {
    Frame(c.dt);
    EXPECT_NEAR(Turn(c.from, c.target), c.expected, 1e-3) << c.what;
  }
}

TEST_F(BoundedTurn, NeverOvershootsAndTakesOneSecondFor35Degrees) {
  Frame(1.0 / 60);
  head.transform().SetEulerAngles(vec3(0.0f));
  head.targetEulerY = 90.0f;
  float last = 0.0f;
  for (int i = 1; i <= 400; ++i) {
    head.Rotate();
    const float yaw = YawOfHead(*world.player);
    ASSERT_LE(yaw, 90.0f + 1e-3f);
    ASSERT_GE(yaw, last - 1e-3f);
    if (i == 60) {
      EXPECT_NEAR(yaw, 35.0f, 0.01);
    }
    last = yaw;
  }
  EXPECT_NEAR(last, 90.0f, 1e-3);
}

TEST(Steering, TinyInputKeepsTheTargetAndARealOneSetsIt) {
  SnakeWorld world;
  Snake& player = *world.LoadedPlayer(250);
  SnakeHead& head = Must(player.snakeHead);
  head.targetEulerY = 40.0f;
  world.scene.input().SetAxis("Horizontal", 5e-6f);
  world.scene.input().SetAxis("Vertical", 0.0f);
  world.Frames(3);
  EXPECT_FLOAT_EQ(head.targetEulerY, 40.0f);
  world.scene.input().SetAxis("Horizontal", -1.0f);  // west: yaw 270
  world.Frames(1);
  EXPECT_FLOAT_EQ(head.targetEulerY, 270.0f);
}

TEST(Steering, APlayerBeyondTheRimTurnsBackAndIgnoresTheControls) {
  SnakeWorld world;
  Snake& player = *world.LoadedPlayer(250);
  SnakeHead& head = Must(player.snakeHead);
  head.transform().SetPosition(vec3(130.0f, 0.0f, 0.0f));
  head.transform().SetEulerAngles(vec3(0.0f, 60.0f, 0.0f));
  world.scene.input().SetAxis("Horizontal", 1.0f);  // wants east, further out
  bool wasOutside = false;
  bool cameBack = false;
  for (int i = 0; i < 3000 && !cameBack; ++i) {
    world.scene.Tick(1.0 / 60);
    const bool outside = glm::length(head.transform().position()) > 120.0f;
    if (outside) {
      wasOutside = true;
      ASSERT_NEAR(head.targetEulerY, YawOfHead(player), 1e-3);
    } else if (wasOutside) {
      cameBack = true;
    }
  }
  ASSERT_TRUE(cameBack);
  world.Frames(1);
  EXPECT_FLOAT_EQ(head.targetEulerY, 90.0f);  // the controls apply again at once
}

TEST(Steering, ARivalBlendsTowardsItsPilotInsideAndTowardsTheCentreOutside) {
  SnakeWorld world;
  Snake& rival = Must(world.LoadedRival(250));
  SnakeHead& head = Must(rival.snakeHead);
  AI& pilot = Must(rival.aiModule);
  head.transform().SetEulerAngles(vec3(0.0f));
  pilot.direction = vec3(1e-6f, 0.0f, 0.0f);  // too small to count
  world.Frames(1);
  EXPECT_NEAR(YawOfHead(rival), 0.0f, 1e-3);

  pilot.direction = vec3(3.0f, 0.0f, 0.0f);
  world.Frames(1);
  EXPECT_NEAR(YawOfHead(rival), 90.0f * 0.7f / 60.0f, 1e-3);  // a fraction of the remaining angle

  head.transform().SetPosition(vec3(130.0f, 0.0f, 0.0f));
  head.transform().SetEulerAngles(vec3(0.0f, 45.0f, 0.0f));
  auto towardsCentre = [&] { return glm::dot(head.transform().forward(), glm::normalize(-head.transform().position())); };
  const float before = towardsCentre();
  world.Frames(60);
  EXPECT_GT(towardsCentre(), before + 0.3f);
}

TEST(BodyFollowing, PieceSpacingSettlesAtTheFollowersReachOfSpeedTimesFrameOverT) {
  SnakeWorld world;
  Snake& player = *world.LoadedPlayer(250);
  ASSERT_TRUE(world.Settle(player));
  world.Frames(120);  // straight on, 5 units per second
  ASSERT_EQ(player.snakePieces.size(), 13u);
  constexpr float kStep = 5.0f / 60.0f;
  constexpr float kT = 0.3f;
  for (size_t i = 4; i < 12; ++i) {
    const vec3 ahead = Must(player.snakePieces[i - 1]).transform().position();
    const vec3 own = Must(player.snakePieces[i]).transform().position();
    const float gap = glm::length(ahead - own);
    // Drawn after the frame, when both have moved; the follower saw the gap plus one step.
    EXPECT_NEAR(gap, kStep * (1.0f - kT) / kT, 0.005f) << i;
    EXPECT_NEAR(gap + kStep, 0.28f, 0.005f) << i;
    EXPECT_FLOAT_EQ(own.y, 0.0f);
  }
}

// The same snake is as long at any frame rate: a 250-point body used to
// trail 165, 95 and 65 px at 30, 60 and 120 frames per second.
TEST(BodyFollowing, TheBodyIsAsLongAtThirtySixtyAndAHundredAndTwentyFramesPerSecond) {
  auto length = [](int fps) {
    SnakeWorld world;
    Snake& player = *world.LoadedPlayer(250);
    const double dt = 1.0 / fps;
    EXPECT_TRUE(world.TickUntil([&] { return player.snakePieces.size() == 13u; }, 4000, dt));
    world.Frames(3 * fps, dt);  // straight on, 5 units per second
    const vec3 head = Must(player.snakeHead).transform().position();
    return glm::length(head - Must(player.snakePieces.back()).transform().position());
  };
  const float at60 = length(60);
  // Twelve gaps of 5/60 x (1 - 0.3) / 0.3 and one head step: what a fixed share per frame gave at 60.
  EXPECT_NEAR(at60, 13.0f * (5.0f / 60.0f) * (1.0f - 0.3f) / 0.3f, 0.1f);
  for (int fps : {30, 120}) {
    SCOPED_TRACE(fps);
    EXPECT_NEAR(length(fps), at60, 0.03f * at60);
  }
}

TEST(BodyFollowing, TheShareForAFrameIsTheTunedOneAtTheTunedRate) {
  for (float share : {0.28f, 0.3f, 0.38f, 0.4f}) {
    EXPECT_EQ(ShareForFrame(share, 1.0f / 60.0f, 60.0f), share) << "bit for bit at the tuned rate";
    // Two frames at 30 fps close what two at 60 fps did not quite: the gap behind a steady leader stays.
    const float at30 = ShareForFrame(share, 1.0f / 30.0f, 60.0f);
    const float at120 = ShareForFrame(share, 1.0f / 120.0f, 60.0f);
    EXPECT_NEAR((1.0f - at30) / at30 * 2.0f, (1.0f - share) / share, 1e-4f);
    EXPECT_NEAR((1.0f - at120) / at120 * 0.5f, (1.0f - share) / share, 1e-4f);
  }
  EXPECT_EQ(ShareForFrame(0.3f, 0.0f, 60.0f), 0.0f) << "no time, no move";
  EXPECT_EQ(ShareForFrame(0.3f, -1.0f, 60.0f), 0.0f);
  EXPECT_EQ(ShareForFrame(1.5f, 1.0f / 60.0f, 60.0f), 1.0f);
  EXPECT_EQ(ShareForFrame(0.3f, 10.0f, 60.0f) <= 1.0f, true);
}

// Each Euler angle covers the share t of its gap as a plain number in
// [0, 360): across north the piece swings the long way round. t is clamped
// for the angles only; the position takes it as it is.
TEST(BodyFollowing, APieceBlendsTheAnglesOfThePartAheadAsPlainNumbers) {
  struct Case {
    float own, ahead, t, expected;
  };
  const Case cases[] = {
      {20.0f, 80.0f, 0.3f, 38.0f},     {80.0f, 20.0f, 0.4f, 56.0f},
      {350.0f, 10.0f, 0.3f, 248.0f},   {10.0f, 350.0f, 0.28f, 105.2f},
      {100.0f, 200.0f, 1.5f, 200.0f},  {100.0f, 200.0f, -0.5f, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.own << " towards " << c.ahead << " by " << c.t);
    Scene scene(1);
    SceneObject* ahead = scene.CreateObject("ahead");
    ahead->transform().SetEulerAngles({0.0f, c.ahead, 0.0f});
    ahead->transform().SetPosition({10.0f, 0.0f, 0.0f});
    Piece* piece = scene.CreateObject("piece")->AddComponent<Piece>();
    piece->transform().SetEulerAngles({0.0f, c.own, 0.0f});
    piece->reference = ahead;
    piece->Move(c.t);
    EXPECT_NEAR(piece->transform().eulerAngles().y, c.expected, 0.01f);
    EXPECT_NEAR(piece->transform().position().x, 10.0f * c.t, 1e-4f);
  }
}

}  // namespace
}  // namespace zk::test
