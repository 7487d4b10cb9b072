#pragma once
// The layout of a UI element: a rectangle placed against its parent's
// (the nearest ancestor with a UIRect, else the whole screen of its canvas).
// Coordinates run like the screen's: x to the right, y downwards, so
// anchor (0, 0) is the parent's top-left corner and (1, 1) its bottom-right.
//
//   the anchors span anchorMin..anchorMax of the parent; the rectangle is
//   that span grown by `size`, with its pivot placed `offset` away from the
//   anchors' point at the pivot. `offset` and `size` are reference pixels.
//
// So equal anchors give a fixed-size box pinned to a point of the parent, and
// anchors (0,0)-(1,1) with size (-40,-40) an inset of 20 on every side.
#include <optional>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace zk {

class Canvas;

// Screen pixels, origin top-left.
struct ScreenRect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  bool Contains(vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Where a compact (phone-size) screen puts a rectangle instead.
struct Placement {
  vec2 anchorMin{0.5f, 0.5f};
  vec2 anchorMax{0.5f, 0.5f};
  vec2 pivot{0.5f, 0.5f};
  vec2 offset{0.0f, 0.0f};
  vec2 size{100.0f, 100.0f};
};

class UIRect : public Component {
 public:
  vec2 anchorMin{0.5f, 0.5f};
  vec2 anchorMax{0.5f, 0.5f};
  vec2 pivot{0.5f, 0.5f};
  vec2 offset{0.0f, 0.0f};
  vec2 size{100.0f, 100.0f};
  // Its turn about the screen's normal (the transform's z angle) carries its
  // children round its centre, as a wheel carries its pieces. Off: children
  // keep their places whatever it shows.
  bool turnsChildren = false;
  // Its place on a compact screen, when that differs.
  std::optional<Placement> compactPlacement;

  // Pins a fixed-size box at one point of the parent (anchors and pivot alike).
  void Pin(vec2 anchor, vec2 offsetPx, vec2 sizePx) {
    anchorMin = anchorMax = pivot = anchor;
    offset = offsetPx;
    size = sizePx;
  }
  // Pins it elsewhere on a compact screen.
  void PinCompact(vec2 anchor, vec2 offsetPx, vec2 sizePx) {
    compactPlacement = Placement{anchor, anchor, anchor, offsetPx, sizePx};
  }
  // Stretches over the parent, inset by `inset` reference pixels on every side.
  void Stretch(float inset = 0.0f) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    offset = {0.0f, 0.0f};
    size = {-2.0f * inset, -2.0f * inset};
  }

  // This rectangle inside `parent`, with `scale` screen pixels per reference
  // pixel. `minTouch` is its canvas's least tap target (0 unless compact): a
  // tap target grows about its middle to it, and the compact placement holds.
  ScreenRect Layout(const ScreenRect& parent, float scale, float minTouch = 0.0f) const;
  // Walks up to the canvas; the whole reference screen when there is none.
  ScreenRect screenRect() const;
  // The nearest canvas above (or on) this object; null when there is none.
  Canvas* canvas() const;
};

// Whether a finger aims at it: an enabled button, slider or text field.
bool IsTouchTarget(const SceneObject& object);

// The rectangle an object occupies: its UIRect's, else its parent's (an object
// without one is a plain group), the canvas's screen at the top.
ScreenRect ScreenRectOf(const SceneObject& object);

// A screen point in the rectangle's own space: reference pixels from its
// top-left corner, x to the right and y downwards (screen pixels divided by
// the canvas's scale), so (0, 0)..(size) covers the rectangle.
vec2 ScreenPointToLocalPointInRectangle(const SceneObject& object, vec2 screenPoint);

}  // namespace zk
