#pragma once
// A carousel of pictures on a panel: one shows at a time, the next one on
// request (after the last comes the first), and the panel closes on request.
#include <vector>

#include "engine/scene/Component.h"

namespace zk {

class SceneObject;

class ImageSwitcher : public Component {
 public:
  // The switcher buttons reach; a scene has one.
  static inline Ref<ImageSwitcher> instance;

  Ref<SceneObject> panel;
  std::vector<Ref<SceneObject>> images;
  int currentIndex = 0;

  void Awake() override { instance = this; }
  void Start() override;
  void ActivateNextImage();
  void close();
};

}  // namespace zk
