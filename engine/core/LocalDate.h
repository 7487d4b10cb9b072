#pragma once
// The device's local calendar day, as whole days since 1970-01-01 in local
// time. One clock for everything that counts days; tests set it.
#include <cstdint>
#include <optional>

namespace zk {

int64_t LocalDayNumber();
// Fixes the day every reader sees; nullopt gives the device's clock back.
void SetLocalDayForTests(std::optional<int64_t> day);

}  // namespace zk
