#include "game/food/PelletBobs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/food/FoodFixture.h"

namespace zk::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct PelletBobsTest : FoodFixture {
  Food* Spawn(vec3 at) {
    field->SpawnFood(1.0f, at, false);
    return LyingAt(at);
  }
  static float Height(const Food& food) { return food.gameObject().GetChild(0)->transform().localPosition().z; }
  // Where the eased back and forth stands after `seconds` of play.
  float Expected(const Food& food) const {
    const double t = field->bobs().elapsed(food.bob) - Delay(food);
    if (t < 0.0) return 0.0f;
    return field->bobHeight * 0.5f * (1.0f - static_cast<float>(std::cos(kPi * t / field->bobDuration)));
  }
  // Each pellet's delay before its first rise, by its place in the bobs.
  double Delay(const Food& food) const { return delays.at(food.bob); }
  std::vector<double> delays{0.0};
};

TEST_F(PelletBobsTest, EachPelletRisesAndFallsOnItsOwnPhaseAndStartsOverWhenSpawnedAgain) {
  Food* a = Spawn({-10.0f, 0.0f, 0.0f});
  Food* b = Spawn({10.0f, 0.0f, 0.0f});
  ASSERT_TRUE(a && b);
  ASSERT_NE(a->bob, b->bob);
  // The second pellet made waits the golden ratio's share of a leg first.
  delays.push_back(0.6180339887498949 * field->bobDuration);

  float lowest = 1.0f, highest = -1.0f;
  bool apart = false;
  for (int frame = 0; frame < 600; ++frame) {  // ten seconds: the turned wave must not drift
    Frames(1);
    for (const Food* f : {a, b}) {
      ASSERT_NEAR(Height(*f), Expected(*f), 1e-5f) << "frame " << frame;
      lowest = std::min(lowest, Height(*f));
      highest = std::max(highest, Height(*f));
    }
    apart = apart || std::abs(Height(*a) - Height(*b)) > 0.1f;
  }
  EXPECT_GE(lowest, 0.0f);
  EXPECT_LE(highest, field->bobHeight + 1e-6f);
  EXPECT_GT(highest, 0.99f * field->bobHeight);
  EXPECT_TRUE(apart);

  // Eaten and spawned again: from the start, at rest.
  a->MoveAndDisappear(b->transform());
  Frames(60);
  const vec3 again(0.0f, 0.0f, -10.0f);
  field->SpawnFood(1.0f, again, false);
  ASSERT_EQ(LyingAt(again), a);
  EXPECT_EQ(field->bobs().elapsed(a->bob), 0.0);
  EXPECT_EQ(Height(*a), 0.0f);
  Frames(1);
  EXPECT_NEAR(Height(*a), Expected(*a), 1e-6f);
}

// A run that nothing draws skips the bob (it moves only the picture); a draw
// hook, as a window or a headless run taking pictures sets, brings it back.
TEST_F(PelletBobsTest, ARunThatNothingDrawsLeavesThePicturesAtRest) {
  Food* a = Spawn({-10.0f, 0.0f, 0.0f});
  ASSERT_NE(a, nullptr);
  scene.SetNeverDrawn(true);
  Frames(30);
  EXPECT_EQ(Height(*a), 0.0f);
  EXPECT_EQ(field->bobs().elapsed(a->bob), 0.0);
  scene.SetDrawHook([] {});
  Frames(30);
  EXPECT_GT(Height(*a), 0.0f);
  EXPECT_NEAR(Height(*a), Expected(*a), 1e-5f);
}

TEST_F(PelletBobsTest, AnInactivePelletWaitsAndStartsOverOnItsReturn) {
  Food* a = Spawn({-10.0f, 0.0f, 0.0f});
  ASSERT_NE(a, nullptr);
  Frames(20);
  a->gameObject().SetActive(false);
  const double paused = field->bobs().elapsed(a->bob);
  Frames(20);
  EXPECT_EQ(field->bobs().elapsed(a->bob), paused);
  a->gameObject().SetActive(true);
  Frames(1);
  EXPECT_NEAR(field->bobs().elapsed(a->bob), 1.0 / 60, 1e-9);
}

TEST_F(PelletBobsTest, ADestroyedPelletTakesItsBobAlongAndTheOthersKeepTheirs) {
  Food* a = Spawn({-10.0f, 0.0f, 0.0f});
  Food* b = Spawn({10.0f, 0.0f, 0.0f});
  Food* c = Spawn({0.0f, 0.0f, 10.0f});
  ASSERT_TRUE(a && b && c);
  delays.push_back(0.6180339887498949 * field->bobDuration);
  delays.push_back(std::fmod(2.0 * 0.6180339887498949, 1.0) * field->bobDuration);
  Frames(30);
  const uint32_t cWas = c->bob;
  const double cDelay = delays.at(cWas);
  scene.Destroy(&a->gameObject());
  Frames(1);
  EXPECT_EQ(field->bobs().size(), 2u);
  EXPECT_EQ(c->bob, 0u);  // the last one took the gone one's place
  delays[0] = cDelay;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    ASSERT_NEAR(Height(*c), Expected(*c), 1e-5f);
  }
}

}  // namespace
}  // namespace zk::test
