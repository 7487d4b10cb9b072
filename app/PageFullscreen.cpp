/*
 * Keeps the stored fullscreen setting in step with what the page shows. Start reads the page and
 * the setting once; Frame then compares the page with the state last seen, stores a change and
 * makes at most one request a call, and Refused puts the setting back to what the page shows.
 */
#include "app/PageFullscreen.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/flow/PrefKeys.h"

namespace zk {

void PageFullscreen::Start(PreferenceStore& store) {
  shown_ = page_.isFullscreen && page_.isFullscreen();
  restore_ = !shown_ && Read(store, Keys::PREFS_FULLSCREEN) != 0;
}

void PageFullscreen::Store(PreferenceStore& store, bool on) {
  if (Read(store, Keys::PREFS_FULLSCREEN) == (on ? 1 : 0)) return;
  Write(store, Keys::PREFS_FULLSCREEN, on ? 1 : 0);
  store.Flush();
}

void PageFullscreen::Frame(PreferenceStore& store, bool gesture, bool keyToggle) {
  if (!page_.isFullscreen || !page_.request) return;
  const bool now = page_.isFullscreen();
  if (now != shown_) {
    shown_ = now;
    Log::Info("Page: {}", now ? "fullscreen" : "in a window");
    Store(store, now);
  }
  // The exchange stands first so that the menu's ask is cleared even when a key asks in the same
  // frame; left set, it would toggle again a frame later.
  const bool toggle = std::exchange(asked_, false) || keyToggle;
  if (toggle) {
    restore_ = false;
    page_.request(!now);
  } else if (restore_ && gesture) {
    restore_ = false;
    if (!now) page_.request(true);
  }
}

void PageFullscreen::Refused(PreferenceStore& store, std::string_view why) {
  const bool now = page_.isFullscreen && page_.isFullscreen();
  Log::Warning("Page: the browser refused to change fullscreen ({}); the page stays {}", why,
               now ? "fullscreen" : "in a window");
  restore_ = false;
  Store(store, now);
}

}  // namespace zk
