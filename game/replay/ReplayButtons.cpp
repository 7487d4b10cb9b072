/*
 * Passes the wish to see the last match on to the platform's replay service, or logs that there is
 * none.
 */
#include "game/replay/ReplayButtons.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ReplayService.h"
#include "engine/scene/Scene.h"

namespace zk {

void ReplayButtons::Watch() {
  if (ReplayService* replays = scene().platform().replays) {
    replays->WatchLastMatch();
  } else {
    Log::Info("WATCH: no replay viewer here (headless or a replay)");
  }
}

}  // namespace zk
