/*
 * Gives the game its current time in ticks, from the device clock or, once a frame clock is set,
 * from that clock's running time.
 */
#include "game/flow/LocalClock.h"

#include <chrono>
#include <cmath>

#include "engine/scene/Time.h"

namespace zk {
namespace {

const Time* frameClock = nullptr;
int64_t frameClockStart = 0;

}  // namespace

int64_t LocalClockTicks() {
  // 1.5 seconds of running time adds 15,000,000 ticks to the start value.
  if (frameClock) return frameClockStart + std::llround(frameClock->realtimeSinceStartup * 1.0e7);
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void UseFrameClock(const Time* time, int64_t startTicks) {
  frameClock = time;
  frameClockStart = startTicks;
}

}  // namespace zk
