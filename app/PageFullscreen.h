#pragma once
// Fullscreen in a browser page, remembered like the desktop's: the page may
// only go fullscreen on the player's gesture, so the stored choice is taken up
// at the first key, tap or click, and F11, Alt+Enter or the menu's switch ask
// for a change that the browser may still turn down. The stored setting
// follows what the page really shows, so a refusal never leaves it claiming
// fullscreen.
#include <functional>
#include <string_view>
#include <utility>

#include "engine/platform/FullscreenSwitch.h"

namespace zk {

class PreferenceStore;

class PageFullscreen : public FullscreenSwitch {
 public:
  struct Page {
    std::function<bool()> isFullscreen;
    std::function<void(bool on)> request;  // answered later: a change seen, or Refused()
  };

  explicit PageFullscreen(Page page) : page_(std::move(page)) {}

  // Reads the stored choice; the page starts in a window whatever it says.
  void Start(PreferenceStore& store);
  // Once a frame: whether a key, tap or click came in it, and whether F11 or Alt+Enter did.
  void Frame(PreferenceStore& store, bool gesture, bool keyToggle);
  // The browser turned the last request down.
  void Refused(PreferenceStore& store, std::string_view why);
  // The menu's switch: taken up in the next frame.
  void Toggle() override { asked_ = true; }

 private:
  Page page_;
  bool shown_ = false;    // the page's state as last seen
  bool restore_ = false;  // the stored choice waits for a gesture
  bool asked_ = false;
  void Store(PreferenceStore& store, bool on);
};

}  // namespace zk
