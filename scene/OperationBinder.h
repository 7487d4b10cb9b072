#pragma once
// How a scene file binds its subsystem's operations: one Binder line per
// operation, each finding its singleton through Instance<T>() when called.
#include <fmt/format.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/OperationRegistry.h"
#include "scene/Operations.h"

namespace zk {

using Argument = std::optional<std::string_view>;

// The singleton of each class that scene buttons reach; each binding file
// specialises it for its own classes.
template <typename T>
T* Instance();

class Binder {
 public:
  Binder(OperationRegistry* ops, std::map<std::string, OperationArgument, std::less<>>* kinds)
      : ops_(ops), kinds_(kinds) {}

  template <typename T>
  void None(std::string_view component, std::string_view operation, void (*act)(T&)) {
    Add<T>(component, operation, OperationArgument::None, [act](T& target, Argument) { act(target); });
  }
  template <typename T>
  void Bool(std::string_view component, std::string_view operation, void (*act)(T&, bool)) {
    Add<T>(component, operation, OperationArgument::Bool,
           [act](T& target, Argument a) { act(target, *OperationRegistry::ParseBool(a)); });
  }
  template <typename T>
  void Int(std::string_view component, std::string_view operation, void (*act)(T&, int)) {
    Add<T>(component, operation, OperationArgument::Int,
           [act](T& target, Argument a) { act(target, *OperationRegistry::ParseInt(a)); });
  }
  template <typename T>
  void String(std::string_view component, std::string_view operation, void (*act)(T&, std::string_view)) {
    Add<T>(component, operation, OperationArgument::Text, [act](T& target, Argument a) { act(target, *a); });
  }
  // A static operation: it runs whether or not the class has an instance.
  void Static(std::string_view component, std::string_view operation, void (*act)()) {
    std::string name = fmt::format("{}.{}", component, operation);
    if (kinds_) (*kinds_)[name] = OperationArgument::None;
    if (!ops_ || ops_->Has(name)) return;
    ops_->Register(name, [name, act](Argument argument) {
      std::string error = CheckOperationArgument(name, OperationArgument::None, argument);
      if (error.empty()) act();
      return error;
    });
  }

 private:
  template <typename T, typename Run>
  void Add(std::string_view component, std::string_view operation, OperationArgument kind, Run run) {
    std::string name = fmt::format("{}.{}", component, operation);
    if (kinds_) (*kinds_)[name] = kind;
    // The bindings are the same each time: a scene loaded again keeps those it has.
    if (!ops_ || ops_->Has(name)) return;
    ops_->Register(name, [name, kind, component = std::string(component), run](Argument argument) mutable {
      std::string error = CheckOperationArgument(name, kind, argument);
      if (!error.empty()) return error;
      T* target = Instance<T>();
      if (!target) return fmt::format("{}: there is no {} in the scene", name, component);
      run(*target, argument);
      return std::string();
    });
  }

  OperationRegistry* ops_;
  std::map<std::string, OperationArgument, std::less<>>* kinds_;
};

// One line per operation a button may bind, by the name the game's document gives.
#define ZK_OP(Class, Op) b.None<Class>(#Class, #Op, [](Class& c) { c.Op(); })
#define ZK_OP_BOOL(Class, Op) b.Bool<Class>(#Class, #Op, [](Class& c, bool v) { c.Op(v); })
#define ZK_OP_INT(Class, Op) b.Int<Class>(#Class, #Op, [](Class& c, int v) { c.Op(v); })
#define ZK_OP_TEXT(Class, Op) b.String<Class>(#Class, #Op, [](Class& c, std::string_view v) { c.Op(v); })

// Each subsystem's bindings, in its own file.
void BindMatchOperations(Binder& b);
void BindDesktopOperations(Binder& b);
void BindMenuOperations(Binder& b);
void BindSettingsOperations(Binder& b);
void BindScreenOperations(Binder& b);
void BindCustomizationOperations(Binder& b);
void BindDuelOperations(Binder& b);
void BindDevToolsOperations(Binder& b);

}  // namespace zk
