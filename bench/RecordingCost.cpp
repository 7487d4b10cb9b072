/*
 * Times single arena frames with and without a recorder attached as the scene's tap, and reduces
 * each kind to a median. Both kinds go through the same loop, arena and clock, and only the tap
 * differs, so the gap between the medians is the price of recording. The resulting figures are
 * then formatted into the line that PrintTable adds.
 */
#include "bench/RecordingCost.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <vector>

#include "bench/Arena.h"
#include "bench/Memory.h"
#include "game/replay/MatchRecorder.h"

namespace zk::bench {
namespace {

// Sorts the caller's vector in place and takes the element at size / 2, the upper middle for an
// even count: of 4 samples, the third smallest.
double Median(std::vector<double>& ms) {
  if (ms.empty()) return 0.0;
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

RecordingCostFigures MeasureRecordingCost(int frames, uint64_t seed, bool traceAllocations) {
  using Clock = std::chrono::steady_clock;
  Arena arena(1, seed);
  arena.WarmUp();
  // Replays are handed over between matches, untimed; the bench keeps none.
  MatchRecorder recorder(ReplayHeader{}, {});
  std::vector<double> on, off;
  on.reserve(static_cast<size_t>(frames));
  off.reserve(static_cast<size_t>(frames));
  RecordingCostFigures f;
  for (int64_t i = 0; static_cast<int64_t>(on.size() + off.size()) < 2 * frames; ++i) {
    if (!arena.InPlay()) {
      // The tap comes off first so that the warm-up adds nothing to the recorder's stream, whose
      // size is reported per recorded frame.
      arena.scene().SetTap(nullptr);
      arena.WarmUp();
      continue;
    }
    // On, off, off, on: neither kind always follows the other.
    const bool recorded = i % 4 == 0 || i % 4 == 3;
    std::vector<double>& ms = recorded ? on : off;
    // One kind can fill up first; its turns are then skipped until the other has its frames too.
    if (static_cast<int>(ms.size()) >= frames) continue;
    // Timed as the frame rows are: the bot's steering, then the game's tick.
    arena.scene().SetTap(recorded ? &recorder : nullptr);
    const auto start = Clock::now();
    arena.Steer();
    // Read after Steer, so the bot's own allocations stay out of the count although its time is in
    // the sample.
    const uint64_t before = AllocationCount();
    TraceAllocations(traceAllocations);
    arena.Tick();
    TraceAllocations(false);
    const auto end = Clock::now();
    if (AllocationCount() > before) ++(recorded ? f.recordedFramesAllocating : f.plainFramesAllocating);
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  // The recorder is destroyed before the arena, so the scene must not be left pointing at it.
  arena.scene().SetTap(nullptr);
  f.frames = frames;
  f.recordedMedianMs = Median(on);
  f.plainMedianMs = Median(off);
  f.streamBytes = recorder.stream().size();
  return f;
}

std::string RecordingCostLine(const RecordingCostFigures& f) {
  return fmt::format(
      "   1x frames recorded (as every match is) against not, interleaved: median {:.3f} ms against {:.3f} ms, "
      "{:+.1f}% (target within 2%: {}); frames allocating: {} of {} recorded, {} of {} not; {:.1f} bytes a recorded "
      "frame\n",
      f.recordedMedianMs, f.plainMedianMs, f.cost() * 100.0, f.cost() <= 0.02 ? "met" : "MISSED",
      f.recordedFramesAllocating, f.frames, f.plainFramesAllocating, f.frames, f.frames ? static_cast<double>(f.streamBytes) / f.frames : 0.0);
}

}  // namespace zk::bench
