/*
 * Reads the adjustable system clock as 100 ns counts, so later readings can be smaller.
 */
#include "game/flow/LocalClock.h"

#include <chrono>

namespace zk {

int64_t LocalClockTicks() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace zk
