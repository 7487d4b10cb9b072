/*
 * Matches the box's active state to the local ad service's banner flag on each tick; with another
 * ad service, or none, the box stays hidden.
 */
#include "scene/menus/BannerStandIn.h"

#include "engine/platform/LocalAdService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace zk {

void BannerStandIn::Update() {
  SceneObject* b = box.get();
  if (!b) return;
  const auto* local = dynamic_cast<const LocalAdService*>(scene().platform().ads);
  const bool shown = local && local->bannerShown();
  if (b->activeSelf() != shown) b->SetActive(shown);
}

}  // namespace zk
