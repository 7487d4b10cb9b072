#pragma once
// The look helpers the screens share: plain panels, pinned boxes and captions,
// in reference pixels of a 1280×720 screen.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"

namespace zk {

class Scene;
class SceneObject;
class Text;
class UIImage;

// A plain panel of `color` with rounded corners of `radius` reference pixels.
UIImage* Panel(SceneObject* o, const Color& color, float radius);
// A new object with a fixed-size box pinned at `anchor` of its parent.
SceneObject* Pinned(Scene& scene, const char* name, SceneObject* parent, vec2 anchor, vec2 offset, vec2 size);
// A shadowed label.
Text* Caption(SceneObject* o, std::string text, int size, const Color& color);

}  // namespace zk
