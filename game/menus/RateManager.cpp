/*
 * Opens the configured store page through the platform's link opener, or logs the address when
 * there is none.
 */
#include "game/menus/RateManager.h"

#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "engine/scene/Scene.h"

namespace zk {

void RateManager::rateGame() {
  if (LinkOpener* links = scene().platform().links) {
    links->Open(androidAppStoreUrl);
  } else {
    Log::Warning("RateManager: no link opener; not opened: {}", androidAppStoreUrl);
  }
}

}  // namespace zk
