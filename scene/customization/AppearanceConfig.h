#pragma once
// The skins: the colour templates rivals draw from, the characters the player
// wears, and the mask catalogue's hats.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/data/SceneData.h"

namespace zk {

struct ColorTemplateConfig {
  std::string name;
  bool SimpleColors = false;
  bool SpriteChange = false;
  std::vector<Color> colors;
  std::vector<std::string> sprites;  // picture names
};

struct AppearanceConfig {
  // Every template found in the scene is a rival's choice, except the last one.
  std::vector<ColorTemplateConfig> colorTemplates;
  // PlayerSelection.SnakeTemplates; kept out of the rivals' sight.
  std::vector<ColorTemplateConfig> characters;
  int hatCount = 2;  // the last entries of the mask catalogue that are hats
};

// Reads "colorTemplates", "characters" and "masks"; throws SceneDataError.
AppearanceConfig ReadAppearanceConfig(const SceneData& data);

}  // namespace zk
