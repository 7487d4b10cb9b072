/*
 * Binds the operations that scene buttons call by name and checks the text arguments they are
 * given. BindAll runs each subsystem's binding function against a Binder, which writes either to
 * the scene's registry, for BindOperations, or to a map of argument kinds, for
 * BoundOperationArgument. One list serving both keeps the two in step.
 */
#include "scene/Operations.h"

#include <fmt/format.h>

#include <map>
#include <utility>

#include "engine/ui/OperationRegistry.h"
#include "scene/OperationBinder.h"
#include "scene/replay/ReplaysScreenBuild.h"

namespace zk {
namespace {

const char* KindText(OperationArgument kind) {
  switch (kind) {
    case OperationArgument::None: return "no argument";
    case OperationArgument::Bool: return "true or false";
    case OperationArgument::Int: return "an integer";
    case OperationArgument::Float: return "a number";
    case OperationArgument::Text: return "a text";
  }
  return "?";
}

void BindAll(Binder& b) {
  BindMatchOperations(b);
  BindMenuOperations(b);
  BindSettingsOperations(b);
  BindScreenOperations(b);
  BindDesktopOperations(b);
  BindCustomizationOperations(b);
  BindDuelOperations(b);
  BindDevToolsOperations(b);
  BindProgressionOperations(b);
  BindReplayOperations(b);
}

// Built on the first call and kept for the rest of the run. The Binder has no registry here, so it
// records each name's kind and registers nothing.
const std::map<std::string, OperationArgument, std::less<>>& Kinds() {
  static const auto kinds = [] {
    std::map<std::string, OperationArgument, std::less<>> out;
    Binder b(nullptr, &out);
    BindAll(b);
    return out;
  }();
  return kinds;
}

}  // namespace

void BindOperations(OperationRegistry& ops) {
  Binder b(&ops, nullptr);
  BindAll(b);
}

std::optional<OperationArgument> BoundOperationArgument(std::string_view name) {
  const auto& kinds = Kinds();
  auto it = kinds.find(name);
  if (it == kinds.end()) return std::nullopt;
  return it->second;
}

// None accepts only an absent argument, while Text accepts any present one, even an empty one. A
// missing argument gets its own message, since the last line dereferences it.
std::string CheckOperationArgument(std::string_view name, OperationArgument kind, Argument argument) {
  bool ok = false;
  switch (kind) {
    case OperationArgument::None: ok = !argument.has_value(); break;
    case OperationArgument::Bool: ok = OperationRegistry::ParseBool(argument).has_value(); break;
    case OperationArgument::Int: ok = OperationRegistry::ParseInt(argument).has_value(); break;
    case OperationArgument::Float: ok = OperationRegistry::ParseFloat(argument).has_value(); break;
    case OperationArgument::Text: ok = argument.has_value(); break;
  }
  if (ok) return {};
  if (!argument) return fmt::format("'{}' needs an argument: {}", name, KindText(kind));
  return fmt::format("'{}' takes {}, not '{}'", name, KindText(kind), *argument);
}

}  // namespace zk
