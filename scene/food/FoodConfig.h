#pragma once
// The food field and its pellet template.
#include <string>
#include <vector>

#include "scene/ConfigReads.h"

namespace zk {

struct FoodConfig {
  int foodQuantity = 600;  // pellets of the first fill
  float staticFoodMinSize = 2.0f;
  float staticFoodMaxSize = 3.5f;
  // Most pellets lying at once (never below a fill): dead rivals' bodies
  // would otherwise pile up behind the menu for as long as it shows. 0: no bound.
  int maxLyingFood = 2400;
  // Sizes below are before the pellet's scale (its size + 1).
  float colliderRadius = 0.06f;
  SpriteLook pellet{"pellet_0", 0.16f, -5};  // the look's size and order; the picture comes from `looks`
  std::vector<std::string> looks{"pellet_0"};  // FoodSprites
  SpriteLook shadow{"pellet_shadow", 0.12f, -6};  // stays on the floor while the pellet bobs above it
  float bobHeight = 0.04f;               // how far the pellet rises (towards the top of the screen)
  float bobDuration = 0.8f;              // seconds each way
};

// Reads the "food" group; throws SceneDataError.
FoodConfig ReadFoodConfig(const SceneData& data);

}  // namespace zk
