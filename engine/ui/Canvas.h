#pragma once
// A screen-space root of UI. Layout sizes are in reference pixels of a
// 1280×720 screen; the canvas scales them by the smaller of width/1280 and
// height/720, i.e. by height on windows wider than 16:9 and by width on
// narrower ones, so the reference layout always fits the window.
// On a phone-size screen held sideways (under kCompactBelowCss CSS pixels high)
// the layout is compact: drawn larger, so that fingers can hit it and texts
// can be read, on a reference screen of about 1180×540 instead; tap targets
// grow to kMinTouchCss and texts to kMinTextCss, and what is pinned to an
// edge keeps clear of a notch.
// Canvases draw in sortingOrder, ties in creation order; later ones on top.
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIRect.h"

namespace zk {

// What the screen is, beyond its pixels: how many of them make one CSS pixel
// (a point on the desktop) and the notch's insets, in CSS pixels.
struct DisplayMetrics {
  float pixelRatio = 1.0f;
  float safeLeft = 0.0f, safeTop = 0.0f, safeRight = 0.0f, safeBottom = 0.0f;
};

class Canvas : public Component {
 public:
  static constexpr float kCompactBelowCss = 500.0f;
  static constexpr float kCompactHeight = 540.0f;
  static constexpr float kCompactWidth = 1180.0f;
  static constexpr float kMinTouchCss = 44.0f;
  static constexpr float kMinTextCss = 12.0f;

  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;

  int sortingOrder = 0;
  // A further zoom of this canvas's layout, fonts included (a board shown
  // larger on another screen); a value that is not positive reads as 1.
  float zoom = 1.0f;
  // The zoom on a compact screen, for a screen laid out to the reference's full
  // height (a tall dialog): its tap targets still grow to a finger's size.
  float compactZoom = 1.0f;
  vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
  // Screen pixels; the window sets it every frame, headless keeps the default.
  vec2 screenSize{kReferenceWidth, kReferenceHeight};

  DisplayMetrics display;

  // Screen pixels per reference pixel; 1 for a broken size.
  float scaleFactor() const;
  // Screen pixels per CSS pixel, 1 when broken.
  float pixelRatio() const;
  // A phone-size screen: the compact layout.
  bool compact() const;
  // The least side of a tap target and the least text height, in screen pixels; 0 when not compact.
  float minTouchPixels() const;
  float minTextPixels() const;
  // Where its content is laid out: the screen less the notch's insets.
  ScreenRect contentRect() const;
  // The notch's insets in screen pixels (left, top, right, bottom), each in [0, a third of the screen].
  vec4 safeInsets() const;
  // screenSize, or the reference size when it is broken (NaN, not positive).
  vec2 screen() const;

  void Awake() override;

  // The canvases of `scene` on objects active in hierarchy, enabled, bottom
  // first. `out` is cleared and refilled; a warm vector does not allocate.
  static void Gather(Scene& scene, std::vector<Canvas*>& out);
  // Sets the screen size of every canvas of the scene, active or not.
  static void SetScreenSize(Scene& scene, vec2 size);
  // Sets the display metrics of every canvas of the scene, active or not.
  static void SetDisplay(Scene& scene, const DisplayMetrics& display);
  // The screen size the scene's canvases have (the first one's), or the reference size.
  static vec2 ScreenSizeOf(const Scene& scene);

 private:
  uint64_t registration_ = 0;
};

}  // namespace zk
