#pragma once
// Scrolls a tiling background: the raw image's texture window moves by
// (_x, _y) texture units a second, keeping its size.
#include "engine/scene/Component.h"

namespace zk {

class RawImage;

class BGScroller : public Component {
 public:
  Ref<RawImage> _img;
  float _x = 0.0f;
  float _y = 0.0f;

  void Update() override;
};

}  // namespace zk
