/*
 * Turns one filled Figures into a text table or one flat JSON object. Both printers take derived
 * values such as growth and speed from the same small helpers, so the two outputs agree; the
 * targets and their met or MISSED marks exist only in the table. A run that was left out shows up
 * as an empty vector, zero wall seconds or zero frames, and a ratio whose base is absent comes out
 * as 0.
 */
#include "bench/Report.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace zk::bench {
namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// The result points into f.trigger, so it holds only while that vector is unchanged; null means
// the scale was not run.
const TriggerFigures* AtScale(const Figures& f, int scale) {
  for (const TriggerFigures& t : f.trigger) {
    if (t.scale == scale) return &t;
  }
  return nullptr;
}

// The game's ns per collider at `scale` over that at 1x.
double LinearGrowth(const Figures& f, int scale) {
  // With 50 ns per collider at 1x and 60 at 16x this gives 1.2. It gives 0 when either scale was
  // not run, which callers must not read as perfect scaling.
  const TriggerFigures* a = AtScale(f, 1);
  const TriggerFigures* b = AtScale(f, scale);
  return a && b && a->gridNsPerCollider() > 0 ? b->gridNsPerCollider() / a->gridNsPerCollider() : 0.0;
}

// Milliseconds for the median; 0 means the scale has no target.
double FrameTarget(int scale) { return scale == 1 ? 0.3 : (scale == 16 ? 5.0 : 0.0); }

struct Share {
  const char* name;
  double seconds;
};
// The autopilot's share is what remains of the total after the phases, so the seven entries add up
// to totalSeconds. The names also end the JSON keys, so renaming one changes the output format.
std::vector<Share> Shares(const FrameFigures& fr) {
  const FramePhases& p = fr.phases;
  return {{"fixed_steps", p.fixedSteps}, {"trigger", p.trigger},       {"update", p.update},
          {"routines", p.routines},      {"late_update", p.lateUpdate}, {"autopilot", fr.autopilotSeconds()},
          {"rest", p.rest}};
}

double HeadlessSpeed(const LongRunFigures& r) { return r.wallSeconds > 0 ? r.gameSeconds / r.wallSeconds : 0.0; }

// Signed growth from minute 1 to minute 10: 40 MiB rising to 42 MiB is 0.05, and shrinking is
// negative.
double RssDrift(const LongRunFigures& r) {
  return r.rssMinute1 > 0 ? static_cast<double>(r.rssMinute10) / static_cast<double>(r.rssMinute1) - 1.0 : 0.0;
}

const char* Mark(bool met) { return met ? "met" : "MISSED"; }

}  // namespace

const FrameFigures* Figures::FramesAt(int scale) const {
  for (const FrameFigures& fr : frames) {
    if (fr.scale == scale) return &fr;
  }
  return nullptr;
}

// Builds the whole text in one string and writes it once at the end. Sections 3 and 4 are printed
// even when their run was skipped, with a note in place of the figures.
void PrintTable(std::ostream& out, const Figures& f) {
  std::string s;
  s += fmt::format("Zembrak bench on {}\n\n", f.machine);
  s += "1. Trigger step vs Box2D 2.4 b2DynamicTree (recorded arena, identical enters checked every tick)\n";
  s += fmt::format("{:>5} {:>6} {:>9} {:>7} {:>8} {:>12} {:>12} {:>9} {:>9} {:>7} {:>7}\n", "scale", "ticks",
                   "colliders", "bodies", "enters", "game ns/tick", "b2d ns/tick", "game ns/c", "b2d ns/c", "ratio",
                   "target");
  for (const TriggerFigures& t : f.trigger) {
    // Here 0 stands for no target and prints a dash, as at 4x and 64x. The ratio is Box2D's time
    // over the game's, so larger is better and the target is a lower bound.
    const double target = t.scale == 16 ? 10.0 : (t.scale == 1 ? 5.0 : 0.0);
    s += fmt::format("{:>4}x {:>6} {:>9.0f} {:>7.0f} {:>8} {:>12.0f} {:>12.0f} {:>9.2f} {:>9.2f} {:>6.1f}x {:>7}\n",
                     t.scale, t.ticks, t.colliders, t.bodies, t.enters, t.gridNsPerTick, t.treeNsPerTick,
                     t.gridNsPerCollider(), t.treeNsPerCollider(), t.ratio(),
                     target > 0 ? fmt::format(">={:.0f}x {}", target, t.ratio() >= target ? "ok" : "MISS")
                                : std::string("-"));
  }
  // Growth is judged only for scales that were measured. Perfectly linear cost would give 1.00, so
  // the limits allow 25% more per collider at 16x and 50% more at 64x.
  for (auto [scale, target] : {std::pair{16, 1.25}, std::pair{64, 1.5}}) {
    if (!AtScale(f, scale)) continue;
    const double growth = LinearGrowth(f, scale);
    // The test for growth > 0 keeps a missing 1x row, which yields 0, from counting as met.
    s += fmt::format("   game ns per collider at {}x / 1x: {:.2f} (target <= {}: {})\n", scale, growth, target,
                     Mark(growth > 0 && growth <= target));
  }
  s += "\n";

  s += "2. Whole headless frame of a full match (fixed steps, ticks, routines, delayed calls)\n";
  s += fmt::format("{:>5} {:>7} {:>7} {:>8} {:>10} {:>9} {:>13} {:>16}\n", "scale", "snakes", "pieces", "pellets",
                   "median ms", "p99 ms", "allocs/frame", "frames allocing");
  for (const FrameFigures& fr : f.frames) {
    const double target = FrameTarget(fr.scale);
    std::string mark = "-";
    // Only 16x is held to a p99 as well as a median, so it gets its own branch; its FrameTarget
    // value is used just for the other scales' form of the mark.
    if (fr.scale == 16) {
      mark = fmt::format("median <= 5 ms: {}; p99 <= 8 ms: {}", Mark(fr.medianMs <= 5.0), Mark(fr.p99Ms <= 8.0));
    } else if (target > 0) {
      mark = fmt::format("median <= {} ms: {}", target, Mark(fr.medianMs <= target));
    }
    s += fmt::format("{:>4}x {:>7} {:>7} {:>8} {:>10.3f} {:>9.3f} {:>13.2f} {:>9}/{:<6} {}\n", fr.scale, fr.snakes,
                     fr.pieces, fr.pellets, fr.medianMs, fr.p99Ms, fr.allocationsPerFrame, fr.framesAllocating,
                     fr.frames, mark);
  }
  for (const FrameFigures& fr : f.frames) {
    s += fmt::format("   {}x: matches refilled untimed after the player's death: {}; share of the frame:", fr.scale,
                     fr.rewarms);
    for (const Share& share : Shares(fr)) {
      s += fmt::format(" {} {:.1f}%", share.name, fr.totalSeconds > 0 ? 100.0 * share.seconds / fr.totalSeconds : 0.0);
    }
    s += "\n";
  }
  // Zero frames means the 1x frame row was not run, and then the line is left out.
  if (f.recording.frames > 0) s += RecordingCostLine(f.recording);
  s += "\n3. Headless speed (--headless --autopilot at 1x, from start-up)\n";
  // A shortened run (--frames-only, --trigger-only) leaves the long run out.
  const bool longRun = f.longRun.wallSeconds > 0.0;
  // Computed even without a long run, where HeadlessSpeed returns 0 instead of dividing by zero.
  const double speed = HeadlessSpeed(f.longRun);
  if (longRun) {
    s += fmt::format("   {:.0f} game s in {:.2f} wall s: {:.0f}x real time (target >= 300x: {})\n\n",
                     f.longRun.gameSeconds, f.longRun.wallSeconds, speed, Mark(speed >= 300.0));
  } else {
    s += "   not run\n\n";
  }
  s += "4. Memory (10 game minutes of autopilot at 1x, own process)\n";
  if (longRun) {
    // kMiB is a double, so the byte counts divide without truncation. The drift has to stay within
    // 10% both ways: a shrinking resident set can miss the target too.
    s += fmt::format("   peak RSS {:.1f} MiB (target <= 64: {}); RSS minute 1 {:.1f} MiB, minute 10 {:.1f} MiB, "
                     "drift {:+.1f}% (target within 10%: {})\n",
                     f.longRun.peakRss / kMiB, Mark(f.longRun.peakRss <= 64 * kMiB), f.longRun.rssMinute1 / kMiB,
                     f.longRun.rssMinute10 / kMiB, RssDrift(f.longRun) * 100.0,
                     Mark(RssDrift(f.longRun) <= 0.10 && RssDrift(f.longRun) >= -0.10));
  } else {
    s += "   long run not run\n";
  }
  // This mark depends on the number of allocating frames, not on the mean, which could round to
  // 0.00 while a few frames still allocate.
  for (const FrameFigures& fr : f.frames) {
    s += fmt::format("   heap allocations per steady-state frame at {}x: {:.2f} ({} of {} frames allocate; target 0: {}); "
                     "the autopilot's own: {} in {} frames\n",
                     fr.scale, fr.allocationsPerFrame, fr.framesAllocating, fr.frames, Mark(fr.framesAllocating == 0),
                     fr.autopilotAllocations, fr.framesAutopilotAllocating);
  }
  out << s;
}

// An ordered_json keeps the keys in the order they are assigned here. Each row's scale goes into
// its key prefix, as in trigger_16x_ratio, so the object stays flat and a scale given twice would
// overwrite its earlier values.
void PrintJson(std::ostream& out, const Figures& f) {
  nlohmann::ordered_json j;
  j["machine"] = f.machine;
  for (const TriggerFigures& t : f.trigger) {
    const std::string k = fmt::format("trigger_{}x_", t.scale);
    j[k + "ticks"] = t.ticks;
    j[k + "colliders"] = t.colliders;
    j[k + "bodies"] = t.bodies;
    j[k + "enters"] = t.enters;
    // Main stops before printing when the two sides disagree, so output that comes from it carries
    // true here.
    j[k + "enters_identical"] = t.same;
    j[k + "game_ns_per_tick"] = t.gridNsPerTick;
    j[k + "box2d_ns_per_tick"] = t.treeNsPerTick;
    j[k + "game_ns_per_collider"] = t.gridNsPerCollider();
    j[k + "box2d_ns_per_collider"] = t.treeNsPerCollider();
    j[k + "ratio"] = t.ratio();
  }
  // Unlike the per-scale keys, these two are present in every output, as 0 when a scale is absent.
  j["trigger_ns_per_collider_16x_over_1x"] = LinearGrowth(f, 16);
  j["trigger_ns_per_collider_64x_over_1x"] = LinearGrowth(f, 64);
  for (const FrameFigures& fr : f.frames) {
    const std::string k = fmt::format("frame_{}x_", fr.scale);
    j[k + "median_ms"] = fr.medianMs;
    j[k + "p99_ms"] = fr.p99Ms;
    j[k + "allocations_per_frame"] = fr.allocationsPerFrame;
    j[k + "frames_allocating"] = fr.framesAllocating;
    j[k + "autopilot_allocations"] = fr.autopilotAllocations;
    j[k + "frames"] = fr.frames;
    j[k + "rewarms"] = fr.rewarms;
    j[k + "snakes"] = fr.snakes;
    j[k + "pieces"] = fr.pieces;
    j[k + "pellets"] = fr.pellets;
    for (const Share& share : Shares(fr)) {
      // A fraction of 1, where the table prints the same share as a percentage.
      j[k + "share_" + share.name] = fr.totalSeconds > 0 ? share.seconds / fr.totalSeconds : 0.0;
    }
  }
  if (f.recording.frames > 0) {
    j["frames_1x_recorded_median_ms"] = f.recording.recordedMedianMs;
    j["frames_1x_unrecorded_median_ms"] = f.recording.plainMedianMs;
    j["frames_1x_recording_cost"] = f.recording.cost();
    j["frames_1x_recorded_frames_allocating"] = f.recording.recordedFramesAllocating;
  }
  // The long run's keys are written even when it was skipped; zero wall seconds tells a reader
  // that it did not run.
  j["headless_game_seconds"] = f.longRun.gameSeconds;
  j["headless_wall_seconds"] = f.longRun.wallSeconds;
  j["headless_speed_ratio"] = HeadlessSpeed(f.longRun);
  j["peak_rss_bytes"] = f.longRun.peakRss;
  j["rss_minute1_bytes"] = f.longRun.rssMinute1;
  j["rss_minute10_bytes"] = f.longRun.rssMinute10;
  // A plain ratio, not the table's drift: 40 MiB rising to 42 MiB is 1.05 here and +5.0% there.
  j["rss_minute10_over_minute1"] = f.longRun.rssMinute1 ? static_cast<double>(f.longRun.rssMinute10) /
                                                              static_cast<double>(f.longRun.rssMinute1)
                                                        : 0.0;
  // Null when the 1x frames were not run, in which case the key still appears with 0.
  const FrameFigures* one = f.FramesAt(1);
  j["steady_frame_allocations"] = one ? one->allocationsPerFrame : 0.0;
  out << j.dump() << "\n";
}

}  // namespace zk::bench
