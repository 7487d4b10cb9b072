/*
 * Carries out the bench's measurements: the check that both broadphases report the same enters,
 * the timing of single frames in a full match, and a long uninterrupted run for speed and memory.
 * Frame timing brackets the autopilot's turn and the game's turn with the allocation counter and
 * the clock, and leaves out the warm-ups. The long run's figures can also travel as a line of JSON
 * and be read back.
 */
#include "bench/Runs.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <vector>

#include "bench/Arena.h"
#include "bench/Memory.h"
#include "bench/Replay.h"
#include "game/food/FoodManager.h"
#include "game/snakes/Piece.h"
#include "game/snakes/Snake.h"

namespace zk::bench {
namespace {

using Clock = std::chrono::steady_clock;

std::string PairText(const KeyPair& p) { return "(" + std::to_string(p.first) + ", " + std::to_string(p.second) + ")"; }

template <typename T>
int64_t ActiveCount(const Scene& scene) {
  std::vector<T*> found;
  scene.FindObjectsOfType(found);
  return static_cast<int64_t>(found.size());
}

}  // namespace

CheckResult CheckEnters(const Recording& recording) {
  CheckResult result;
  auto grid = MakeGridReplay(recording);
  auto tree = MakeTreeReplay(recording);
  grid->Reset();
  tree->Reset();
  for (size_t t = 0; t < recording.ticks(); ++t) {
    const std::vector<KeyPair>& a = grid->Step(t);
    const std::vector<KeyPair>& b = tree->Step(t);
    result.enters += a.size();
    // Only the first difference is described, but the loop goes on, so the count of enters, taken
    // from the grid side, covers the whole recording.
    if (a != b && result.same) {
      result.same = false;
      // With both ends given, mismatch stops at the shorter list's end: if the grid has 3 enters
      // and the tree just the first 2, the text shows the third against "none".
      const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
      result.firstDiff = "tick " + std::to_string(t) + ": grid " + std::to_string(a.size()) + " enters, tree " +
                         std::to_string(b.size()) + "; first difference grid " +
                         (ia != a.end() ? PairText(*ia) : std::string("none")) + " vs tree " +
                         (ib != b.end() ? PairText(*ib) : std::string("none"));
    }
  }
  return result;
}

FrameFigures MeasureFrames(int scale, int frames, uint64_t seed, bool traceAllocations) {
  Arena arena(scale, seed);
  arena.WarmUp();
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(frames));
  FrameFigures f;
  f.scale = scale;
  uint64_t allocations = 0;
  // Only frames of a full match count: when the player's snake dies, the
  // next match is crowded and grown again first, untimed.
  while (static_cast<int>(ms.size()) < frames) {
    if (!arena.InPlay()) {
      arena.WarmUp();
      ++f.rewarms;
      continue;
    }
    const uint64_t before = AllocationCount();
    TraceAllocations(traceAllocations);
    // Attached for timed frames only, so that warm-up frames add nothing to the phases.
    arena.scene().SetPhaseTimes(&f.phases);
    const auto start = Clock::now();
    arena.Steer();
    // This reading splits the frame: what was allocated before it is the autopilot's, what comes
    // after it is the game's.
    const uint64_t steered = AllocationCount();
    arena.Tick();
    const auto end = Clock::now();
    arena.scene().SetPhaseTimes(nullptr);
    TraceAllocations(false);
    const uint64_t n = AllocationCount() - steered;
    allocations += n;
    if (n > 0) ++f.framesAllocating;
    f.autopilotAllocations += static_cast<int64_t>(steered - before);
    if (steered > before) ++f.framesAutopilotAllocating;
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    f.totalSeconds += std::chrono::duration<double>(end - start).count();
  }
  std::sort(ms.begin(), ms.end());
  f.frames = frames;
  f.medianMs = ms[ms.size() / 2];
  // Needs at least one frame. With 200 sorted times the median is index 100 and this is index 198.
  f.p99Ms = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  f.allocationsPerFrame = static_cast<double>(allocations) / frames;
  // The counts describe the arena as the last timed frame left it; they are not means.
  f.snakes = ActiveCount<Snake>(arena.scene());
  f.pieces = ActiveCount<Piece>(arena.scene());
  const FoodManager* field = FoodManager::instance.get();
  f.pellets = field ? static_cast<int64_t>(field->lyingCount()) : 0;
  return f;
}

LongRunFigures LongRun(int minutes, uint64_t seed) {
  LongRunFigures f;
  const auto start = Clock::now();
  // Built after the clock has started, so start-up is part of the wall time. Only the first
  // population is crowded.
  Arena arena(1, seed, false);
  // 60 frames a second, matching the arena's step of 1/60 s.
  const int64_t framesPerMinute = 60 * 60;
  for (int64_t frame = 1; frame <= framesPerMinute * minutes; ++frame) {
    arena.Frame();
    if (frame == framesPerMinute) f.rssMinute1 = ResidentBytes();
  }
  f.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  f.gameSeconds = arena.scene().time().time;
  // Read at the end of the run, so it is minute 10 only when `minutes` is 10.
  f.rssMinute10 = ResidentBytes();
  f.peakRss = PeakResidentBytes();
  return f;
}

// The keys must match those in ParseLongRunJson, where a missing one silently reads as 0.
std::string LongRunJson(const LongRunFigures& f) {
  nlohmann::json j{{"game_seconds", f.gameSeconds}, {"wall_seconds", f.wallSeconds}, {"rss_minute1", f.rssMinute1},
                   {"rss_minute10", f.rssMinute10}, {"peak_rss", f.peakRss}};
  return j.dump();
}

bool ParseLongRunJson(const std::string& line, LongRunFigures& f) {
  // Exceptions are off for the parse: text that is not JSON comes back as discarded, and `f` is
  // left untouched.
  const auto j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  f.gameSeconds = j.value("game_seconds", 0.0);
  f.wallSeconds = j.value("wall_seconds", 0.0);
  f.rssMinute1 = j.value("rss_minute1", uint64_t{0});
  f.rssMinute10 = j.value("rss_minute10", uint64_t{0});
  f.peakRss = j.value("peak_rss", uint64_t{0});
  return true;
}

}  // namespace zk::bench
