#pragma once
// The measured runs of the bench: the trigger replay check, whole frames,
// and the long autopilot run for speed and memory.
#include <cstdint>
#include <string>

#include "bench/Recording.h"
#include "engine/scene/Scene.h"

namespace zk::bench {

struct CheckResult {
  bool same = true;
  uint64_t enters = 0;     // trigger enters over the whole recording (both sides)
  std::string firstDiff;   // where the two sides first disagree
};

// Replays the recording through both sides and compares every tick's enters.
CheckResult CheckEnters(const Recording& recording);

struct FrameFigures {
  int scale = 1;
  double medianMs = 0.0;
  double p99Ms = 0.0;
  // The game's part of the frame (the tick), mean over the timed frames.
  double allocationsPerFrame = 0.0;
  int64_t framesAllocating = 0;  // timed frames whose tick allocated
  // The autopilot's part (its steering and report lines), apart: it is the
  // driver, not the game.
  int64_t autopilotAllocations = 0;
  int64_t framesAutopilotAllocating = 0;
  int64_t frames = 0;
  int64_t rewarms = 0;  // matches that ended during the timing and were refilled untimed
  int64_t snakes = 0, pieces = 0, pellets = 0;
  // Wall time of the timed frames, whole and by phase; the rest of a frame
  // is the autopilot's steering before the tick.
  double totalSeconds = 0.0;
  FramePhases phases;
  double autopilotSeconds() const {
    return totalSeconds - (phases.fixedSteps + phases.trigger + phases.update + phases.routines + phases.lateUpdate +
                           phases.rest);
  }
};

// Whole headless frames of a warmed-up arena at `scale`, in play only; with
// `traceAllocations`, each allocation in a timed frame prints its call stack.
FrameFigures MeasureFrames(int scale, int frames, uint64_t seed, bool traceAllocations = false);

struct LongRunFigures {
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  uint64_t rssMinute1 = 0, rssMinute10 = 0, peakRss = 0;
};

// The autopilot from start-up for `minutes` of game time (run in a fresh process).
LongRunFigures LongRun(int minutes, uint64_t seed);
std::string LongRunJson(const LongRunFigures& f);
bool ParseLongRunJson(const std::string& line, LongRunFigures& f);

}  // namespace zk::bench
