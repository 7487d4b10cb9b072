#pragma once
// The statistics store and its panel, the achievement manager, the praise
// texts of kills and the gameplay marker, wired to the game controller.
#include "scene/SceneConfig.h"

namespace zk {

class GameManager;
class Scene;

void BuildProgressionObjects(Scene& scene, const SceneConfig& config, GameManager& game);

}  // namespace zk
