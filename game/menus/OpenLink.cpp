#include "game/menus/OpenLink.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/PrefKeys.h"

namespace zk {

void OpenLink::Start() {
  terms = Read(scene().prefs(), Keys::GDPR_Window);
  content = gameObject().childCount() > 0 ? gameObject().GetChild(0) : nullptr;
  if (SceneObject* c = content.get()) c->SetActive(false);
  if (terms == 1) {
    gameObject().SetActive(false);
    return;
  }
  if (terms != 0) Log::Warning("OpenLink: stored terms answer {} is not 0 or 1; asking again", terms);
  StartCoroutine("showTerms", ShowAfterDelay());
}

Routine OpenLink::ShowAfterDelay() {
  // A broken delay from the scene data shows the window at once.
  co_await WaitForSeconds(std::isfinite(time) && time > 0.0f ? time : 0.0);
  // Never over a match: a modal window there would cover the play.
  while (shownOver && !shownOver->activeInHierarchy()) co_await WaitForNextFrame();
  if (SceneObject* c = content.get()) c->SetActive(true);
}

void OpenLink::AceptTerms() { Write(scene().prefs(), Keys::GDPR_Window, 1); }

void OpenLink::Open(std::string_view link) {
  if (LinkOpener* links = scene().platform().links) {
    links->Open(link);
  } else {
    Log::Warning("OpenLink: no link opener; not opened: {}", link);
  }
}

}  // namespace zk
