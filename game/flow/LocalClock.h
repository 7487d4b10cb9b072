#pragma once
// The device clock as signed 64-bit counts of 100 ns, the unit every stored
// time of the game uses (see kTicksPerSecond).
#include <cstdint>

namespace zk {

int64_t LocalClockTicks();

}  // namespace zk
