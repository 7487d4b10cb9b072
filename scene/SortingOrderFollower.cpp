/*
 * Copies the source's order on every LateUpdate; a null reference leaves the target unchanged.
 */
#include "scene/SortingOrderFollower.h"

#include "engine/render/SpriteRenderer.h"

namespace zk {

void SortingOrderFollower::LateUpdate() {
  const SpriteRenderer* from = source.get();
  SpriteRenderer* to = target.get();
  if (from && to) to->sortingOrder = from->sortingOrder;
}

}  // namespace zk
