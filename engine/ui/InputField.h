#pragma once
// A one-line text field. Typing goes to it while it has focus (a press on it
// gives focus, a press elsewhere takes it); Enter fires onSubmit with the
// text and lets go of the focus. The text never grows past characterLimit
// code points (0: no limit) and keeps no control characters.
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace zk {

class InputField : public Component {
 public:
  std::string text;
  int characterLimit = 0;
  std::string placeholder;  // shown, dimmed, while the text is empty
  bool interactable = true;
  Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
  int fontSize = 28;  // reference pixels
  UIEvent<std::string_view> onValueChanged;
  UIEvent<std::string_view> onSubmit;

  // Appends typed UTF-8 up to the limit; bytes that are not UTF-8 are dropped.
  void Type(std::string_view utf8);
  // Removes the last code point.
  void Backspace();
  // The whole text at once, as an editor outside the game (the page's own
  // text box) has it: cleaned and cut as typing would leave it.
  void SetText(std::string_view utf8);
  void Submit();

  bool focused() const { return focused_; }
  void SetFocused(bool focused);
  void OnDisable() override { focused_ = false; }

  // Code points in `text`.
  static size_t Length(std::string_view utf8);
  // What typing `utf8` into an empty field with this limit (0: none) would
  // leave: bytes that are not UTF-8 and control characters dropped, and never
  // cut inside a character. For text that comes from outside, such as a stored name.
  static std::string Clean(std::string_view utf8, int limit);

 private:
  bool focused_ = false;
  void Changed();
};

}  // namespace zk
