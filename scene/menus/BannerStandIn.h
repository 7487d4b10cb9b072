#pragma once
// The local build's banner: the game's own "advert" box, shown while the
// local advertising service has its banner up.
#include "engine/scene/Component.h"

namespace zk {

class SceneObject;

class BannerStandIn : public Component {
 public:
  Ref<SceneObject> box;  // a child, so this component keeps ticking while the box is hidden

  void Update() override;
};

}  // namespace zk
