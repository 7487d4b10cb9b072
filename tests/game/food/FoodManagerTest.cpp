#include "game/food/FoodManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/game/food/FoodFixture.h"

namespace zk::test {
namespace {

struct FoodManagerTest : FoodFixture {
  SceneObject* head = nullptr;
  void SetUp() override {
    FoodFixture::SetUp();
    head = scene.CreateObject("Head");
    // The head has no collider and sits beyond the spawn ranges used here (80 and 120), so pellets
    // start flying when a test says so and not by contact.
    head->transform().SetPosition(vec3(0.0f, 0.0f, 200.0f));
  }
  // Distance from the arena's centre in the ground plane; height is ignored.
  float Distance(const Food& food) const {
    const vec3 p = food.transform().position();
    return std::sqrt(p.x * p.x + p.z * p.z);
  }
};

TEST_F(FoodManagerTest, SparesAreReusedFirstInFirstOut) {
  std::vector<Food*> pellets;
  for (int i = 0; i < 10; ++i) {
    const vec3 spot(5.0f * static_cast<float>(i), 0.0f, -30.0f);
    field->SpawnFood(2.0f, spot, false);
    pellets.push_back(LyingAt(spot));
    ASSERT_NE(pellets.back(), nullptr);
  }
  // Eaten one after another: each one's replacement may take a spare.
  std::vector<Ref<Food>> recycled;
  // 25 frames are about 0.42 s, longer than the 0.3 s flight, so each pellet has become a spare
  // before the next one is eaten.
  for (Food* food : pellets) {
    food->MoveAndDisappear(head->transform());
    Frames(25);
    ASSERT_FALSE(field->foodDiedList.empty());
    ASSERT_EQ(field->foodDiedList[field->foodDiedList.size() - 1], food);  // appended at the end
    recycled.push_back(food);
  }
  // Replacements took the oldest spares, so what is left is the newest run, oldest first.
  const size_t left = field->foodDiedList.size();
  // With fewer than two spares left there would be no order to check.
  ASSERT_GE(left, 2u);
  // Spares leave at the front and join at the back, so the survivors are the tail of recycled.
  // With 10 eaten and 4 left, first is 6 and foodDiedList[0] must be recycled[6].
  const size_t first = recycled.size() - left;
  for (size_t j = 0; j < left; ++j) EXPECT_EQ(field->foodDiedList[j], recycled[first + j].get()) << j;

  for (size_t j = 0; j < left; ++j) {
    const vec3 spot(5.0f * static_cast<float>(j), 0.0f, 30.0f);
    // Each call must take the oldest remaining spare, so after as many calls as there were spares
    // the list is empty.
    field->SpawnFood(1.0f, spot, false);
    EXPECT_EQ(LyingAt(spot), recycled[first + j].get()) << j;
  }
  EXPECT_EQ(field->spareCount(), 0u);
  const size_t before = field->totalCount();
  field->SpawnFood(1.0f, vec3(0.0f, 0.0f, 40.0f), false);  // no spare left: a new pellet
  EXPECT_EQ(field->totalCount(), before + 1);
}

TEST_F(FoodManagerTest, AFillMakesExactlyFoodQuantityInOneFrame) {
  struct Case {
    const char* name;
    int quantity;
  };
  const Case cases[] = {{"after a match", 600}, {"an empty arena", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An arena with lying, flying and spare pellets.
    Fill(40);
    std::vector<Food*> lying = Lying();
    // The first ten land within the 25 frames and become spares; the five started afterwards are
    // still in the air when Initialize is called.
    for (size_t i = 0; i < 10; ++i) lying[i]->MoveAndDisappear(head->transform());
    Frames(25);
    for (size_t i = 10; i < 15; ++i) lying[i]->MoveAndDisappear(head->transform());
    ASSERT_GT(field->spareCount(), 0u);

    field->foodQuantity = c.quantity;
    field->Initialize();
    // The last lying pellet was never eaten, so it stays in the field until the fill destroys it.
    // The Ref then turns false and stops the loop on exactly that frame; the limit of 40 keeps a
    // failure from looping forever.
    const Ref<Food> old = lying.back();
    int frames = 0;
    while (old && frames < 40) {
      scene.Tick(1.0 / 60);
      ++frames;
    }
    ASSERT_FALSE(old);
    // The frame that cleared the old field holds the whole new one.
    EXPECT_EQ(field->totalCount(), static_cast<size_t>(c.quantity));
    EXPECT_EQ(field->lyingCount(), static_cast<size_t>(c.quantity));
    EXPECT_EQ(field->spareCount(), 0u);
    // Counts real child objects, so an old pellet dropped from the manager's lists but still
    // attached would show up here.
    EXPECT_EQ(fieldObject->childCount(), static_cast<size_t>(c.quantity));
  }
}

TEST_F(FoodManagerTest, AFillDestroysPelletsStillFlyingIntoAHead) {
  // In a duel every flight ends in a replacement, so one ending late would show.
  game->isDuelModeOn = true;
  Fill(0);
  // The quantity asked for was 0; the duel count of 60 overrides it.
  ASSERT_EQ(field->lyingCount(), 60u);
  field->Initialize();
  std::vector<Ref<Food>> eaten;
  // Starts one more flight per frame until the first eaten pellet is destroyed. The wait is about
  // 30 frames and a flight about 18, so by then the early pellets have landed and the later ones
  // are spread over the whole flight.
  for (int i = 0; i < 40 && (eaten.empty() || eaten.front()); ++i) {
    Food* food = Lying().front();
    food->MoveAndDisappear(head->transform());
    eaten.push_back(food);
    scene.Tick(1.0 / 60);
  }
  ASSERT_GT(eaten.size(), 20u);  // flights in every stage, one ending in the fill's own frame
  for (const Ref<Food>& food : eaten) EXPECT_FALSE(food);
  EXPECT_EQ(field->foodDiedList.size(), 0u);
  EXPECT_EQ(field->totalCount(), 60u);
  // Half a second outlasts any flight. One that survived the fill would end in this time and add a
  // replacement, giving 61.
  Frames(30);
  EXPECT_EQ(field->totalCount(), 60u);
  EXPECT_EQ(field->lyingCount(), 60u);
}

TEST_F(FoodManagerTest, OpenArenaPlacementCrowdsTowardsTheRimAndStaysInside) {
  // Set before the fill, which takes its spawn range from the population spawner.
  population->spawnCircleLenght = 80.0f;
  Fill(4000);
  EXPECT_EQ(field->spawnRange, 80.0f);
  const std::vector<Food*> lying = Lying();
  ASSERT_EQ(lying.size(), 4000u);
  int inner = 0;
  float farthest = 0.0f;
  for (const Food* food : lying) {
    const float d = Distance(*food);
    // The small relative margin allows for float rounding at the rim.
    ASSERT_LE(d, 80.0f * (1.0f + 1e-5f));
    ASSERT_EQ(food->transform().position().y, 0.0f);
    ASSERT_GE(food->foodValue, 2.0f);
    ASSERT_LE(food->foodValue, 3.5f);
    farthest = std::max(farthest, d);
    // An even spread over the disc would put a quarter of the pellets, about 1000, within half the
    // radius; the crowded one puts about 536 there.
    inner += d <= 40.0f ? 1 : 0;
  }
  // 1 - sqrt(3/4) = 13.4 % within half the radius; sd 0.54 % at this count, tolerance about four sd.
  EXPECT_NEAR(inner / 4000.0, 0.134, 0.02);
  // By the same law sqrt(1 - (79/80)^2), about 16 %, lie beyond 79, so an empty rim would mean a
  // wrong radius.
  EXPECT_GT(farthest, 79.0f);
}

TEST_F(FoodManagerTest, DuelPlacementFillsTheVisibleRectangle) {
  struct Case {
    const char* name;
    bool flagAtInitialize;
    bool flagAtFill;
    bool inRectangle;
  };
  const Case cases[] = {
      {"duel", true, true, true},
      // The count follows the flag read after the wait, the placement the copy taken at Initialize.
      {"flag set during the wait", false, true, false},
  };
  const float halfW = camera->orthographicSize * camera->aspect();
  const float halfH = camera->orthographicSize;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->isDuelModeOn = c.flagAtInitialize;
    field->foodQuantity = 600;
    field->Initialize();
    // Changed after Initialize but before any tick, so the fill sees the new flag once its wait is
    // over.
    game->isDuelModeOn = c.flagAtFill;
    Frames(35);
    // The fill overwrites the 600 asked for with the duel's count.
    EXPECT_EQ(field->foodQuantity, 60);
    const std::vector<Food*> lying = Lying();
    ASSERT_EQ(lying.size(), 60u);
    float maxX = 0.0f, maxZ = 0.0f;
    bool outside = false;
    for (const Food* food : lying) {
      const vec3 p = food->transform().position();
      const vec3 screen = camera->WorldToScreenPoint(p);
      const bool inside = screen.x >= -1e-3f && screen.x <= camera->screenSize.x + 1e-3f && screen.y >= -1e-3f &&
                          screen.y <= camera->screenSize.y + 1e-3f;
      outside = outside || !inside;
      if (c.inRectangle) {
        ASSERT_TRUE(inside) << p.x << ", " << p.z;
      }
      maxX = std::max(maxX, std::abs(p.x));
      maxZ = std::max(maxZ, std::abs(p.z));
    }
    if (c.inRectangle) {
      EXPECT_GT(maxX, 0.8f * halfW);  // spread over the whole view, not a corner
      EXPECT_GT(maxZ, 0.8f * halfH);
    } else {
      // One pellet out of view is enough: the round arena's range is far larger than the visible
      // half height of 30.
      EXPECT_TRUE(outside);
    }
  }
}

TEST_F(FoodManagerTest, MissingCollaboratorsAndTamperedValuesAreLoggedAndSkipped) {
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    size_t pellets;
    float maxDistance;
  };
  // Every ordered comparison with NaN is false, so a plain range check can let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"duel without a main camera",
       [&] {
         game->isDuelModeOn = true;
         // An inactive camera is not found as the main one. The count stays at 60 because the duel
         // flag still holds, while placement falls back to the round arena.
         camera->gameObject().SetActive(false);
       },
       60, 120.0f},
      {"no population spawner", [&] { scene.Destroy(&population->gameObject()); }, 30, 120.0f},
      {"no game controller", [&] { scene.Destroy(&game->gameObject()); }, 30, 120.0f},
      {"negative quantity", [&] { field->foodQuantity = -5; }, 0, 0.0f},
      {"sizes not numbers",
       [&] {
         field->staticFoodMinSize = nan;
         field->staticFoodMaxSize = 1e9f;
       },
       30, 120.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(30);  // a sound fill first: spawn range 120
    ASSERT_EQ(field->spawnRange, 120.0f);
    // Cleared after the sound fill, so the warnings counted below come from the broken one.
    Log::ClearRecent();
    // Has to come before breakIt, since one case replaces this quantity with -5.
    field->foodQuantity = 30;
    c.breakIt();
    scene.Tick(1.0 / 60);  // destruction lands
    field->Initialize();
    Frames(35);
    EXPECT_GE(Log::Count(LogLevel::Warning), 1u);
    EXPECT_EQ(field->totalCount(), c.pellets);
    for (const Food* food : Lying()) {
      EXPECT_LE(Distance(*food), c.maxDistance * (1.0f + 1e-5f));
      // These are the regular size limits; the case with unusable sizes must end up within them
      // too.
      EXPECT_GE(food->foodValue, 2.0f);
      EXPECT_LE(food->foodValue, 3.5f);
    }
    // Mend the scene for the next case.
    game = GameManager::instance ? GameManager::instance.get()
                                 : scene.CreateObject("GameManager")->AddComponent<GameManager>();
    population = Population::instance ? Population::instance.get()
                                      : scene.CreateObject("Population")->AddComponent<Population>();
    // Left on, the flag would make the next case's fill produce 60 pellets instead of 30.
    game->isDuelModeOn = false;
    camera->gameObject().SetActive(true);
    field->staticFoodMinSize = 2.0f;
    field->staticFoodMaxSize = 3.5f;
  }
}

// Rivals dying behind the menu would pile their bodies up for as long as it
// shows: the floor keeps at most maxLyingFood, and each pellet beyond it is
// the one lying longest, put down anew.
TEST_F(FoodManagerTest, AFullFloorPutsDownItsLongestLyingPelletAgain) {
  field->maxLyingFood = 12;
  Fill(10);
  ASSERT_EQ(field->LyingBound(), 12u);
  const auto longestLying = [&] {
    std::vector<Food*> lying = Lying();
    return *std::min_element(lying.begin(), lying.end(),
                             [](const Food* a, const Food* b) { return a->placement < b->placement; });
  };
  const auto flying = [&] {
    size_t n = 0;
    for (const Ref<Food>& food : field->allFood()) n += food && food->isFlying();
    return n;
  };
  // Eaten pellets, drops and replacements in a mix, long enough for the order to be squeezed many times.
  size_t putDownAgain = 0;
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    // First more eaten than dropped (the floor below its bound, the order full of eaten ones), then fewer.
    for (int eat = 0; eat < (i < 150 ? 2 : i % 3 == 0); ++eat) {
      std::vector<Food*> lying = Lying();
      if (!lying.empty()) lying[static_cast<size_t>(i + eat) % lying.size()]->MoveAndDisappear(head->transform());
    }
    const vec3 spot(0.25f * static_cast<float>(i % 200), 0.0f, i < 200 ? -60.0f : -70.0f);
    Food* expected = field->placedCount() >= 12 ? longestLying() : nullptr;
    const size_t made = field->totalCount();
    field->SpawnFood(5.0f, spot, false);
    Food* put = LyingAt(spot);
    ASSERT_NE(put, nullptr);
    if (expected) {
      ASSERT_EQ(put, expected);
      EXPECT_EQ(field->totalCount(), made);
      ++putDownAgain;
    }
    EXPECT_EQ(put->foodValue, 5.0f);
    EXPECT_EQ(put->transform().localScale(), vec3(6.0f));
    Frames(1 + i % 25);
    ASSERT_EQ(field->placedCount(), field->lyingCount());
    ASSERT_LE(field->lyingCount(), 12u);
    ASSERT_LE(field->totalCount(), 12u + flying() + field->spareCount());
  }
  EXPECT_GT(putDownAgain, 60u);
  EXPECT_LE(field->totalCount(), 30u) << "spares and flights on top of the floor's 12, no more";

  // A pellet destroyed from outside leaves the count too.
  scene.Destroy(&Lying().front()->gameObject());
  Frames(1);
  EXPECT_EQ(field->placedCount(), field->lyingCount());

  struct Case {
    const char* name;
    int bound;
    int fill;
    size_t lyingAfterTenDrops;
  };
  for (const Case& c : {Case{"never below the fill", 5, 20, 20}, Case{"no bound", 0, 20, 30}}) {
    SCOPED_TRACE(c.name);
    field->maxLyingFood = c.bound;
    Fill(c.fill);
    for (int i = 0; i < 10; ++i) field->SpawnFood(5.0f, vec3(static_cast<float>(i), 0.0f, 80.0f), false);
    EXPECT_EQ(field->lyingCount(), c.lyingAfterTenDrops);
    EXPECT_EQ(field->placedCount(), c.lyingAfterTenDrops);
  }
}

}  // namespace
}  // namespace zk::test
