#pragma once
// The sound effects' share of a frame: one match whose frames take turns,
// one silent as a headless run is, the next with its effects routed to a
// mixer as a window's are; and the mixer's rendering of the sound, which runs
// on the device's thread.
#include <cstdint>
#include <ostream>

namespace zk::bench {

struct EffectFigures {
  int64_t frames = 0;
  double silentMedianMs = 0.0;
  double heardMedianMs = 0.0;
  double costPercent = 0.0;        // heard over silent, minus 100, frames of alike physics ticks compared
  double routeMsMean = 0.0;        // the router's own share of a heard frame
  int64_t framesAllocating = 0;    // heard frames whose tick allocated
  int64_t silentFramesAllocating = 0;
  int64_t routingAllocating = 0;   // routings that allocated
  int64_t effectsPosted = 0;       // over the timed frames
  double renderMsPerSecond = 0.0;  // mixing one second of sound
  int64_t renderAllocations = 0;
};

EffectFigures MeasureEffects(int frames, uint64_t seed);
void PrintEffects(std::ostream& out, const EffectFigures& f, bool json);

}  // namespace zk::bench
