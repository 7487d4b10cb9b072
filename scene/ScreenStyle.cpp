#include "scene/ScreenStyle.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace zk {

UIImage* Panel(SceneObject* o, const Color& color, float radius) {
  auto* image = o->AddComponent<UIImage>();
  image->color = color;
  image->cornerRadius = radius;
  return image;
}

SceneObject* Pinned(Scene& scene, const char* name, SceneObject* parent, vec2 anchor, vec2 offset, vec2 size) {
  SceneObject* o = scene.CreateObject(name, parent);
  o->AddComponent<UIRect>()->Pin(anchor, offset, size);
  return o;
}

Text* Caption(SceneObject* o, std::string text, int size, const Color& color) {
  auto* label = o->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->color = color;
  label->shadow = true;
  return label;
}

}  // namespace zk
