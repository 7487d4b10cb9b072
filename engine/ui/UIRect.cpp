/*
 * Turns anchors, pivot, offset and size into screen pixels. ScreenRectOf climbs to the canvas and
 * lays out each rectangle on the way back down, so a change to an ancestor shows in the next call;
 * nothing is cached.
 */
#include "engine/ui/UIRect.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace zk {
namespace {

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

ScreenRect UIRect::Layout(const ScreenRect& parent, float scale) const {
  // Layout values come from scene data: a NaN is read as the neutral value, not spread.
  const vec2 aMin{Finite(anchorMin.x, 0.5f), Finite(anchorMin.y, 0.5f)};
  // Falling back to aMin closes the span to a point, leaving a box of fixed size.
  const vec2 aMax{Finite(anchorMax.x, aMin.x), Finite(anchorMax.y, aMin.y)};
  const vec2 p{Finite(pivot.x, 0.5f), Finite(pivot.y, 0.5f)};
  const float w = parent.width * (aMax.x - aMin.x) + Finite(size.x, 0.0f) * scale;
  const float h = parent.height * (aMax.y - aMin.y) + Finite(size.y, 0.0f) * scale;
  const float pointX = parent.x + parent.width * (aMin.x + (aMax.x - aMin.x) * p.x);
  const float pointY = parent.y + parent.height * (aMin.y + (aMax.y - aMin.y) * p.y);
  ScreenRect r;
  r.width = std::max(w, 0.0f);
  r.height = std::max(h, 0.0f);
  // Uses the width after clamping, so a collapsed box still sits on its pivot point. Parent 0 to
  // 1000, anchors 0 to 1, size -40, scale 2, pivot 0.5: width 920, x = 500 - 460 = 40.
  r.x = pointX + Finite(offset.x, 0.0f) * scale - p.x * r.width;
  r.y = pointY + Finite(offset.y, 0.0f) * scale - p.y * r.height;
  return r;
}

Canvas* UIRect::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

ScreenRect UIRect::screenRect() const { return ScreenRectOf(gameObject()); }

ScreenRect ScreenRectOf(const SceneObject& object) {
  // The canvas's own object fills the screen, whatever UIRect it carries, and this ends the climb.
  if (const Canvas* c = object.GetComponent<Canvas>()) return {0.0f, 0.0f, c->screen().x, c->screen().y};
  ScreenRect parent;
  if (const SceneObject* up = object.parent()) {
    parent = ScreenRectOf(*up);
  } else {
    parent = {0.0f, 0.0f, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
  }
  const UIRect* rect = object.GetComponent<UIRect>();
  if (!rect) return parent;
  const Canvas* c = object.GetComponentInParent<Canvas>();
  return rect->Layout(parent, c ? c->scaleFactor() : 1.0f);
}

vec2 ScreenPointToLocalPointInRectangle(const SceneObject& object, vec2 screenPoint) {
  const ScreenRect r = ScreenRectOf(object);
  const Canvas* c = object.GetComponentInParent<Canvas>();
  const float scale = c ? c->scaleFactor() : 1.0f;
  return {(screenPoint.x - r.x) / scale, (screenPoint.y - r.y) / scale};
}

}  // namespace zk
