#include "game/customization/ShopSnakeMove.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"

namespace zk {

void ShopSnakeMove::Update() {
  const UIRect* target = reference.get();
  UIRect* own = gameObject().GetComponent<UIRect>();
  if (!target || !own) return;
  // A fixed share per frame, not per second: the trail is the same at any frame rate's step count.
  own->offset.x += (target->offset.x - own->offset.x) * kFollowShare;
}

}  // namespace zk
