// The shipped arena left running behind the menu: rivals die and leave their
// bodies as food, and nobody refills the field there. It must hold no more
// than its floor's bound, and its objects and colliders must level off.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/food/FoodManager.h"
#include "scene/SceneBuilder.h"
#include "tests/scene/ThroughLoading.h"

namespace zk {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(ArenaBehindTheMenuTest, FoodObjectsAndCollidersStayBoundedForMinutes) {
  Log::SetStderr(false);
  SceneConfig config = ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()));
  // A bound a little above the fill, so that it is reached within the first minute.
  const int kBound = config.food.foodQuantity + 400;
  config.food.maxLyingFood = kBound;
  Scene scene(5);
  Write(scene.prefs(), Keys::Tutorial, 1);
  Write(scene.prefs(), Keys::GDPR_Window, 1);
  RegisterScenes(scene, config);
  StartScenes(scene);
  ASSERT_TRUE(test::TickThroughLoading(scene, kFrame));

  struct Peak {
    size_t objects = 0, colliders = 0, lying = 0;
  };
  // Pools keep their largest size: the rivals take two minutes or so to grow to theirs.
  Peak settled;  // from 120 to 150 s: the floor full, the rivals grown
  Peak late;     // from 210 to 240 s
  size_t mostLying = 0;
  for (int frame = 1; frame <= 240 * 60; ++frame) {
    scene.Tick(kFrame);
    if (frame % 30 != 0) continue;
    const FoodManager* field = FoodManager::instance.get();
    ASSERT_NE(field, nullptr);
    ASSERT_FALSE(GameManager::instance->isPlayerActive) << "no match was started";
    const size_t lying = field->lyingCount();
    ASSERT_EQ(field->placedCount(), lying) << "at " << frame / 60 << " s";
    mostLying = std::max(mostLying, lying);
    const double t = frame * kFrame;
    Peak* window = t >= 120.0 && t <= 150.0 ? &settled : t >= 210.0 ? &late : nullptr;
    if (!window) continue;
    window->objects = std::max(window->objects, scene.objectCount());
    window->colliders = std::max(window->colliders, scene.physics().colliderCount());
    window->lying = std::max(window->lying, lying);
  }
  Log::SetStderr(true);
  EXPECT_LE(mostLying, static_cast<size_t>(kBound));
  EXPECT_GT(settled.lying, static_cast<size_t>(kBound) * 9 / 10) << "the bound was reached: dead rivals left food";
  // The rivals' bodies still come and go: a margin for them, none for a field growing by the minute.
  EXPECT_LE(late.objects, settled.objects + settled.objects / 20);
  EXPECT_LE(late.colliders, settled.colliders + settled.colliders / 4);
}

}  // namespace
}  // namespace zk
