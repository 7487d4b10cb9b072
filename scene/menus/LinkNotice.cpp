/*
 * Shows one address in a panel for a limited time. Update polls the link opener for an address to
 * report, and Share brings one in directly; both go through Show, which sets the closing time that
 * Update checks.
 */
#include "scene/menus/LinkNotice.h"

#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/LinkOpener.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace zk {

std::string LinkNotice::Shown(const std::string& url) {
  if (url.size() <= kShownLength) return url;
  // The dots count towards the limit: a 100-byte address keeps its first 87 bytes and comes out 90
  // long.
  return url.substr(0, kShownLength - 3) + "...";
}

void LinkNotice::Update() {
  SceneObject* p = panel.get();
  if (!p) return;
  const double now = scene().time().realtimeSinceStartup;
  if (LinkOpener* links = scene().platform().links) {
    if (std::string url = links->TakeUnopened(); !url.empty()) {
      Show(kUnopenedHeading, url);
      // Show has just restarted the eight seconds, so there is no closing time to check this
      // frame.
      return;
    }
  }
  if (p->activeSelf() && now >= closeAt_) Close();
}

void LinkNotice::Show(std::string_view title, const std::string& url) {
  SceneObject* p = panel.get();
  if (!p) return;
  if (Text* t = heading.get()) t->text = title;
  if (Text* t = address.get()) t->text = Shown(url);
  p->SetActive(true);
  closeAt_ = scene().time().realtimeSinceStartup + kShownSeconds;
}

void LinkNotice::Share(const std::string& url) {
  Clipboard* clipboard = scene().platform().clipboard;
  const bool copied = clipboard && clipboard->SetText(url);
  Log::Info("Share address: {}{}", url, copied ? " (copied to the clipboard)" : "");
  Show(copied ? kSharedHeading : kShareHeading, url);
}

void LinkNotice::Close() {
  if (SceneObject* p = panel.get()) p->SetActive(false);
}

}  // namespace zk
