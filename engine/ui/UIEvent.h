#pragma once
// What a UI element does when it fires: operations bound by name (looked up
// in the scene's registry when the event fires, so a button may be built
// before its operation is bound) and plain listeners. An operation bound
// without a fixed argument gets the event's value as its argument text.
#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/OperationRegistry.h"

namespace zk {

struct OperationBinding {
  std::string operation;
  std::optional<std::string> argument;
};

template <typename... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddOperation(std::string operation, std::optional<std::string> argument = std::nullopt) {
    operations_.push_back({std::move(operation), std::move(argument)});
  }
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() {
    operations_.clear();
    listeners_.clear();
  }
  const std::vector<OperationBinding>& operations() const { return operations_; }
  bool empty() const { return operations_.empty() && listeners_.empty(); }

  // `who` names the element in the log when an operation complains.
  void Invoke(OperationRegistry& registry, std::string_view who, Args... args) const {
    for (const OperationBinding& binding : operations_) {
      std::string complaint;
      if (binding.argument) {
        complaint = registry.Call(binding.operation, *binding.argument);
      } else if constexpr (sizeof...(Args) == 1) {
        ArgumentBuffer buffer;
        complaint = registry.Call(binding.operation, (buffer.Text(args), ...));
      } else {
        complaint = registry.Call(binding.operation);
      }
      if (!complaint.empty()) Log::Error("UI '{}': {}", who, complaint);
    }
    for (const Listener& listener : listeners_) listener(args...);
  }

 private:
  // The value as argument text, without allocating for numbers.
  struct ArgumentBuffer {
    char chars[32];
    std::string_view Text(float v) {
      auto [end, ec] = std::to_chars(chars, chars + sizeof chars, v);
      return ec == std::errc() ? std::string_view(chars, static_cast<size_t>(end - chars)) : std::string_view{};
    }
    std::string_view Text(int v) {
      auto [end, ec] = std::to_chars(chars, chars + sizeof chars, v);
      return ec == std::errc() ? std::string_view(chars, static_cast<size_t>(end - chars)) : std::string_view{};
    }
    std::string_view Text(std::string_view v) { return v; }
  };

  std::vector<OperationBinding> operations_;
  std::vector<Listener> listeners_;
};

}  // namespace zk
