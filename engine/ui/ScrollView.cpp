/*
 * Moves the content's offset along one axis, where page n sits at minus n page lengths. Drag
 * shifts the offset directly, EndDrag picks a page and hands it to SetPage, and Update glides
 * there. Offsets and page lengths are in reference pixels, so screen measures are divided by the
 * canvas scale first.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace zk {
namespace {

constexpr float kSettlePixels = 0.5f;
float dummyOffset = 0.0f;

}  // namespace

float& ScrollView::axisOffset() const {
  UIRect* c = content.get();
  if (!c) {
    // Without content, callers still get a writable reference; zeroing it here discards whatever
    // an earlier caller wrote.
    dummyOffset = 0.0f;
    return dummyOffset;
  }
  return horizontal ? c->offset.x : c->offset.y;
}

float ScrollView::scale() const {
  const Canvas* c = gameObject().GetComponentInParent<Canvas>();
  return c ? c->scaleFactor() : 1.0f;
}

float ScrollView::page() const {
  if (std::isfinite(pageSize) && pageSize > 0.0f) return pageSize;
  const ScreenRect view = ScreenRectOf(gameObject());
  const float extent = (horizontal ? view.width : view.height) / scale();
  return extent > 1.0f ? extent : 1.0f;
}

int ScrollView::pages() const {
  if (pageCount > 0) return pageCount;
  const UIRect* c = content.get();
  if (!c) return 1;
  const ScreenRect r = c->screenRect();
  const float extent = (horizontal ? r.width : r.height) / scale();
  // The small tolerance keeps a rounding excess from adding a page: 2560.5 over pages of 1280 is
  // 2.0004, which still counts as 2.
  const int n = static_cast<int>(std::ceil(extent / page() - 1e-3f));
  return std::max(n, 1);
}

void ScrollView::SetPage(int pageNo, bool animate) {
  const int clamped = std::clamp(pageNo, 0, pages() - 1);
  const bool changed = clamped != page_;
  page_ = clamped;
  if (animate) {
    gliding_ = true;
  } else {
    axisOffset() = -static_cast<float>(page_) * page();
    gliding_ = false;
  }
  // Fires when the page is chosen, before a glide arrives, and not when the view returns to the
  // same page.
  if (changed) onPageChanged.Invoke(scene().operations(), gameObject().name(), page_);
}

void ScrollView::BeginDrag() {
  dragging_ = true;
  gliding_ = false;
  dragStartPage_ = page_;
  dragMoved_ = 0.0f;
}

void ScrollView::Drag(vec2 screenDelta) {
  if (!dragging_ || !content) return;
  const float d = (horizontal ? screenDelta.x : screenDelta.y) / scale();
  if (!std::isfinite(d)) return;
  dragMoved_ += d;
  // Not past the first or the last page.
  const float last = -static_cast<float>(pages() - 1) * page();
  float& at = axisOffset();
  at = std::clamp(at + d, last, 0.0f);
}

void ScrollView::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  if (!pageSnapping || !content) return;
  const float p = page();
  int target = static_cast<int>(std::lround(-axisOffset() / p));
  // A short swipe still turns the page; content moving left means the next one.
  if (target == dragStartPage_ && std::fabs(dragMoved_) >= kSwipeShare * p) {
    target += dragMoved_ < 0.0f ? 1 : -1;
  }
  SetPage(target, true);
}

void ScrollView::Update() {
  if (!gliding_ || dragging_ || !content) return;
  const float goal = -static_cast<float>(page_) * page();
  float& at = axisOffset();
  // Real time: the menus glide while the game is paused too.
  const float dt = std::max(time().unscaledDeltaTime, 0.0f);
  // Exponential decay, so the pace doesn't depend on frame rate: after snapTime seconds about 2%
  // (e^-4) of the distance is left.
  const float keep = snapTime > 0.0f ? std::exp(-dt * 4.0f / snapTime) : 0.0f;
  at = goal + (at - goal) * keep;
  // The decay never quite reaches the goal, so the last half screen pixel is snapped.
  if (std::fabs(at - goal) * scale() < kSettlePixels || !std::isfinite(at)) {
    at = goal;
    gliding_ = false;
  }
}

}  // namespace zk
