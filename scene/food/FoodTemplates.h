#pragma once
// The pellet template the food field copies.
#include "engine/scene/Prefab.h"
#include "scene/food/FoodConfig.h"

namespace zk {

// Root: Food, its trigger and the shadow's picture, tagged "Food". First
// child: the pellet's own picture, which the food field bobs above the shadow.
Prefab MakeFoodTemplate(const FoodConfig& config);

}  // namespace zk
