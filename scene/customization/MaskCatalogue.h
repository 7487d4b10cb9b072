#pragma once
// The mask catalogue: every face, smiley and hat a snake can wear, in order.
#include "scene/snakes/SnakeConfig.h"

namespace zk {

class MaskManager;
class Scene;

// Each picture is sized for where it is worn: faces as the mask layer,
// smileys as the smiley's face, hats as the hat layer.
MaskManager* BuildMaskCatalogue(Scene& scene, const SnakeConfig& snake, int hatCount);

}  // namespace zk
