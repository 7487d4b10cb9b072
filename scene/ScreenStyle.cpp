/*
 * Builds the pieces the screens are made of by creating scene objects and adding UI components to
 * them. The small builders stack: Pinned makes a sized box, Panel paints it, Caption writes on it,
 * and LabelledButton joins all three with a Button.
 */
#include "scene/ScreenStyle.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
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

SceneObject* ResultButton(Scene& scene, const char* name, SceneObject* parent, vec2 offset, vec2 size,
                          const Color& color, const char* operation) {
  SceneObject* o = Pinned(scene, name, parent, {0.5f, 0.0f}, offset, size);
  // Half the height as radius turns the ends into half circles: a button 80 high gets a radius of
  // 40.
  Panel(o, color, size.y * 0.5f);
  o->AddComponent<Button>()->onClick.AddOperation(operation);
  return o;
}

SceneObject* CanvasScreen(Scene& scene, const char* name, SceneObject* parent, bool active, int order) {
  SceneObject* o = scene.CreateObject(name, parent, active);
  o->AddComponent<Canvas>()->sortingOrder = order;
  return o;
}

SceneObject* Stretched(Scene& scene, const char* name, SceneObject* parent, float inset) {
  SceneObject* o = scene.CreateObject(name, parent);
  o->AddComponent<UIRect>()->Stretch(inset);
  return o;
}

Text* PinnedCaption(Scene& scene, const char* name, SceneObject* parent, vec2 anchor, vec2 offset, vec2 size,
                    std::string text, int fontSize, const Color& color) {
  return Caption(Pinned(scene, name, parent, anchor, offset, size), std::move(text), fontSize, color);
}

// Undoes the sRGB curve on each channel, then weights the linear values by how bright the eye
// finds them. Style gold (1, 0.84, 0.30) comes to about 0.70 and counts as light; style green
// (0.22, 0.78, 0.42) comes to about 0.43 and does not.
bool IsLight(const Color& fill) {
  auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  const float luminance = 0.2126f * linear(fill.r) + 0.7152f * linear(fill.g) + 0.0722f * linear(fill.b);
  return luminance > 0.5f;
}

SceneObject* LabelledButton(Scene& scene, const char* name, SceneObject* parent, vec2 anchor, vec2 offset, vec2 size,
                            const Color& color, const char* operation, std::string label, int fontSize) {
  SceneObject* o = Pinned(scene, name, parent, anchor, offset, size);
  Panel(o, color, size.y * 0.5f);
  auto* button = o->AddComponent<Button>();
  // A null operation leaves the click with nothing bound here, so the caller can attach its own
  // action to the button.
  if (operation) button->onClick.AddOperation(operation);
  // White reads on every button colour but the light ones (gold, yellow): those get dark ink.
  const bool light = IsLight(color);
  // The label box is 24 less wide and 12 less high than the button: one of 300 by 80 leaves 276 by
  // 68 for the text.
  Text* caption = PinnedCaption(scene, "Label", o, {0.5f, 0.5f}, {}, {size.x - 24.0f, size.y - 12.0f}, std::move(label),
                                fontSize, light ? style::kPanel : Color::white);
  // Caption turns the shadow on, so dark ink on a light fill has to switch it off again.
  caption->shadow = !light;
  return o;
}

SceneObject* Backdrop(Scene& scene, SceneObject* parent, const Color& color) {
  SceneObject* o = Stretched(scene, "Backdrop", parent);
  Panel(o, color, 0.0f);  // also keeps presses off what lies behind
  return o;
}

}  // namespace zk
