/*
 * Defines the settings screen's build step, which adds nothing to its object.
 */
#include "scene/SettingsScreen.h"

namespace zk {

void BuildSettingsScreen(Scene&, SceneObject&, GameManager&) {}

}  // namespace zk
