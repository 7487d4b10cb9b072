/*
 * Asks the link opener on each tick for an address it could not open, shows it in the panel and
 * hides the panel once its time is up. A newer address replaces the text and restarts the time.
 */
#include "scene/menus/LinkNotice.h"

#include "engine/platform/LinkOpener.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace zk {

std::string LinkNotice::Shown(const std::string& url) {
  if (url.size() <= kShownLength) return url;
  // At the limit of 90, the first 87 bytes are kept and the dots bring it back to 90.
  return url.substr(0, kShownLength - 3) + "...";
}

void LinkNotice::Update() {
  SceneObject* p = panel.get();
  if (!p) return;
  const double now = scene().time().realtimeSinceStartup;
  if (LinkOpener* links = scene().platform().links) {
    if (std::string url = links->TakeUnopened(); !url.empty()) {
      if (Text* t = address.get()) t->text = Shown(url);
      p->SetActive(true);
      closeAt_ = now + kShownSeconds;
      return;
    }
  }
  if (p->activeSelf() && now >= closeAt_) Close();
}

void LinkNotice::Close() {
  if (SceneObject* p = panel.get()) p->SetActive(false);
}

}  // namespace zk
