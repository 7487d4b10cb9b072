/*
 * Turns anchors, pivot, offset and size into a rectangle in screen pixels. ScreenRectOf climbs to
 * the nearest canvas, and on the way back each level lays its UIRect out inside the rectangle its
 * parent returned. Nothing is cached here, so a changed field shows at the next call, and each
 * lookup costs the whole climb.
 */
#include "engine/ui/UIRect.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

namespace zk {
namespace {

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

template <class T>
bool EnabledOn(const SceneObject& o) {
  const T* t = o.GetComponent<T>();
  return t && t->enabled();
}

}  // namespace

bool IsTouchTarget(const SceneObject& object) {
  return EnabledOn<Button>(object) || EnabledOn<Slider>(object) || EnabledOn<InputField>(object);
}

ScreenRect UIRect::Layout(const ScreenRect& parent, float scale, float minTouch) const {
  const bool compact = minTouch > 0.0f;
  // The compact placement replaces all five values together; none of the normal ones is mixed in.
  const Placement here = compact && compactPlacement ? *compactPlacement
                                                     : Placement{anchorMin, anchorMax, pivot, offset, size};
  const vec2 hereSize = here.size, hereOffset = here.offset;
  const float minSide = compact && IsTouchTarget(gameObject()) ? minTouch : 0.0f;
  // Layout values come from scene data: a NaN is read as the neutral value, not spread.
  const vec2 aMin{Finite(here.anchorMin.x, 0.5f), Finite(here.anchorMin.y, 0.5f)};
  // A maximum that is not finite falls back to the minimum, which gives a fixed-size box and not a
  // stretched one.
  const vec2 aMax{Finite(here.anchorMax.x, aMin.x), Finite(here.anchorMax.y, aMin.y)};
  const vec2 p{Finite(here.pivot.x, 0.5f), Finite(here.pivot.y, 0.5f)};
  // With a parent at 0 and 800 wide, anchors 0 to 1, size -40 and scale 2, the width is 800 - 80 =
  // 720. Pivot 0.5 without offset then puts x at 400 - 360 = 40, an inset of 20 reference pixels.
  const float w = parent.width * (aMax.x - aMin.x) + Finite(hereSize.x, 0.0f) * scale;
  const float h = parent.height * (aMax.y - aMin.y) + Finite(hereSize.y, 0.0f) * scale;
  const float pointX = parent.x + parent.width * (aMin.x + (aMax.x - aMin.x) * p.x);
  const float pointY = parent.y + parent.height * (aMin.y + (aMax.y - aMin.y) * p.y);
  ScreenRect r;
  // Clamped before the pivot shift, so a box inset by more than its parent's size collapses onto
  // its pivot point.
  r.width = std::max(w, 0.0f);
  r.height = std::max(h, 0.0f);
  r.x = pointX + Finite(hereOffset.x, 0.0f) * scale - p.x * r.width;
  r.y = pointY + Finite(hereOffset.y, 0.0f) * scale - p.y * r.height;
  if (minSide > 0.0f && (r.width < minSide || r.height < minSide)) {
    // A finger's size: the target grows about its middle, what it holds with it.
    const float gx = std::max(minSide - r.width, 0.0f), gy = std::max(minSide - r.height, 0.0f);
    r.x -= gx * 0.5f;
    r.y -= gy * 0.5f;
    r.width += gx;
    r.height += gy;
  }
  return r;
}

Canvas* UIRect::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

ScreenRect UIRect::screenRect() const { return ScreenRectOf(gameObject()); }

ScreenRect ScreenRectOf(const SceneObject& object) {
  if (const Canvas* c = object.GetComponent<Canvas>()) return c->contentRect();
  ScreenRect parent;
  if (const SceneObject* up = object.parent()) {
    parent = ScreenRectOf(*up);
  } else {
    parent = {0.0f, 0.0f, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
  }
  const UIRect* rect = object.GetComponent<UIRect>();
  if (!rect) return parent;
  const Canvas* c = object.GetComponentInParent<Canvas>();
  return rect->Layout(parent, c ? c->scaleFactor() : 1.0f, c ? c->minTouchPixels() : 0.0f);
}

vec2 ScreenPointToLocalPointInRectangle(const SceneObject& object, vec2 screenPoint) {
  const ScreenRect r = ScreenRectOf(object);
  const Canvas* c = object.GetComponentInParent<Canvas>();
  const float scale = c ? c->scaleFactor() : 1.0f;
  // Not clamped, so a point left of or above the rectangle gives negative coordinates.
  return {(screenPoint.x - r.x) / scale, (screenPoint.y - r.y) / scale};
}

}  // namespace zk
