#pragma once
// The colour templates of the scene and the characters.
#include <vector>

#include "engine/scene/Handle.h"
#include "scene/customization/AppearanceConfig.h"

namespace zk {

class ColorTemplate;
class Scene;
class SceneObject;

// "ColorTemplates": one active object per template, in the data's order; every
// rival finds them all (and never wears the last).
// Pictures of picture-mode templates are `pictureSize` world units wide.
void BuildColorTemplates(Scene& scene, const AppearanceConfig& config, float pictureSize);
// "Characters": inactive, so that no rival finds them; the character list of PlayerSelection.
std::vector<Ref<ColorTemplate>> BuildCharacters(Scene& scene, const AppearanceConfig& config, float pictureSize);

}  // namespace zk
