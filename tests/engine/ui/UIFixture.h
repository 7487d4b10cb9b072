#pragma once
// A canvas with a few elements, and pointer presses pushed through the event system.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace zk::test {

struct UIFixture {
  Scene scene;
  UIEventSystem ui;
  SceneObject* canvasObject = scene.CreateObject("canvas");
  Canvas* canvas = canvasObject->AddComponent<Canvas>();
  int hits = 0;

  UIFixture() {
    scene.operations().Register("Test.Hit", [this](std::optional<std::string_view>) {
      ++hits;
      return std::string();
    });
  }

  // A fixed-size element pinned at a point of its parent, in reference pixels.
  SceneObject* Element(const char* name, SceneObject* parent, vec2 anchor, vec2 offset, vec2 size) {
    SceneObject* o = scene.CreateObject(name, parent ? parent : canvasObject);
    o->AddComponent<UIRect>()->Pin(anchor, offset, size);
    return o;
  }
  Button* HitButton(const char* name, SceneObject* parent = nullptr) {
    SceneObject* o = Element(name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 80.0f});
    o->AddComponent<UIImage>();
    auto* b = o->AddComponent<Button>();
    b->onClick.AddOperation("Test.Hit");
    return b;
  }
  void Pointer(PointerPhase phase, vec2 at, int id = 0) { scene.input().PushPointer({phase, at, id}); }
  void Tap(vec2 at) {
    Pointer(PointerPhase::Press, at);
    Pointer(PointerPhase::Release, at);
    ui.Process(scene, canvas->screenSize);
  }
};

}  // namespace zk::test
