#pragma once
// The population spawner's editor-set values: how many rivals of each size
// class start a population, the bound on listed snakes, the no-mask share,
// the distance kept from the player and the rows of the scoreboard.
#include "engine/data/SceneData.h"

namespace zk {

struct PopulationConfig {
  int superbig = 1;
  int reallybig = 1;
  int big = 2;
  int medium = 4;
  int small = 7;
  int MaxPopulation = 20;  // the player's snake counts too
  float noMaskPercent = 30.0f;
  float minimalSpawnDistanceToPlayer = 60.0f;
  int scoreboardRows = 5;
};

// Reads the "population" group; throws SceneDataError.
PopulationConfig ReadPopulationConfig(const SceneData& data);

}  // namespace zk
