/*
 * Switches the four head layers on and off so that each mask number gives one complete look,
 * whatever was worn before. SetMask checks the number against the catalogue, asks MaskManager for
 * its group and puts the picture on the matching layer.
 */
#include "game/customization/MaskScript.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/customization/LooknFeelDisplay.h"
#include "game/customization/MaskManager.h"

namespace zk {

namespace {
void Show(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}
void PutSprite(const Ref<SceneObject>& object, const SpriteRef& sprite) {
  SceneObject* o = object.get();
  if (SpriteRenderer* renderer = o ? o->GetComponent<SpriteRenderer>() : nullptr) renderer->sprite = sprite;
}
}  // namespace

void MaskScript::ShowNoMask() {
  Show(Eyes, true);
  Show(Hat, false);
  Show(Mask, false);
  Show(smiley, false);
  Log::Info("MaskScript-Else called");
}

void MaskScript::SetMask(int maskNo) {
  // Any negative number, not just -1, means bare eyes, and it needs no catalogue.
  if (maskNo < 0) {
    ShowNoMask();
    return;
  }
  const MaskManager* catalogue = MaskManager::instance.get();
  // This must precede IsHat, which has no upper bound and would accept a number past the end.
  if (!catalogue || maskNo >= catalogue->length()) {
    Log::Warning("MaskScript: mask {} is not in the catalogue of {}; showing no mask", maskNo,
                 catalogue ? catalogue->length() : 0);
    ShowNoMask();
    return;
  }
  const SpriteRef& sprite = catalogue->masks[static_cast<size_t>(maskNo)];
  // The hat test comes first: a hat number inside 64..70 is still a hat.
  if (catalogue->IsHat(maskNo)) {
    Show(Eyes, true);
    Show(Hat, true);
    Show(Mask, false);
    Show(smiley, false);
    PutSprite(Hat, sprite);
    return;
  }
  Show(Eyes, false);
  Show(Hat, false);
  if (catalogue->IsSmiley(maskNo)) {
    Show(Mask, false);
    Show(smiley, true);
    // Every smiley, a rival's too, takes the player's ring 1 colour from the preview.
    const LooknFeelDisplay* preview = LooknFeelDisplay::instance.get();
    SceneObject* layer = smiley.get();
    // The colour is copied at this moment; a later change of color1 reaches this head only through
    // another SetMask call. The face picture has its own renderer and is not tinted here.
    if (SpriteRenderer* base = layer ? layer->GetComponent<SpriteRenderer>() : nullptr; base && preview) {
      base->color = preview->color1;
    }
    if (SpriteRenderer* face = smileyRenderer.get()) face->sprite = sprite;
  } else {
    Show(Mask, true);
    Show(smiley, false);
    PutSprite(Mask, sprite);
  }
}

}  // namespace zk
