/*
 * Creates the population spawner, copies the config's values into it and gives it the scoreboard
 * labels it writes to.
 */
#include "scene/rivals/RivalObjects.h"

#include <fmt/format.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/rivals/Population.h"

namespace zk {

// The object is inactive while it is being filled and goes on last, so the spawner does not start
// with its default values.
Population* BuildPopulation(Scene& scene, const SceneConfig& config, SceneObject* board) {
  SceneObject* object = scene.CreateObject("Population", nullptr, false);
  auto* population = object->AddComponent<Population>();
  const PopulationConfig& c = config.population;
  population->spawnCircleLenght = config.arena.spawnCircleLenght;
  population->spawnRimMargin = config.arena.spawnRimMargin;
  population->superbig = c.superbig;
  population->reallybig = c.reallybig;
  population->big = c.big;
  population->medium = c.medium;
  population->small = c.small;
  population->MaxPopulation = c.MaxPopulation;
  population->noMaskPercent = c.noMaskPercent;
  population->minimalSpawnDistanceToPlayer = c.minimalSpawnDistanceToPlayer;
  if (board) {
    // Both lists grow by one per row, so the same index means the same row: "Row 1" holds
    // nameText[0] and scoreText[0].
    for (int r = 0; r < c.scoreboardRows; ++r) {
      SceneObject* row = scene.CreateObject(fmt::format("Row {}", r + 1), board);
      population->nameText.emplace_back(scene.CreateObject("Name", row)->AddComponent<Text>());
      population->scoreText.emplace_back(scene.CreateObject("Score", row)->AddComponent<Text>());
    }
  }
  object->SetActive(true);
  return population;
}

}  // namespace zk
