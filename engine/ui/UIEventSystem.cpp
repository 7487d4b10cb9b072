/*
 * Routes pointer and keyboard input to the controls on the scene's canvases. Process hands each
 * pointer event to Handle, which hit-tests a press, keeps its target in pointers_ and sends the
 * later drags and the release to that record, wherever the pointer has gone. Typing goes to the
 * field in focus_, while focus moves and focused clicks use keyFocus_, which RefreshKeyboard
 * checks against navigable_ before each use. HitTest refills canvases_ on every call, so a loop
 * that hit-tests must not walk that list.
 */
#include "engine/ui/UIEventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"

namespace zk {
namespace {

template <typename T>
T* Enabled(const SceneObject& o) {
  // Looks at the component's own flag only; whether the object is active in the hierarchy has to
  // be checked by the caller, as HitIn does.
  T* t = o.GetComponent<T>();
  return t && t->enabled() ? t : nullptr;
}

// A plain image with raycastTarget counts although it is no control, so a panel keeps presses from
// what lies behind it. A button that is enabled but not interactable counts too.
bool TakesPresses(const SceneObject& o) {
  if (const UIImage* image = Enabled<UIImage>(o); image && image->raycastTarget) return true;
  return Enabled<Button>(o) || Enabled<Slider>(o) || Enabled<InputField>(o) || Enabled<ScrollView>(o);
}

// The nearest element of type T from `hit` up to its canvas.
template <typename T>
T* Nearest(SceneObject* hit) {
  for (SceneObject* o = hit; o; o = o->parent()) {
    if (T* t = Enabled<T>(*o)) return t;
    // Tested after the element itself, so a T on the canvas object is still found, but the walk
    // does not go on into an outer canvas.
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// The control a press on `hit` goes to: the nearest button, slider or field.
Component* Control(SceneObject* hit) {
  // Nearness decides before type: a press on an image inside a button resolves to the button. On
  // one object a button comes before a slider, and a slider before a field. interactable is not
  // consulted here; Press decides what a control does with the press.
  for (SceneObject* o = hit; o; o = o->parent()) {
    if (Component* c = Enabled<Button>(*o)) return c;
    if (Component* c = Enabled<Slider>(*o)) return c;
    if (Component* c = Enabled<InputField>(*o)) return c;
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

SceneObject* FindIn(SceneObject& o, std::string_view name) {
  if (o.name() == name) return &o;
  for (size_t i = 0; i < o.childCount(); ++i) {
    if (SceneObject* found = FindIn(*o.GetChild(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

void UIEventSystem::Process(Scene& scene, vec2 screenSize) {
  // Comes first because the hit tests below lay elements out in the rectangles the canvases get
  // from this size.
  Canvas::SetScreenSize(scene, screenSize);
  InputAxes& input = scene.input();
  keep_.clear();
  for (const PointerEvent& e : input.pointerEvents()) {
    if (!Handle(scene, e)) keep_.push_back(e);
  }
  // With nothing taken, the queue stays as it is. Otherwise it is rebuilt after the loop, since
  // changing it inside would disturb the iteration; keep_ holds copies in their original order.
  if (keep_.size() == input.pointerEvents().size()) return;
  input.ClearPointerEvents();
  for (const PointerEvent& e : keep_) input.PushPointer(e);
}

// The result points into pointers_, so it must not be used after an element is added or erased.
UIEventSystem::Pointer* UIEventSystem::Find(int id) {
  for (Pointer& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

bool UIEventSystem::Captured(int pointerId) const {
  return std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == pointerId; });
}

bool UIEventSystem::Handle(Scene& scene, const PointerEvent& e) {
  Pointer* held = Find(e.pointerId);
  switch (e.phase) {
    case PointerPhase::Press: {
      if (held) {
        // A press without its release (a lost window focus, say): the old one ends unclicked.
        if (Button* b = held->button.get()) b->PointerUp();
        if (ScrollView* s = held->scroll.get(); s && held->scrolling) s->EndDrag();
        std::erase_if(pointers_, [&](const Pointer& p) { return p.id == e.pointerId; });
      }
      // Noted for each press, including those the UI takes, just as drags and releases are noted
      // below before anyone claims them.
      scene.input().NotePress(e.position, e.pointerId);
      SceneObject* hit = HitTest(scene, e.position);
      if (!hit) {
        // A press outside the UI ends typing, and the event is left for the game.
        Focus(nullptr);
        return false;
      }
      Press(scene, e, hit);
      return true;
    }
    case PointerPhase::Drag: {
      scene.input().NoteDrag(e.pointerId, e.position);
      // A pointer whose press went to the game stays with the game, even when it moves over a
      // control.
      if (!held) return false;
      // The slider is asked before the scroll view, so a slider inside a view slides and does not
      // scroll it.
      if (Slider* s = held->slider.get()) {
        SlideTo(*s, e.position);
      } else if (ScrollView* v = held->scroll.get()) {
        if (held->scrolling) {
          v->Drag(e.position - held->last);
        } else if (glm::length(e.position - held->pressedAt) > kDragThreshold) {
          // The press was on a button inside the view: the view takes it over.
          if (Button* b = held->button.get()) b->PointerUp();
          held->button = nullptr;
          held->scrolling = true;
          v->BeginDrag();
          // The first step covers the whole way from the press: with a threshold of 10, a move of
          // 12 pixels scrolls by all 12, and later events add only the distance since the last
          // one. Clearing the button above keeps the release from clicking it.
          v->Drag(e.position - held->pressedAt);
        }
      }
      held->last = e.position;
      return true;
    }
    case PointerPhase::Release: {
      scene.input().NoteRelease(e.pointerId);
      if (!held) return false;
      // Copied because the erase invalidates held. The record is gone before Click runs, so its
      // listeners already find the pointer no longer captured.
      const Pointer p = *held;
      std::erase_if(pointers_, [&](const Pointer& q) { return q.id == e.pointerId; });
      if (Button* b = p.button.get()) {
        // Read before PointerUp, which ends the press this flag reports.
        const bool wasHeld = b->pressed();
        b->PointerUp();
        // A click only when released over the button that was pressed, and still held.
        if (wasHeld && Control(HitTest(scene, e.position)) == b) b->Click();
      }
      if (ScrollView* v = p.scroll.get(); v && p.scrolling) v->EndDrag();
      return true;
    }
  }
  return false;
}

void UIEventSystem::Press(Scene& scene, const PointerEvent& e, SceneObject* hit) {
  (void)scene;
  Pointer p;
  p.id = e.pointerId;
  p.pressedAt = p.last = e.position;
  // Remembered even when a control is hit, so that a drag past the threshold can still become a
  // scroll.
  p.scroll = Nearest<ScrollView>(hit);
  Component* control = Control(hit);
  InputField* field = dynamic_cast<InputField*>(control);
  // field is null for a press on anything but a text field, so such a press ends the typing.
  Focus(field);
  // A field pressed has the keyboard's focus too: Tab goes on from there.
  if (field && focused() == field) keyFocus_ = field;
  // A button that can't be clicked, or a slider that isn't interactable, gets no entry of its own,
  // but the pointer is still recorded below and its drags and release stay with the UI.
  if (auto* b = dynamic_cast<Button*>(control); b && b->clickable()) {
    p.button = b;
    b->PointerDown();
  } else if (auto* s = dynamic_cast<Slider*>(control); s && s->interactable) {
    p.slider = s;
    SlideTo(*s, e.position);
  } else if (!control && p.scroll) {
    // On bare content there is no click to protect, so the drag starts at once, without the
    // threshold.
    p.scrolling = true;
    p.scroll->BeginDrag();
  }
  pointers_.push_back(p);
}

void UIEventSystem::Focus(InputField* field) {
  InputField* old = focus_.get();
  if (old && old != field) old->SetFocused(false);
  focus_ = nullptr;
  if (field && field->interactable) {
    field->SetFocused(true);
    // Remembered only if the field accepted the focus.
    if (field->focused()) focus_ = field;
  }
}

InputField* UIEventSystem::focused() const {
  InputField* f = focus_.get();
  // The field's own state is asked again each time, so one that was hidden or lost its focus gets
  // no more text even while focus_ still refers to it.
  return f && f->focused() && f->isActiveAndEnabled() ? f : nullptr;
}

bool UIEventSystem::TypeText(std::string_view utf8) {
  InputField* f = focused();
  if (!f) return false;
  f->Type(utf8);
  return true;
}

bool UIEventSystem::PressKey(Key key) {
  InputField* f = focused();
  if (!f) return false;
  if (key == Key::Backspace) f->Backspace();
  if (key == Key::Enter) {
    // Cleared before Submit, so whatever Submit sets off finds no focused field, and a focus it
    // sets is not wiped afterwards.
    focus_ = nullptr;
    // Confirmed, the keyboard goes back to the screen's marked button (the menu's PLAY).
    if (keyFocus_.get() == f) keyFocus_ = nullptr;
    f->Submit();
  }
  return true;
}

void UIEventSystem::SlideTo(Slider& slider, vec2 p) {
  const ScreenRect r = ScreenRectOf(slider.gameObject());
  // Guards the division below. With x = 100 and width 200, a press at 150 gives (150 - 100) / 200
  // = 0.25.
  if (r.width <= 0.0f) return;
  slider.SetNormalizedValue((p.x - r.x) / r.width);
}

SceneObject* UIEventSystem::HitIn(SceneObject& object, const ScreenRect& parent, float scale, float minTouch,
                                  vec2 p) {
  if (!object.activeInHierarchy()) return nullptr;
  const UIRect* own = object.GetComponent<UIRect>();
  // An object without a UIRect passes its parent's rectangle on to its children, the same rule
  // ScreenRectOf follows.
  const ScreenRect rect = own ? own->Layout(parent, scale, minTouch) : parent;
  // A scroll view shows (and takes presses for) its content only inside itself.
  if (Enabled<ScrollView>(object) && !rect.Contains(p)) return nullptr;
  // Last child first, and children before the object itself, so the element on top wins. Children
  // may stick out of their parent and still be hit, except inside a scroll view.
  for (size_t i = object.childCount(); i-- > 0;) {
    if (SceneObject* hit = HitIn(*object.GetChild(i), rect, scale, minTouch, p)) return hit;
  }
  return own && rect.Contains(p) && TakesPresses(object) ? &object : nullptr;
}

SceneObject* UIEventSystem::HitTest(Scene& scene, vec2 p) {
  Canvas::Gather(scene, canvases_);
  for (size_t i = canvases_.size(); i-- > 0;) {
    Canvas* c = canvases_[i];
    if (SceneObject* hit = HitIn(c->gameObject(), c->contentRect(), c->scaleFactor(), c->minTouchPixels(), p)) {
      return hit;
    }
  }
  return nullptr;
}

SceneObject* UIEventSystem::FindIncludingInactive(Scene& scene, std::string_view name) {
  std::vector<SceneObject*> roots;
  scene.RootObjects(roots);
  for (SceneObject* root : roots) {
    if (SceneObject* found = FindIn(*root, name)) return found;
  }
  return nullptr;
}

// Checks run from the plainest refusal to the costliest, so the reason names the first obstacle;
// why is written only on refusal.
bool UIEventSystem::Click(Scene& scene, SceneObject& object, std::string& why) {
  const std::string name = "'" + object.name() + "'";
  if (!object.activeInHierarchy()) {
    why = name + " is hidden";
    return false;
  }
  Button* button = object.GetComponent<Button>();
  if (!button) {
    why = name + " is not clickable (it is not a button)";
    return false;
  }
  if (!button->enabled() || !button->interactable) {
    why = name + " is disabled";
    return false;
  }
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled()) {
    why = name + " is not on a shown canvas";
    return false;
  }
  if (!object.GetComponent<UIRect>()) {
    why = name + " has no place on the screen (no UIRect)";
    return false;
  }
  const ScreenRect rect = ScreenRectOf(object);
  SceneObject* hit = HitTest(scene, rect.center());
  // Compares controls and not objects, since the hit may be a child, such as an image lying on the
  // button.
  if (Control(hit) != button) {
    why = hit ? name + " is covered by '" + hit->name() + "'" : name + " has no area on the screen";
    return false;
  }
  // Goes straight to Handle and so past the scene's event queue, yet runs the same steps as a real
  // press. The id -1 gives it a record of its own, which the release removes.
  PointerEvent e{PointerPhase::Press, rect.center(), -1};
  Handle(scene, e);
  e.phase = PointerPhase::Release;
  Handle(scene, e);
  return true;
}

void UIEventSystem::CollectFocusable(Scene& scene, SceneObject& object, const ScreenRect& screen) {
  if (!object.activeInHierarchy()) return;
  Component* usable = nullptr;
  if (Button* b = Enabled<Button>(object); b && b->interactable) usable = b;
  if (InputField* f = Enabled<InputField>(object); !usable && f && f->interactable) usable = f;
  if (usable && object.GetComponent<UIRect>()) {
    // Only what a player can see and press: on the screen (a tray slid away is
    // not) and reached by a press at its centre (nothing covers it).
    const ScreenRect r = ScreenRectOf(object);
    // Each candidate costs a full hit test, which also overwrites canvases_.
    if (r.width > 0.0f && r.height > 0.0f && screen.Contains(r.center()) &&
        Control(HitTest(scene, r.center())) == usable) {
      navigable_.push_back(usable);
    }
  }
  for (size_t i = 0; i < object.childCount(); ++i) CollectFocusable(scene, *object.GetChild(i), screen);
}

void UIEventSystem::SortInReadingOrder() {
  // By the middles, top to bottom; a row is what lies level with its first
  // element (middles closer than half the smaller height), read left to right.
  // Plain sorts: a stable one would take a buffer, and this runs every frame.
  auto rect = [](const Component* c) { return ScreenRectOf(c->gameObject()); };
  std::sort(navigable_.begin(), navigable_.end(), [&](const Component* a, const Component* b) {
    const vec2 ca = rect(a).center(), cb = rect(b).center();
    return ca.y != cb.y ? ca.y < cb.y : ca.x < cb.x;
  });
  for (size_t first = 0; first < navigable_.size();) {
    const ScreenRect lead = rect(navigable_[first]);
    size_t end = first + 1;
    while (end < navigable_.size()) {
      const ScreenRect next = rect(navigable_[end]);
      // Measured against the row's first element and not the previous one, so a staircase of
      // buttons can't chain into one row. With a lead 40 high at y 100, one 30 high at 112 joins
      // (12 < 15), while at 116 it starts a new row.
      if (std::abs(next.center().y - lead.center().y) >= 0.5f * std::min(lead.height, next.height)) break;
      ++end;
    }
    std::sort(navigable_.begin() + static_cast<std::ptrdiff_t>(first),
              navigable_.begin() + static_cast<std::ptrdiff_t>(end), [&](const Component* a, const Component* b) {
                const vec2 ca = rect(a).center(), cb = rect(b).center();
                return ca.x != cb.x ? ca.x < cb.x : ca.y < cb.y;
              });
    first = end;
  }
}

void UIEventSystem::SetKeyFocus(Component* target) {
  keyFocus_ = target;
  auto* field = dynamic_cast<InputField*>(target);
  if (field) {
    Focus(field);
  } else if (InputField* typing = focus_.get(); typing && typing->focused()) {
    // Tabbing away from the field ends its typing, as a press elsewhere does.
    Focus(nullptr);
  }
}

void UIEventSystem::RefreshKeyboard(Scene& scene) {
  navigable_.clear();
  // HitTest refills canvases_: the walk keeps its own list.
  Canvas::Gather(scene, keyCanvases_);
  const std::vector<Canvas*>& canvases = keyCanvases_;
  Canvas* top = nullptr;
  // Runs from the top canvas down and stops at the first with something usable; canvases that
  // offer nothing are passed over.
  for (size_t i = canvases.size(); i-- > 0 && !top;) {
    CollectFocusable(scene, canvases[i]->gameObject(), canvases[i]->contentRect());
    if (!navigable_.empty()) top = canvases[i];
  }
  SortInReadingOrder();
  const bool appeared = top != keyCanvas_.get();
  keyCanvas_ = top;
  Component* focus = keyFocus_.get();
  // navigable_ holds no nulls, so an empty focus also lands here and the default button is tried
  // again at each refresh. keyFocus_ is set directly, not through SetKeyFocus, so a field being
  // typed in keeps its typing.
  if (appeared || std::find(navigable_.begin(), navigable_.end(), focus) == navigable_.end()) {
    keyFocus_ = nullptr;
    for (Component* c : navigable_) {
      if (auto* b = dynamic_cast<Button*>(c); b && b->defaultSelected) {
        keyFocus_ = b;
        break;
      }
    }
  }
}

Button* UIEventSystem::KeyboardFocus(Scene& scene) {
  RefreshKeyboard(scene);
  return dynamic_cast<Button*>(keyFocus_.get());
}

SceneObject* UIEventSystem::KeyboardFocusObject(Scene& scene) {
  RefreshKeyboard(scene);
  Component* c = keyFocus_.get();
  return c ? &c->gameObject() : nullptr;
}

bool UIEventSystem::MoveFocus(Scene& scene, int step) {
  RefreshKeyboard(scene);
  if (navigable_.empty() || step == 0) return false;
  const auto n = static_cast<std::ptrdiff_t>(navigable_.size());
  // Equals n when the focus is not in the list, which the test below relies on.
  const auto at = std::find(navigable_.begin(), navigable_.end(), keyFocus_.get()) - navigable_.begin();
  std::ptrdiff_t next = 0;
  if (at >= n) {
    next = step > 0 ? 0 : n - 1;
  } else {
    // The remainder of a negative number is negative in C++, hence the added n: with three
    // entries, one step back from 0 gives (-1 + 3) % 3 = 2. Only the sign of step counts.
    next = ((at + (step > 0 ? 1 : -1)) % n + n) % n;
  }
  SetKeyFocus(navigable_[static_cast<size_t>(next)]);
  return true;
}

bool UIEventSystem::MoveFocusToward(Scene& scene, vec2 direction) {
  RefreshKeyboard(scene);
  const float length = glm::length(direction);
  // Written as a negation so that a NaN length is refused too.
  if (navigable_.empty() || !(length > 0.0f)) return false;
  Component* from = keyFocus_.get();
  if (!from) return MoveFocus(scene, direction.x + direction.y > 0.0f ? 1 : -1);
  const vec2 dir = direction / length;
  const vec2 at = ScreenRectOf(from->gameObject()).center();
  // Only within a wide cone: a button barely ahead but far to the side lies in
  // another direction, and going there would lose the player.
  constexpr float kConeAcross = 2.5f;
  Component* best = nullptr;
  float bestScore = 0.0f;
  for (Component* c : navigable_) {
    if (c == from) continue;
    const vec2 d = ScreenRectOf(c->gameObject()).center() - at;
    const float along = glm::dot(d, dir);
    if (along <= 0.5f) continue;  // beside or behind
    // The cross product with a unit vector is the distance from the line along dir. The cone then
    // lets a target 40 ahead lie up to 100 to the side.
    const float across = std::abs(d.x * dir.y - d.y * dir.x);
    if (across > kConeAcross * along) continue;
    // Straight ahead beats a little nearer off to the side.
    const float score = along + 2.0f * across;
    if (!best || score < bestScore) {
      best = c;
      bestScore = score;
    }
  }
  if (!best) return false;
  SetKeyFocus(best);
  return true;
}

bool UIEventSystem::ClickCancel(Scene& scene) {
  RefreshKeyboard(scene);
  // The list covers one canvas only, so a cancel button on a canvas below is not reached; with
  // several, the first in reading order is clicked.
  for (Component* c : navigable_) {
    auto* b = dynamic_cast<Button*>(c);
    if (!b || !b->cancel) continue;
    std::string why;
    return Click(scene, b->gameObject(), why);
  }
  return false;
}

bool UIEventSystem::ClickFocused(Scene& scene) {
  RefreshKeyboard(scene);
  Component* c = keyFocus_.get();
  if (auto* field = dynamic_cast<InputField*>(c)) {
    // Back to typing after the field was confirmed or left.
    Focus(field);
    // False when the field did not take the focus.
    return focused() != nullptr;
  }
  auto* b = dynamic_cast<Button*>(c);
  if (!b) return false;
  std::string why;
  return Click(scene, b->gameObject(), why);
}

}  // namespace zk
