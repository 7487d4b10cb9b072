#pragma once
// A screen-space root of UI. Layout sizes are in reference pixels of a
// 1280×720 screen; the canvas scales them by the smaller of width/1280 and
// height/720, i.e. by height on windows wider than 16:9 and by width on
// narrower ones, so the reference layout always fits the window.
// Canvases draw in sortingOrder, ties in creation order; later ones on top.
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace zk {

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;

  int sortingOrder = 0;
  // A further zoom of this canvas's layout, fonts included (a board shown
  // larger on another screen); a value that is not positive reads as 1.
  float zoom = 1.0f;
  vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
  // Screen pixels; the window sets it every frame, headless keeps the default.
  vec2 screenSize{kReferenceWidth, kReferenceHeight};

  // Screen pixels per reference pixel; 1 for a broken size.
  float scaleFactor() const;
  // screenSize, or the reference size when it is broken (NaN, not positive).
  vec2 screen() const;

  void Awake() override;

  // The canvases of `scene` on objects active in hierarchy, enabled, bottom
  // first. `out` is cleared and refilled; a warm vector does not allocate.
  static void Gather(Scene& scene, std::vector<Canvas*>& out);
  // Sets the screen size of every canvas of the scene, active or not.
  static void SetScreenSize(Scene& scene, vec2 size);
  // The screen size the scene's canvases have (the first one's), or the reference size.
  static vec2 ScreenSizeOf(const Scene& scene);

 private:
  uint64_t registration_ = 0;
};

}  // namespace zk
