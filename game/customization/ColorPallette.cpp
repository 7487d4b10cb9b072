/*
 * Turns a pointer position on the palette image into a colour and hands it to the colour screen's
 * selected ring. Start takes the sprite and scaled size that the sampling depends on. Update
 * begins a pick on a press, follows the drag and refreshes the mark each frame. PickAt remembers
 * which ring it coloured and with what, and ShowMark compares that with the current selection.
 */
#include "game/customization/ColorPallette.h"

#include "engine/input/InputAxes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/customization/ColorSelectionManager.h"

namespace zk {

std::optional<Color> ColorUnderPoint(const SceneObject& object, const Sprite* plate, float width, float height,
                                     vec2 screenPoint) {
  // The negated comparisons turn away NaN as well as zero, and the sizes are 0 until Start has
  // run, so the divisions below never see a zero.
  if (!plate || !plate->image || !(width > 0.0f) || !(height > 0.0f)) return std::nullopt;
  const vec2 local = ScreenPointToLocalPointInRectangle(object, screenPoint);
  // Division turns the point into fractions of the picture: x = 50 in a width of 200 samples at
  // 0.25. Fractions outside 0 to 1 are left to the wrap mode.
  return SampleBilinear(*plate->image, local.x / width, local.y / height, plate->wrapMode);
}

void ColorPallette::Start() {
  if (const UIImage* image = gameObject().GetComponent<UIImage>()) colorPlate = image->sprite;
  if (const UIRect* rect = gameObject().GetComponent<UIRect>()) {
    const vec3 scale = transform().localScale();
    imageWidth = rect->size.x * scale.x;
    imageHeight = rect->size.y * scale.y;
  }
}

std::optional<Color> ColorPallette::GetColor() const {
  return ColorUnderPoint(gameObject(), colorPlate.get(), imageWidth, imageHeight,
                         scene().input().lastPressPosition());
}

void ColorPallette::OnEnable() {
  // A drag cut short by the screen closing must not go on at the next opening.
  dragging_ = false;
  ShowMark();
}

bool ColorPallette::PickAt(vec2 screenPoint) {
  const std::optional<Color> picked =
      ColorUnderPoint(gameObject(), colorPlate.get(), imageWidth, imageHeight, screenPoint);
  if (!picked) return false;
  ColorSelectionManager* screen = ColorSelectionManager::instance.get();
  UIImage* ring = screen ? screen->selectedColorRing.get() : nullptr;
  // Still reported as a hit, so the drag goes on and can colour a ring selected before it ends.
  if (!ring) return true;  // no ring selected: nothing to colour
  // This call can clear the screen's selection through SetColorRingAvailability, so the lines
  // below use the pointer fetched before it.
  screen->SetColorToRing(*picked);
  markedRing_ = ring;
  // Read back from the ring, so that ShowMark's equality test compares with the value the ring
  // really holds.
  marked_ = ring->color;
  if (SceneObject* mark = pickMark.get()) {
    if (UIRect* rect = mark->GetComponent<UIRect>()) {
      // The palette's local space runs down from its top-left corner, where the mark is pinned.
      rect->offset = ScreenPointToLocalPointInRectangle(gameObject(), screenPoint);
    }
  }
  return true;
}

// Works the answer out afresh on each call, so code that recolours or reselects a ring need not
// tell the palette.
void ColorPallette::ShowMark() const {
  SceneObject* mark = pickMark.get();
  if (!mark) return;
  const ColorSelectionManager* screen = ColorSelectionManager::instance.get();
  const UIImage* ring = screen ? screen->selectedColorRing.get() : nullptr;
  // A quick colour, or another ring chosen, leaves the spot unmarked.
  const bool show = ring && ring == markedRing_.get() && ring->color == marked_;
  if (mark->activeSelf() != show) mark->SetActive(show);
}

void ColorPallette::Update() {
  const InputAxes& input = scene().input();
  // The release is tested before the drag, so nothing is picked on the frame the pointer is found
  // up. A press that misses leaves dragging_ false, and sliding onto the picture afterwards picks
  // nothing.
  if (input.pointerWentDown()) {
    dragging_ = PickAt(input.lastPressPosition());
  } else if (dragging_ && !input.pointerHeld()) {
    dragging_ = false;
  } else if (dragging_ && input.pointerDragged()) {
    PickAt(input.heldPosition());  // off the picture the last pick stays
  }
  ShowMark();
}

}  // namespace zk
