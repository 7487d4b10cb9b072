#pragma once
// A picture on the UI: a sprite (or, without one, a plain panel with rounded
// corners), tinted, and drawn only up to `fillAmount` — left to right, or
// clockwise from the top for timers. Named UIImage since Image is the pixel
// buffer of engine/render.
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace zk {

class UIImage : public Component {
 public:
  enum class FillMethod { Horizontal, Radial };

  SpriteRef sprite;  // null: a plain panel
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;  // 0..1
  // Takes pointer presses, hiding what lies below it from them.
  bool raycastTarget = true;
  float cornerRadius = 0.0f;  // reference pixels, plain panels only

  // fillAmount kept in 0..1; a NaN reads as empty.
  float fill() const { return fillAmount > 0.0f ? (fillAmount < 1.0f ? fillAmount : 1.0f) : 0.0f; }
};

}  // namespace zk
