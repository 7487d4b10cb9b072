/*
 * Fills one MaskManager with pictures in the art's own order, so a picture's place in the list is
 * its mask number. Hats are taken to be the last entries.
 */
#include "scene/customization/MaskCatalogue.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/customization/MaskManager.h"
#include "scene/art/Art.h"

namespace zk {

MaskManager* BuildMaskCatalogue(Scene& scene, const SnakeConfig& snake, int hatCount) {
  // Created inactive and switched on only after the masks and hat count are filled in, so the
  // component is not enabled with an empty list.
  SceneObject* object = scene.CreateObject("MaskManager", nullptr, false);
  auto* catalogue = object->AddComponent<MaskManager>();
  const int firstHat = art::MaskCount() - art::HatCount();
  for (int i = 0; i < art::MaskCount(); ++i) {
    float size = snake.mask.size;
    if (i >= firstHat) {
      size = snake.hat.look.size;
    } else if (i >= art::SmileyFirst() && i < art::SmileyFirst() + art::SmileyCount()) {
      size = snake.smileyFace.size;
    }
    catalogue->masks.push_back(art::Sized(art::MaskName(i), size));
  }
  catalogue->hatCount = hatCount;
  object->SetActive(true);
  return catalogue;
}

}  // namespace zk
