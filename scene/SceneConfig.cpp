/*
 * Turns the scene data into one SceneConfig, section by section, with limits on the values read
 * here. A read that throws ends the whole pass, so the caller gets a complete config or none.
 */
#include "scene/SceneConfig.h"

#include <algorithm>
#include <vector>

namespace zk {
namespace {

constexpr int kMaxFrameRate = 1000;
// Below a tenth of a unit the trigger grid would hold millions of cells.
constexpr float kMinCellSize = 0.1f;
constexpr float kMaxCellSize = 1000.0f;

}  // namespace

SceneConfig ReadSceneConfig(const SceneData& data) {
  SceneConfig config;
  config.targetFrameRate = data.GetInt("app.targetFrameRate", 0, kMaxFrameRate);
  config.physicsCellSize = data.GetFloat("physics.cellSize", kMinCellSize, kMaxCellSize);
  std::vector<float> color = data.GetFloats("camera.backgroundColor", 0.0f, 1.0f, 3);
  // The target array holds exactly three floats; the count of 3 asked for above keeps this copy
  // inside it.
  std::copy(color.begin(), color.end(), config.backgroundColor.begin());
  config.arena = ReadArenaConfig(data);
  config.snake = ReadSnakeConfig(data);
  config.food = ReadFoodConfig(data);
  config.appearance = ReadAppearanceConfig(data);
  config.population = ReadPopulationConfig(data);
  // Takes the appearance section as input, so that one has to be read first.
  config.progression = ReadProgressionConfig(data, config.appearance);
  config.controls = ReadControlsConfig(data);
  config.menu = ReadMenuConfig(data);
  config.settings = ReadSettingsConfig(data);
  config.duel = ReadDuelConfig(data);
  config.devtools = ReadDevToolsConfig(data);
  return config;
}

// The directory is fixed when the program is compiled, not looked up at run time.
std::filesystem::path DefaultSceneDataPath() { return std::filesystem::path(ZEMBRAK_DATA_DIR) / "scene.json"; }

}  // namespace zk
