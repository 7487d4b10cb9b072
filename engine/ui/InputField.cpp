/*
 * Edits one line of UTF-8 by whole code points and tells listeners of each change. Type and
 * SetText both filter through AppendText, and Changed then runs the value handlers. Type,
 * Backspace and Submit first report to the scene's tap, when TapOutside gives one, and keep a
 * TapHold while they change the field and run handlers. Focus changes are reported too; SetText
 * reports nothing to the tap.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/Scene.h"

namespace zk {
namespace {

// The length of the UTF-8 sequence starting at s[i], 0 when it is not a valid one.
size_t SequenceLength(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  // Leads 0xc0 and 0xc1 could only begin overlong forms of ASCII, and those above 0xf4 would pass
  // U+10FFFF, so all of them are refused.
  if (b < 0x80) n = 1;
  else if ((b & 0xe0) == 0xc0 && b >= 0xc2) n = 2;
  else if ((b & 0xf0) == 0xe0) n = 3;
  else if ((b & 0xf8) == 0xf0 && b <= 0xf4) n = 4;
  else return 0;
  // A sequence cut short by the end is invalid; this also keeps the loop below inside s.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return 0;
  }
  return n;
}

// Appends the text of `utf8` to `out` while `length` stays under `limit`; true if any was added.
bool AppendText(std::string& out, size_t& length, std::string_view utf8, size_t limit) {
  bool changed = false;
  for (size_t i = 0; i < utf8.size() && length < limit;) {
    const size_t n = SequenceLength(utf8, i);
    if (n == 0) {
      // Only one byte is skipped, so reading resumes at the next valid lead: 0xe2 followed by "A"
      // loses the 0xe2 and keeps the A.
      ++i;
      continue;
    }
    // One line: newlines, tabs and other control characters are not text.
    if (!(n == 1 && (static_cast<unsigned char>(utf8[i]) < 0x20 || utf8[i] == 0x7f))) {
      out.append(utf8.substr(i, n));
      ++length;
      changed = true;
    }
    i += n;
  }
  return changed;
}

size_t LimitOf(int characterLimit) { return characterLimit > 0 ? static_cast<size_t>(characterLimit) : SIZE_MAX; }

}  // namespace

size_t InputField::Length(std::string_view utf8) {
  size_t count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1 : 0;
  return count;
}

std::string InputField::Clean(std::string_view utf8, int limit) {
  std::string out;
  size_t length = 0;
  AppendText(out, length, utf8, LimitOf(limit));
  return out;
}

void InputField::Type(std::string_view utf8) {
  if (!interactable) return;
  if (FrameTap* tap = scene().TapOutside()) tap->OnAct(FrameTap::Act::FieldType, order(), utf8);
  Scene::TapHold hold(scene());
  // What is already there counts towards the limit: with a limit of 5, typing "defg" after "abc"
  // adds only "de".
  size_t length = Length(text);
  if (AppendText(text, length, utf8, LimitOf(characterLimit))) Changed();
}

void InputField::Backspace() {
  if (!interactable || text.empty()) return;
  if (FrameTap* tap = scene().TapOutside()) tap->OnAct(FrameTap::Act::FieldBackspace, order());
  Scene::TapHold hold(scene());
  // Steps back over continuation bytes to the lead, so both bytes of a two-byte character go
  // together.
  size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
  text.erase(end);
  Changed();
}

void InputField::SetText(std::string_view utf8) {
  if (!interactable) return;
  std::string clean = Clean(utf8, characterLimit);
  // An unchanged text raises no event, however often it is set.
  if (clean == text) return;
  text = std::move(clean);
  Changed();
}

void InputField::Submit() {
  if (FrameTap* tap = scene().TapOutside()) tap->OnAct(FrameTap::Act::FieldSubmit, order());
  Scene::TapHold hold(scene());
  // Focus goes before the check below, so a field that can't submit still lets go of it.
  focused_ = false;
  if (!interactable || !isActiveAndEnabled()) return;
  onSubmit.Invoke(scene().operations(), gameObject().name(), std::string_view(text));
}

void InputField::Changed() { onValueChanged.Invoke(scene().operations(), gameObject().name(), std::string_view(text)); }

void InputField::SetFocused(bool focused) {
  const bool next = focused && interactable && isActiveAndEnabled();
  if (next != focused_) {
    if (FrameTap* tap = scene().TapOutside()) tap->OnAct(next ? FrameTap::Act::FieldFocus : FrameTap::Act::FieldBlur, order());
  }
  focused_ = next;
}

}  // namespace zk
