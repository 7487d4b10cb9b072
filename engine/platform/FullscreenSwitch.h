#pragma once
// Fullscreen or a window, asked for from the UI; where and when it happens is
// the platform's business (a page may only change it on the player's gesture).
namespace zk {

class FullscreenSwitch {
 public:
  virtual ~FullscreenSwitch() = default;
  virtual void Toggle() = 0;
};

}  // namespace zk
