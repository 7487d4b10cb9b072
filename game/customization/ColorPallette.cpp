/*
 * Takes the colour of a sprite at the place where a press began and passes it to the colour
 * screen. Start records the sprite and the rectangle's size, Update waits for a new press, and
 * ColorUnderPoint turns the screen point into a position in the picture.
 */
#include "game/customization/ColorPallette.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/customization/ColorSelectionManager.h"

namespace zk {

std::optional<Color> ColorUnderPoint(const SceneObject& object, const Sprite* plate, float width, float height,
                                     vec2 screenPoint) {
  // Written as !(x > 0) so that a NaN size is refused along with zero and negative ones, before
  // the division below.
  if (!plate || !plate->image || !(width > 0.0f) || !(height > 0.0f)) return std::nullopt;
  const vec2 local = ScreenPointToLocalPointInRectangle(object, screenPoint);
  return SampleBilinear(*plate->image, local.x / width, local.y / height, plate->wrapMode);
}

void ColorPallette::Start() {
  if (const UIImage* image = gameObject().GetComponent<UIImage>()) colorPlate = image->sprite;
  if (const UIRect* rect = gameObject().GetComponent<UIRect>()) {
    // Read once: a later change of size or scale is not picked up.
    const vec3 scale = transform().localScale();
    imageWidth = rect->size.x * scale.x;
    imageHeight = rect->size.y * scale.y;
  }
}

std::optional<Color> ColorPallette::GetColor() const {
  return ColorUnderPoint(gameObject(), colorPlate.get(), imageWidth, imageHeight,
                         scene().input().lastPressPosition());
}

void ColorPallette::Update() {
  if (!scene().input().pointerWentDown()) return;
  const std::optional<Color> picked = GetColor();
  if (!picked) return;
  if (ColorSelectionManager* screen = ColorSelectionManager::instance.get()) screen->SetColorToRing(*picked);
}

}  // namespace zk
