#pragma once
// The terms window: hidden for good once accepted ("GDPR_Window" = 1);
// until then it comes up a moment after every launch. Its link button opens
// the terms in the browser.
#include <string_view>

#include "engine/scene/Component.h"

namespace zk {

class SceneObject;

class OpenLink : public Component {
 public:
  // The window buttons reach; a scene has one.
  static inline Ref<OpenLink> instance;

  int terms = 0;
  Ref<SceneObject> content;  // the window itself: the object's first child
  float time = 0.0f;  // seconds before the window is shown
  // Where the window belongs (the menu): when the delay ends while a match
  // runs, it waits until that screen shows again. Unset: no wait.
  Ref<SceneObject> shownOver;

  void Awake() override { instance = this; }
  void Start() override;
  void AceptTerms();
  void Open(std::string_view link);

 private:
  Routine ShowAfterDelay();
};

}  // namespace zk
