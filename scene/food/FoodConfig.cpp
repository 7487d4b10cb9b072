/*
 * Turns the "food" group of the scene data into a FoodConfig, passing each number's bounds along
 * with its key. The nested "pellet" and "bob" groups are read through their own child views.
 */
#include "scene/food/FoodConfig.h"

namespace zk {
namespace {

constexpr int kMaxFoodQuantity = 20000;
constexpr float kMaxFoodSize = 100.0f;
constexpr float kMaxColliderRadius = 10.0f;
constexpr float kMaxBobHeight = 10.0f;
constexpr float kMinBobDuration = 0.05f;
constexpr float kMaxBobDuration = 60.0f;

}  // namespace

FoodConfig ReadFoodConfig(const SceneData& data) {
  const SceneData f = data.Child("food");
  FoodConfig c;
  c.foodQuantity = f.GetInt("foodQuantity", 0, kMaxFoodQuantity);
  // Read before the maximum, which takes it as its lower bound: with 2.0 here, the maximum's range
  // is 2.0 to 100.
  c.staticFoodMinSize = f.GetFloat("staticFoodMinSize", 0.0f, kMaxFoodSize);
  // The fill draws sizes from [min, max]: the largest must not be below the smallest.
  c.staticFoodMaxSize = f.GetFloat("staticFoodMaxSize", c.staticFoodMinSize, kMaxFoodSize);
  c.maxLyingFood = f.GetInt("maxLyingFood", 0, kMaxFoodQuantity);
  // Before scaling: 0.06 on a pellet of size 2.0 is scaled by 3, giving 0.18.
  c.colliderRadius = f.GetFloat("colliderRadius", 0.001f, kMaxColliderRadius);
  const SceneData pellet = f.Child("pellet");
  c.pellet.size = pellet.GetFloat("size", kMinSpriteSize, kMaxSpriteSize);
  c.pellet.sortingOrder = pellet.GetInt("sortingOrder", kMinSortingOrder, kMaxSortingOrder);
  c.looks = ReadSpriteNames(pellet, "looks", 1);
  // front() is undefined on an empty vector, so this relies on at least one name being read above.
  c.pellet.sprite = c.looks.front();
  c.shadow = ReadSpriteLook(f, "shadow");
  const SceneData bob = f.Child("bob");
  c.bobHeight = bob.GetFloat("height", 0.0f, kMaxBobHeight);
  c.bobDuration = bob.GetFloat("duration", kMinBobDuration, kMaxBobDuration);
  return c;
}

}  // namespace zk
