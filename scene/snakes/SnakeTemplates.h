#pragma once
// The snakes' templates: the rival snake (every rival is a copy of it), the
// player's snake (one object of the scene, built the same way) and the body
// piece that the factory copies for every snake.
#include "engine/scene/Prefab.h"
#include "scene/SceneConfig.h"

namespace zk {

class Scene;
class SceneObject;

// Active, so that a copy's creation and first activation happen in the copy call.
Prefab MakeSnakeTemplate(const SceneConfig& config);
Prefab MakePieceTemplate(const SnakeConfig& config);
// The player's snake, inactive until a match; its start places are the
// children of a separate "PlayerSpawnPoints" object, so that moving the snake
// onto one of them never moves them.
SceneObject* BuildPlayerSnake(Scene& scene, const SceneConfig& config);

}  // namespace zk
