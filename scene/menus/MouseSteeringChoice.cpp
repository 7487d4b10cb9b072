/*
 * Stores the mouse steering choice as 1 or 0 and redraws both switch halves from the stored value,
 * not from the press.
 */
#include "scene/menus/MouseSteeringChoice.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/flow/PrefKeys.h"

namespace zk {

void MouseSteeringChoice::Choose(bool on) {
  PreferenceStore& store = scene().prefs();
  Write(store, Keys::PREFS_MOUSE_STEERING, on ? 1 : 0);
  store.Flush();
  Show();
}

void MouseSteeringChoice::Show() {
  // Any stored value but 0 reads as on, so a tampered one cannot hide the choice.
  const bool on = Read(scene().prefs(), Keys::PREFS_MOUSE_STEERING) != 0;
  // A button not yet set, or one without an image, is passed over, so Show can be called before
  // the row is complete.
  auto wear = [](const Ref<Button>& button, const SpriteRef& sprite) {
    if (Button* b = button.get()) {
      if (UIImage* image = b->gameObject().GetComponent<UIImage>()) image->sprite = sprite;
    }
  };
  wear(onButton, on ? chosenSprite : otherSprite);
  wear(offButton, on ? otherSprite : chosenSprite);
}

}  // namespace zk
