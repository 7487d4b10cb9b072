#include "scene/rivals/ScoreboardLook.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace zk {

void ScoreboardLook::LateUpdate() {
  int shown = 0;
  for (const Row& r : rows) {
    SceneObject* row = r.row.get();
    const Text* name = r.name.get();
    if (!row || !name) continue;
    const bool named = !name->text.empty();
    if (row->activeSelf() != named) row->SetActive(named);
    shown += named ? 1 : 0;
  }
  if (shown == shown_) return;
  shown_ = shown;
  if (UIRect* p = plate.get()) {
    p->size.y = plateBase + static_cast<float>(shown) * rowHeight;
    // An empty LEADERS box (a tutorial without rivals, a start with few) looks broken.
    SceneObject& box = p->gameObject();
    if (box.activeSelf() != (shown > 0)) box.SetActive(shown > 0);
  }
}

}  // namespace zk
