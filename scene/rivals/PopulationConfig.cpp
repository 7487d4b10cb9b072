/*
 * Reads the population settings from the scene data, giving each number its own lowest and highest
 * accepted value.
 */
#include "scene/rivals/PopulationConfig.h"

namespace zk {
namespace {

// The factory never holds more copies than this; more listed snakes could not spawn.
constexpr int kMaxClassCount = 500;
// One above kMaxClassCount, because the player's snake counts towards MaxPopulation too.
constexpr int kMaxPopulation = 501;
constexpr float kMaxDistance = 10000.0f;
constexpr int kMaxScoreboardRows = 50;

}  // namespace

// Every field is assigned from the data, so the struct's in-class defaults are not what a
// successful read returns.
PopulationConfig ReadPopulationConfig(const SceneData& data) {
  const SceneData p = data.Child("population");
  PopulationConfig c;
  c.superbig = p.GetInt("superbig", 0, kMaxClassCount);
  c.reallybig = p.GetInt("reallybig", 0, kMaxClassCount);
  c.big = p.GetInt("big", 0, kMaxClassCount);
  c.medium = p.GetInt("medium", 0, kMaxClassCount);
  c.small = p.GetInt("small", 0, kMaxClassCount);
  c.MaxPopulation = p.GetInt("MaxPopulation", 0, kMaxPopulation);
  c.noMaskPercent = p.GetFloat("noMaskPercent", 0.0f, 100.0f);
  c.minimalSpawnDistanceToPlayer = p.GetFloat("minimalSpawnDistanceToPlayer", 0.0f, kMaxDistance);
  c.scoreboardRows = p.GetInt("scoreboardRows", 0, kMaxScoreboardRows);
  return c;
}

}  // namespace zk
