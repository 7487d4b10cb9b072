#pragma once
// The round arena, where the player's snake may start, how many rival copies
// the factory makes, and the camera that looks down on it all.
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/data/SceneData.h"

namespace zk {

struct ArenaConfig {
  float spawnCircleLenght = 120.0f;  // the arena's radius around the origin
  float playerCircleOffset = 0.0f;   // how far past the rim the player's head may go
  float spawnRimMargin = 0.0f;       // snakes start at least this far inside the rim
  std::vector<vec3> playerSpawnPoints;
  int totalSnakes = 35;              // rival copies the factory makes
  float cameraHeight = 50.0f;
  float orthographicSize = 30.0f;
  vec3 cameraEuler{90.0f, 0.0f, 0.0f};
};

// Reads "arena", "snakeManager" and the camera's pose; throws SceneDataError.
ArenaConfig ReadArenaConfig(const SceneData& data);

}  // namespace zk
