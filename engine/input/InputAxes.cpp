/*
 * Axis values sit in one flat list, each entry keyed by its name and the control that wrote it,
 * null meaning the device. Writes update an entry or append one. Reads scan in registration order,
 * so the list's order decides between controls.
 */
#include "engine/input/InputAxes.h"

#include <algorithm>
#include <cmath>

namespace zk {

void InputAxes::SetAxis(std::string_view name, float value) { SetAxis(name, value, nullptr); }

void InputAxes::SetAxis(std::string_view name, float value, const void* control) {
  // std::clamp lets NaN through, so it is zeroed first; infinity also becomes 0, not 1.
  if (!std::isfinite(value)) value = 0.0f;
  value = std::clamp(value, -1.0f, 1.0f);
  for (Axis& axis : axes_) {
    if (axis.control == control && axis.name == name) {
      axis.value = value;
      return;
    }
  }
  axes_.push_back({std::string(name), value, control});
}

void InputAxes::Unregister(const void* control) {
  // Null would match every device entry and erase them.
  if (!control) return;
  std::erase_if(axes_, [&](const Axis& a) { return a.control == control; });
}

float InputAxes::GetAxis(std::string_view name) const {
  float registered = 0.0f;
  for (const Axis& axis : axes_) {
    if (axis.name != name || axis.value == 0.0f) continue;
    if (!axis.control) return axis.value;
    // The scan continues because a later non-zero device entry still wins.
    if (registered == 0.0f) registered = axis.value;
  }
  return registered;
}

bool InputAxes::HasAxis(std::string_view name) const {
  return std::any_of(axes_.begin(), axes_.end(), [&](const Axis& a) { return a.name == name; });
}

void InputAxes::ClearAxes() {
  // Entries stay, so HasAxis and the order are unaffected.
  for (Axis& axis : axes_) axis.value = 0.0f;
}

void InputAxes::SetKey(std::string_view key, bool down) {
  auto it = std::find(keysDown_.begin(), keysDown_.end(), key);
  // Repeated downs store one entry, so one up releases the key.
  if (down && it == keysDown_.end()) keysDown_.emplace_back(key);
  if (!down && it != keysDown_.end()) keysDown_.erase(it);
}

bool InputAxes::GetKey(std::string_view key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

float InputAxes::DeviceAxis(std::string_view name) const {
  for (const Axis& a : axes_) {
    if (!a.control && a.name == name) return a.value;
  }
  return 0.0f;
}

}  // namespace zk
