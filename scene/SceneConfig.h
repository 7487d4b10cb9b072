#pragma once
// The editor-set values the scene is built from, read from the scene data in
// one pass before anything else starts, so that a bad value stops the program
// before the game has touched the player's saved data.
#include <array>
#include <filesystem>

#include "engine/data/SceneData.h"
#include "scene/customization/AppearanceConfig.h"
#include "scene/ArenaConfig.h"
#include "scene/controls/ControlObjects.h"
#include "scene/duel/DuelConfig.h"
#include "scene/devtools/DevToolsConfig.h"
#include "scene/food/FoodConfig.h"
#include "scene/menus/MenuConfig.h"
#include "scene/rivals/PopulationConfig.h"
#include "scene/progression/ProgressionConfig.h"
#include "scene/menus/SettingsConfig.h"
#include "scene/snakes/SnakeConfig.h"

namespace zk {

struct SceneConfig {
  int targetFrameRate = 60;  // 0: as fast as the machine goes
  float physicsCellSize = 2.0f;
  std::array<float, 3> backgroundColor{};  // the arena's clear colour, RGB in [0, 1]
  ArenaConfig arena;
  SnakeConfig snake;
  FoodConfig food;
  AppearanceConfig appearance;
  PopulationConfig population;
  ProgressionConfig progression;
  ControlsConfig controls;
  MenuConfig menu;
  SettingsConfig settings;
  DuelConfig duel;
  DevToolsConfig devtools;
};

// Throws SceneDataError for a missing or out-of-range value.
SceneConfig ReadSceneConfig(const SceneData& data);

// data/scene.json of the source tree the program was built from.
std::filesystem::path DefaultSceneDataPath();

}  // namespace zk
