// ./bench: the trigger step against Box2D's tree on recorded arenas, whole
// frames, headless speed and memory, printed as one table (or --json).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

#include "bench/Arena.h"
#include "bench/Effects.h"
#include "bench/Recording.h"
#include "bench/Replay.h"
#include "bench/Report.h"
#include "bench/Runs.h"
#include "engine/core/Log.h"

namespace zk::bench {
namespace {

// One seed for all the runs, so the trigger, frame and recording figures start from equally seeded
// arenas.
constexpr uint64_t kSeed = 1;
constexpr int kRecordTicks = 300;
constexpr int kLongRunMinutes = 10;

// Progress goes to stderr, which leaves stdout with nothing but the table or the JSON.
void Say(const std::string& what) { std::cerr << "bench: " << what << std::endl; }

// One iteration replays the whole recording; the first tick builds the world
// from nothing on both sides and is not timed.
void ReplayBenchmark(benchmark::State& state, Replay* replay, const Recording* recording) {
  for (auto _ : state) {
    // Each iteration has to start from an empty world, or the enters and tree left by the last
    // tick would carry over into the next replay.
    replay->Reset();
    replay->Step(0);
    const auto start = std::chrono::steady_clock::now();
    // DoNotOptimize keeps the compiler from dropping a Step whose result is otherwise unused.
    for (size_t t = 1; t < recording->ticks(); ++t) benchmark::DoNotOptimize(replay->Step(t).data());
    // The time set here counts only because the benchmarks are registered with UseManualTime.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

// Keeps the runs' times; prints nothing, the table does.
class Collector : public benchmark::BenchmarkReporter {
 public:
  // Returning false would make the library skip the benchmarks.
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // The accumulated time covers all iterations, so it is divided down to one replay of the
      // recording.
      times[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
  }
  std::map<std::string, double> times;  // seconds per iteration
};

std::string Machine() {
  std::string model = "unknown CPU";
  if (FILE* f = std::fopen("/proc/cpuinfo", "r")) {
    std::array<char, 512> line{};
    while (std::fgets(line.data(), line.size(), f)) {
      std::string l(line.data());
      if (l.rfind("model name", 0) == 0) {
        // Skips the colon and the space after it; fgets keeps the line's newline, which is removed
        // next.
        model = l.substr(l.find(':') + 2);
        if (!model.empty() && model.back() == '\n') model.pop_back();
        break;
      }
    }
    std::fclose(f);
  }
  return model + ", " + std::to_string(std::thread::hardware_concurrency()) + " cores";
}

// The long run goes in a fresh process, so the recordings do not count in its RSS.
LongRunFigures LongRunInChild() {
  std::array<char, 4096> self{};
  // readlink does not terminate the string, so its length is taken from n.
  const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (n <= 0) return {};
  // The quotes keep a path with spaces together as one word for the shell that popen starts.
  const std::string command = "'" + std::string(self.data(), static_cast<size_t>(n)) + "' --long-run";
  FILE* pipe = popen(command.c_str(), "r");
  LongRunFigures f;
  // Default figures have zero wall seconds, which PrintTable shows as not run.
  if (!pipe) return f;
  std::string out;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  // The child's exit status and its output must both be good; a failure is reported on stderr but
  // does not change this process's exit status.
  if (pclose(pipe) != 0 || !ParseLongRunJson(out, f)) Say("the long run failed: " + out);
  return f;
}

// Parses the flags, records and checks each scale, times the replays, then the whole frames and
// the long run, and prints once at the end. --effects and --long-run act as soon as they are read,
// so later flags are ignored and --json must come before --effects.
int Main(int argc, char** argv) {
  bool json = false;
  bool triggerOnly = false;
  bool framesOnly = false;
  bool traceAllocations = false;
  std::vector<int> scales{1, 4, 16, 64};
  std::vector<int> frameScales;  // empty: 1x, 16x and 64x
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--json") {
      json = true;
    } else if (arg == "--trigger-only") {
      triggerOnly = true;
    } else if (arg == "--frames-only") {
      framesOnly = true;
    } else if (arg == "--trace-allocations") {
      traceAllocations = true;
    } else if (arg.rfind("--scales=", 0) == 0) {
      // The trigger rows, and the frame rows among 1, 16 and 64.
      scales.clear();
      // Starts at 9, the length of the prefix. For --scales=1,4,16 the items begin at 9, 11 and
      // 13; the last finds no comma, so it ends at the string's size and the loop stops.
      for (size_t at = 9; at < arg.size();) {
        size_t comma = arg.find(',', at);
        if (comma == std::string::npos) comma = arg.size();
        scales.push_back(std::stoi(arg.substr(at, comma - at)));
        at = comma + 1;
      }
      frameScales = scales;
    } else if (arg == "--effects") {
      // The sound effects' share of a frame, on its own.
      Log::SetStderr(false);
      const EffectFigures f = MeasureEffects(3600, kSeed);
      PrintEffects(std::cout, f, json);
      return f.routingAllocating == 0 && f.renderAllocations == 0 ? 0 : 1;
    } else if (arg == "--long-run") {
      Log::SetStderr(false);
      std::cout << LongRunJson(LongRun(kLongRunMinutes, kSeed)) << std::endl;
      return 0;
    } else {
      std::cerr << "usage: zembrak_bench [--json] [--trigger-only | --frames-only | --effects] [--scales=1,4,16] "
                   "[--trace-allocations]\n";
      return 64;
    }
  }
  Log::SetStderr(false);

  Figures figures;
  figures.machine = Machine();
  // The replays and the registered benchmarks hold on to the recording's address, so it lives
  // behind a pointer that stays put when sides grows. Members are destroyed in reverse order, the
  // replays before the recording they refer to.
  struct Side {
    std::unique_ptr<Recording> recording;
    std::unique_ptr<Replay> grid, tree;
  };
  std::vector<Side> sides;
  bool disagree = false;
  for (int scale : framesOnly ? std::vector<int>{} : scales) {
    Say("recording the arena at " + std::to_string(scale) + "x");
    Side side;
    {
      // The inner block ends the arena's life before the recording is checked and replayed.
      Arena arena(scale, kSeed);
      arena.WarmUp();
      // A 64x arena holds about 110,000 colliders: fewer ticks keep the recording near 1 GB.
      side.recording = std::make_unique<Recording>(Record(arena, scale >= 64 ? kRecordTicks / 3 : kRecordTicks));
    }
    const Recording& rec = *side.recording;
    TriggerFigures t;
    t.scale = scale;
    // The first tick is replayed untimed, so 300 recorded ticks count as 299. The means below
    // still cover all of them.
    t.ticks = rec.ticks() - 1;
    t.colliders = rec.meanColliders();
    double bodies = 0;
    for (size_t i = 0; i < rec.ticks(); ++i) bodies += static_cast<double>(rec.bodies(i));
    t.bodies = bodies / static_cast<double>(rec.ticks());
    const CheckResult check = CheckEnters(rec);
    t.enters = check.enters;
    t.same = check.same;
    if (!check.same) {
      std::cerr << "bench: FAILED: the game's step and Box2D's tree disagree at " << scale << "x, " << check.firstDiff
                << std::endl;
      disagree = true;
    }
    figures.trigger.push_back(t);
    side.grid = MakeGridReplay(rec);
    side.tree = MakeTreeReplay(rec);
    const std::string tag = std::to_string(scale) + "x";
    benchmark::RegisterBenchmark(("trigger/game/" + tag).c_str(), ReplayBenchmark, side.grid.get(), side.recording.get())
        ->UseManualTime()
        ->MinTime(0.5);
    benchmark::RegisterBenchmark(("trigger/box2d/" + tag).c_str(), ReplayBenchmark, side.tree.get(),
                                 side.recording.get())
        ->UseManualTime()
        ->MinTime(0.5);
    sides.push_back(std::move(side));
  }
  // Timings of two sides that find different enters would not be comparable, so nothing is timed
  // or printed.
  if (disagree) return 1;

  Collector collector;
  if (!framesOnly) {
    Say("timing the trigger step");
    // A count of 1 shows the library only the program name, which hides the bench's own flags from
    // it.
    int bargc = 1;
    benchmark::Initialize(&bargc, argv);
    benchmark::RunSpecifiedBenchmarks(&collector);
  }
  for (TriggerFigures& t : figures.trigger) {
    const std::string tag = std::to_string(t.scale) + "x";
    // The key must match the name the library builds from the registration, including its MinTime
    // and UseManualTime; a key that is absent reads as 0. As an example, 0.00299 s per replay over
    // 299 ticks is 10,000 ns per tick.
    t.gridNsPerTick = collector.times["trigger/game/" + tag + "/min_time:0.500/manual_time"] * 1e9 / t.ticks;
    t.treeNsPerTick = collector.times["trigger/box2d/" + tag + "/min_time:0.500/manual_time"] * 1e9 / t.ticks;
  }
  // Frees the recordings before the frames are timed. The registered benchmarks still hold
  // pointers into them, so none may run after this.
  sides.clear();

  if (!triggerOnly) {
  // Fewer frames where each costs more; 64x shows the scaling past 16x.
  for (auto [scale, count] : {std::pair{1, 1800}, std::pair{16, 600}, std::pair{64, 150}}) {
    // Without --scales all three rows run; with it, only those named. A scale such as 4 gets a
    // trigger row but no frame row.
    if (!frameScales.empty() && std::find(frameScales.begin(), frameScales.end(), scale) == frameScales.end()) continue;
    Say("timing whole frames at " + std::to_string(scale) + "x");
    figures.frames.push_back(MeasureFrames(scale, count, kSeed, traceAllocations));
    if (scale == 1) {
      Say("timing 1x frames with and without recording");
      // Uses the same count for each kind, so this times 1800 recorded and 1800 plain frames.
      figures.recording = MeasureRecordingCost(count, kSeed, traceAllocations);
    }
  }
  // The long run needs both shortening flags to be off.
  if (!framesOnly) {
    Say("running 10 game minutes of autopilot");
    figures.longRun = LongRunInChild();
  }
  }

  if (json) {
    PrintJson(std::cout, figures);
  } else {
    PrintTable(std::cout, figures);
  }
  // A steady-state frame must not allocate: the bench fails when one does.
  bool allocating = false;
  // Of the printed targets, only this one affects the exit status; a missed time or memory target
  // is just marked in the table. With --trigger-only there are no frame rows and the result is 0.
  for (const FrameFigures& fr : figures.frames) {
    if (fr.framesAllocating == 0) continue;
    std::cerr << "bench: FAILED: " << fr.framesAllocating << " of " << fr.frames << " steady-state frames at "
              << fr.scale << "x allocated (--trace-allocations shows where)" << std::endl;
    allocating = true;
  }
  return allocating ? 1 : 0;
}

}  // namespace
}  // namespace zk::bench

int main(int argc, char** argv) { return zk::bench::Main(argc, argv); }
