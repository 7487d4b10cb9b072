#include "scene/ArenaConfig.h"

#include <spdlog/fmt/fmt.h>

#include "engine/core/Log.h"
#include "game/snakes/SnakeManager.h"
#include "scene/ConfigReads.h"

namespace zk {
namespace {

constexpr float kMinArenaRadius = 10.0f;
constexpr float kMaxArenaRadius = 10000.0f;
// Only the outer range of the read: 36 to 500 pass it but are refused by the spare limit of 35
// further down.
constexpr int kMaxSnakes = 500;
constexpr float kMaxCameraHeight = 10000.0f;
constexpr float kMaxOrthographicSize = 10000.0f;

}  // namespace

ArenaConfig ReadArenaConfig(const SceneData& data) {
  ArenaConfig c;
  const SceneData arena = data.Child("arena");
  c.spawnCircleLenght = arena.GetFloat("spawnCircleLenght", kMinArenaRadius, kMaxArenaRadius);
  c.playerCircleOffset = arena.GetFloat("playerCircleOffset", 0.0f, kMaxArenaRadius);
  // A start in sight of the rim sends a new snake straight out of the arena.
  c.spawnRimMargin = arena.Has("spawnRimMargin") ? arena.GetFloat("spawnRimMargin", 0.0f, kMaxArenaRadius) : 0.0f;
  // A margin left as it was when the arena shrank must not squeeze every start into the centre.
  if (c.spawnRimMargin > 0.5f * c.spawnCircleLenght) {
    Log::Warning("Scene data: arena.spawnRimMargin {} is more than half the arena's radius {}; using {}",
                 c.spawnRimMargin, c.spawnCircleLenght, 0.5f * c.spawnCircleLenght);
    c.spawnRimMargin = 0.5f * c.spawnCircleLenght;
  }
  const float startRadius = c.spawnCircleLenght - c.spawnRimMargin;
  const size_t points = arena.Node("playerSpawnPoints").is_array() ? arena.Node("playerSpawnPoints").size() : 0;
  if (points == 0) FailField(arena, "playerSpawnPoints", "a list of at least 1 point [x, y, z]");
  for (size_t i = 0; i < points; ++i) {
    const std::string path = fmt::format("playerSpawnPoints[{}]", i);
    const vec3 p = ReadVec3(arena, path, -kMaxArenaRadius, kMaxArenaRadius);
    // A start outside the arena would turn the player's head back at once.
    if (glm::length(vec3(p.x, 0.0f, p.z)) > c.spawnCircleLenght) {
      FailField(arena, path, fmt::format("a point inside the arena (within {} of the centre)", c.spawnCircleLenght));
    }
    const float r = glm::length(vec3(p.x, 0.0f, p.z));
    vec3 start = p;
    if (r > startRadius) {
      start = vec3(p.x * startRadius / r, p.y, p.z * startRadius / r);
      Log::Warning("Scene data: arena.{} lies within {} of the rim; moved in to ({}, {}, {})", path, c.spawnRimMargin,
                   start.x, start.y, start.z);
    }
    c.playerSpawnPoints.push_back(start);
  }
  c.totalSnakes = data.GetInt("snakeManager.totalSnakes", 0, kMaxSnakes);
  // The factory forgets spares beyond its limit, so the start-up would wait for them for ever.
  if (c.totalSnakes > static_cast<int>(SnakeManager::kMaxSpareSnakes)) {
    FailField(data, "snakeManager.totalSnakes",
              fmt::format("at most {} rival copies (the snake factory keeps no more spares)",
                          SnakeManager::kMaxSpareSnakes));
  }

  const SceneData camera = data.Child("camera");
  c.cameraHeight = camera.GetFloat("height", 0.1f, kMaxCameraHeight);
  c.orthographicSize = camera.GetFloat("orthographicSize", 0.1f, kMaxOrthographicSize);
  c.cameraEuler = ReadVec3(camera, "eulerAngles", -360.0f, 360.0f);
  return c;
}

}  // namespace zk
