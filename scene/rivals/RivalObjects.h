#pragma once
// The population spawner with its editor-set values and the open arena's
// scoreboard rows: a name and a points label per row, under the board screen.
#include "scene/SceneConfig.h"

namespace zk {

class Population;
class Scene;
class SceneObject;

// `board` is the scoreboard screen (may be null: no rows then).
Population* BuildPopulation(Scene& scene, const SceneConfig& config, SceneObject* board);

}  // namespace zk
