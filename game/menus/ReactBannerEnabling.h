#pragma once
// Holds the medium-rectangle banner, top left, while its object is active.
#include "engine/scene/Component.h"

namespace zk {

class ReactBannerEnabling : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zk
