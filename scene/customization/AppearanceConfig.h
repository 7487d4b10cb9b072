#pragma once
// The skins: the colour templates rivals draw from, the characters the player
// wears, and the mask catalogue's hats.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/data/SceneData.h"

namespace zk {

struct ColorTemplateConfig {
  std::string name;
  bool SimpleColors = false;
  bool SpriteChange = false;
  std::vector<Color> colors;
  std::vector<std::string> sprites;  // picture names
};

// The customization screens' editor-set values.
struct CustomizationConfig {
  std::vector<int> characterPrices;      // one per character; character 0 is always owned
  std::vector<bool> rewardedCharacters;  // unlocked by a rewarded video instead of coins
  std::vector<int> facePrices;           // one per face; face n is mask number n
  float transparencyMin = 0.0f;          // the colour screen's slider
  float transparencyMax = 0.9f;
  bool canUseColorOfFirstRing = true;
  Color defaultSkinColor{1.0f, 1.0f, 1.0f, 1.0f};  // ring 1 on a fresh install
  vec3 boardDefaultPos{0.0f}, boardDefaultScale{1.0f};  // the preview board beside the menu
  vec3 boardSkinsPos{0.0f}, boardSkinsScale{1.0f};      // and on the character screen
};

struct AppearanceConfig {
  // Every template found in the scene is a rival's choice, except the last one.
  std::vector<ColorTemplateConfig> colorTemplates;
  // PlayerSelection.SnakeTemplates; kept out of the rivals' sight.
  std::vector<ColorTemplateConfig> characters;
  int hatCount = 2;  // the last entries of the mask catalogue that are hats
  CustomizationConfig customization;
};

// Reads "colorTemplates", "characters", "masks" and "customization"; throws SceneDataError.
AppearanceConfig ReadAppearanceConfig(const SceneData& data);

}  // namespace zk
