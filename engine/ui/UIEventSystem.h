#pragma once
// Delivers the frame's pointer events to the UI. Canvases are searched top
// first (sortingOrder, then creation), and inside one the later siblings and
// children before what they cover. A press that lands on the UI belongs to
// the UI until its release: those events are taken out of the scene's input,
// the rest stay for the game's controls.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAxes.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIRect.h"

namespace zk {

class Button;
class Canvas;
class InputField;
class Scene;
class SceneObject;
class ScrollView;
class Slider;

class UIEventSystem {
 public:
  // A press moving this far (screen pixels) inside a scroll view drags the view instead.
  static constexpr float kDragThreshold = 10.0f;

  enum class Key { Enter, Backspace };

  // Sets the canvases' screen size, then handles and removes the UI's pointer events.
  void Process(Scene& scene, vec2 screenSize);
  // One pointer event; true when the UI took it.
  bool Handle(Scene& scene, const PointerEvent& event);

  // Typed text and editing keys for the focused field; false when no field has focus.
  bool TypeText(std::string_view utf8);
  bool PressKey(Key key);
  InputField* focused() const;

  // The top-most object at a screen point that takes presses; null when none.
  SceneObject* HitTest(Scene& scene, vec2 screenPoint);
  // Whether the pointer's press went to the UI and it is still held.
  bool Captured(int pointerId) const;

  // A user's click on the object: a press and release at its centre. Refused,
  // with the reason, when it is hidden, disabled, not a button or covered.
  bool Click(Scene& scene, SceneObject& object, std::string& why);
  // The object of that name, active or not (the first found depth first from the roots).
  static SceneObject* FindIncludingInactive(Scene& scene, std::string_view name);

  // Keyboard focus: one of the buttons or text fields a user could use now on
  // the top-most canvas that has any, on the screen and not covered. They are
  // visited in reading order (rows top to bottom, each left to right). When
  // that canvas changes, the focus starts on its button marked
  // defaultSelected, or on none. A field with the focus takes the typing.
  Button* KeyboardFocus(Scene& scene);        // null when the focus is on a field or nowhere
  SceneObject* KeyboardFocusObject(Scene& scene);  // the button or field with the focus
  // Tab (+1) and Shift+Tab (-1): the next or previous in reading order,
  // wrapping; from no focus the first or the last. False when there is nothing to focus.
  bool MoveFocus(Scene& scene, int step);
  // Arrows: the nearest one in that direction (screen pixels, y down), by
  // distance along it plus twice the distance across, within a cone about
  // it; from no focus as Tab. False when none lies that way.
  bool MoveFocusToward(Scene& scene, vec2 direction);
  // Enter: a click on the focused button, or typing into the focused field;
  // false when nothing has focus.
  bool ClickFocused(Scene& scene);
  // Escape: a click on the cancel button of the canvas the focus is on; false
  // when that canvas has none (a window that must be answered stays).
  bool ClickCancel(Scene& scene);

 private:
  struct Pointer {
    int id = 0;
    Ref<Button> button;
    Ref<Slider> slider;
    Ref<ScrollView> scroll;
    vec2 pressedAt{0.0f}, last{0.0f};
    bool scrolling = false;
  };

  std::vector<Pointer> pointers_;
  std::vector<Canvas*> canvases_;
  std::vector<PointerEvent> keep_;
  Ref<InputField> focus_;
  Ref<Canvas> keyCanvas_;
  Ref<Component> keyFocus_;
  std::vector<Component*> navigable_;  // buttons and fields, in reading order
  std::vector<Canvas*> keyCanvases_;

  Pointer* Find(int id);
  void Press(Scene& scene, const PointerEvent& e, SceneObject* hit);
  void Focus(InputField* field);
  static void SlideTo(Slider& slider, vec2 p);
  SceneObject* HitIn(SceneObject& object, const ScreenRect& parent, float scale, float minTouch, vec2 p);
  // Fills navigable_ from the top-most canvas with usable buttons and fields and keeps the focus on one of them.
  void RefreshKeyboard(Scene& scene);
  void CollectFocusable(Scene& scene, SceneObject& object, const ScreenRect& screen);
  void SortInReadingOrder();
  // Moves the keyboard focus; a field gets the typing, a field left loses it.
  void SetKeyFocus(Component* target);
};

}  // namespace zk
