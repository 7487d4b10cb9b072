#pragma once
// A view that drags its content along one axis. With page snapping, a
// release glides to a page: the next one when the drag went a fifth of a page
// or more, else back to the page it started on. Pages are the view's own
// width (height when vertical) unless pageSize says otherwise.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIRect.h"

namespace zk {

class ScrollView : public Component {
 public:
  static constexpr float kSwipeShare = 0.2f;  // of a page, to turn it

  Ref<UIRect> content;  // moved through its offset
  bool horizontal = true;  // else vertical
  bool pageSnapping = true;
  float pageSize = 0.0f;   // reference pixels; 0: the view's own extent
  int pageCount = 0;       // 0: as many as the content's extent holds
  float snapTime = 0.12f;  // seconds to settle on a page, roughly
  UIEvent<int> onPageChanged;

  // The page the view is on or gliding to.
  int currentPage() const { return page_; }
  // Goes to a page, clamped to those there are; at once or gliding.
  void SetPage(int page, bool animate = true);
  bool settled() const { return !gliding_ && !dragging_; }

  // Pointer plumbing from the event system; deltas in screen pixels.
  void BeginDrag();
  void Drag(vec2 screenDelta);
  void EndDrag();
  bool dragging() const { return dragging_; }

  float page() const;  // the page extent in reference pixels
  int pages() const;

  void Update() override;

 private:
  int page_ = 0;
  int dragStartPage_ = 0;
  float dragMoved_ = 0.0f;  // reference pixels along the axis, signed
  bool dragging_ = false;
  bool gliding_ = false;

  float& axisOffset() const;
  float scale() const;
};

}  // namespace zk
