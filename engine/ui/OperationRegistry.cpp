/*
 * Keeps handlers by name and runs them on request, passing back the handler's error text. When a
 * scene is set, Call reports to its tap, if there is one, and runs the handler under a TapHold.
 * The Parse helpers give nullopt for a missing or malformed argument, so the binding words the
 * complaint.
 */
#include "engine/ui/OperationRegistry.h"

#include "engine/scene/Scene.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace zk {

void OperationRegistry::Register(std::string name, Handler handler) {
  if (handlers_.count(name) != 0) Log::Warning("Operation '{}' bound twice; the later binding wins", name);
  handlers_[std::move(name)] = std::move(handler);
}

bool OperationRegistry::Has(std::string_view name) const { return handlers_.find(name) != handlers_.end(); }

std::string OperationRegistry::Call(std::string_view name, std::optional<std::string_view> argument) const {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) return "unknown operation '" + std::string(name) + "'";
  if (!scene_) return it->second(argument);
  // Unknown names have returned by now, so the tap hears only of operations that exist.
  if (FrameTap* tap = scene_->TapOutside()) tap->OnAct(FrameTap::Act::Operation, 0, name, argument);
  Scene::TapHold hold(*scene_);
  return it->second(argument);
}

// The names come out sorted, as the map keeps them.
std::vector<std::string> OperationRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(handlers_.size());
  for (const auto& [name, handler] : handlers_) names.push_back(name);
  return names;
}

std::optional<int> OperationRegistry::ParseInt(std::optional<std::string_view> argument) {
  if (!argument || argument->empty()) return std::nullopt;
  int value = 0;
  const char* end = argument->data() + argument->size();
  auto [ptr, ec] = std::from_chars(argument->data(), end, value);
  // The whole text must be a number: "12x" stops early and " 5" or "+5" doesn't start, so all give
  // nullopt, as does a value too large for int.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<float> OperationRegistry::ParseFloat(std::optional<std::string_view> argument) {
  if (!argument || argument->empty()) return std::nullopt;
  float value = 0.0f;
  const char* end = argument->data() + argument->size();
  auto [ptr, ec] = std::from_chars(argument->data(), end, value);
  // from_chars accepts "inf" and "nan", hence the extra check.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Case matters: "True" gives nullopt.
std::optional<bool> OperationRegistry::ParseBool(std::optional<std::string_view> argument) {
  if (!argument) return std::nullopt;
  if (*argument == "true" || *argument == "1") return true;
  if (*argument == "false" || *argument == "0") return false;
  return std::nullopt;
}

}  // namespace zk
