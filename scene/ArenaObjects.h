#pragma once
// The objects of the arena scene: the camera, the game's managers with their
// templates, the skins, the mask catalogue, the screens and the player's snake.
#include "scene/SceneConfig.h"

namespace zk {

class Scene;

void BuildArenaObjects(Scene& scene, const SceneConfig& config);

}  // namespace zk
