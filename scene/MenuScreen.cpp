/*
 * Takes the scene, menu object and manager, and changes none of them.
 */
#include "scene/MenuScreen.h"

namespace zk {

void BuildMenuScreen(Scene&, SceneObject&, GameManager&) {}

}  // namespace zk
