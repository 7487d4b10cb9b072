#pragma once
// The editor-set values of the settings screen and of the gear tray.
#include <string>

#include "engine/data/SceneData.h"

namespace zk {

struct SettingsConfig {
  // The volume slider's ends; the volume is where the handle sits between them.
  float volumeMin = 0.0f;
  float volumeMax = 1.0f;
  // The gear tray's vertical offset (reference pixels, downwards) shut and open.
  float gearLowerPosition = 200.0f;
  float gearUpperPosition = -124.0f;
  std::string version;  // shown in the More tab
  std::string credits;
};

// Reads the "settings" group; throws SceneDataError.
SettingsConfig ReadSettingsConfig(const SceneData& data);

}  // namespace zk
