/*
 * Passes a tap on a ring swatch to the colour screen and switches the swatch's highlight object on
 * or off.
 */
#include "game/customization/RingColorSelector.h"

#include "engine/scene/SceneObject.h"
#include "game/customization/ColorSelectionManager.h"

namespace zk {

void RingColorSelector::OnPointerClick() {
  ColorSelectionManager* screen = ColorSelectionManager::instance.get();
  if (!screen) return;
  // Each flag blocks its own ring alone: with ring 2 off, a tap on ring 1 still goes through.
  if ((ringNumber == 1 && !screen->canUseColorOfFirstRing) || (ringNumber == 2 && !screen->canUseColorOfSecondRing) ||
      (ringNumber == 3 && !screen->canUseColorOfThirdRing)) {
    return;
  }
  screen->SetSelectedColorRing(ringNumber);
}

void RingColorSelector::ActivateHighlighter() {
  if (SceneObject* h = highLighter.get()) h->SetActive(true);
}

void RingColorSelector::DeactivateHighlighter() {
  if (SceneObject* h = highLighter.get()) h->SetActive(false);
}

}  // namespace zk
