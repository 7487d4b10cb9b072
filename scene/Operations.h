#pragma once
// The operations scene buttons bind, by "Component.Operation" name. Each looks
// up its singleton when called, so binding needs no scene objects yet; a call
// while the singleton is missing answers with an error text.
#include <optional>
#include <string>
#include <string_view>

namespace zk {

class OperationRegistry;

enum class OperationArgument { None, Bool, Int, Float, Text };

void BindOperations(OperationRegistry& ops);

// The argument a bound operation takes; nullopt for a name BindOperations does not bind.
std::optional<OperationArgument> BoundOperationArgument(std::string_view name);
// What is wrong with `argument` for an operation taking `kind`; empty when it is fine.
std::string CheckOperationArgument(std::string_view name, OperationArgument kind,
                                   std::optional<std::string_view> argument);

}  // namespace zk
