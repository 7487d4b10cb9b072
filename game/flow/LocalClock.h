#pragma once
// The device clock as signed 64-bit counts of 100 ns, the unit every stored
// time of the game uses (see kTicksPerSecond).
#include <cstdint>

namespace zk {

struct Time;

int64_t LocalClockTicks();

// From now on the clock reads `startTicks` plus the real time the scene has
// run (the sum of its frames' deltas), so a recorded run and its replay read
// the same times. Null goes back to the device clock.
void UseFrameClock(const Time* time, int64_t startTicks);

}  // namespace zk
