#include "bench/Effects.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/audio/EffectRouter.h"
#include "app/audio/Mixer.h"
#include "bench/Arena.h"
#include "bench/Memory.h"

namespace zk::bench {
namespace {

using Clock = std::chrono::steady_clock;
// About a frame's worth of sound.
constexpr int kBlockFrames = 735;
constexpr int64_t kGroups = 4;

uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

double Median(std::vector<double>& v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

EffectFigures MeasureEffects(int frames, uint64_t seed) {
  EffectFigures f;
  // The game's singletons allow one arena at a time: its frames take turns,
  // every other one heard, so both kinds see the same match as it goes.
  Arena arena(1, seed);
  Mixer mixer;
  EffectRouter router(mixer);
  arena.WarmUp();
  router.Follow(arena.scene());  // finds the camera, once
  // The device's thread would drain the ring; here a block is mixed now and then.
  std::vector<float> block(2 * kBlockFrames);
  std::vector<double> silentMs, heardMs;
  // Frames with 0, 1, 2 or more physics ticks cost very different amounts;
  // the two kinds are compared within each such group.
  std::array<std::array<std::vector<double>, 2>, kGroups> groups;
  for (auto& g : groups) {
    for (auto& kind : g) kind.reserve(static_cast<size_t>(frames));
  }
  silentMs.reserve(static_cast<size_t>(frames));
  heardMs.reserve(static_cast<size_t>(frames));
  EffectBus& bus = arena.scene().effects();
  uint64_t pick = seed;
  while (static_cast<int>(heardMs.size()) < frames || static_cast<int>(silentMs.size()) < frames) {
    if (!arena.InPlay()) {
      arena.WarmUp();
      continue;
    }
    // Drawn, not alternated: the game has work every second and every fifth frame.
    const bool isHeard = silentMs.size() >= static_cast<size_t>(frames) ||
                         (heardMs.size() < static_cast<size_t>(frames) && (SplitMix(pick) & 1u) != 0);
    bus.SetListening(isHeard);
    arena.Steer();
    const int64_t steps = arena.scene().time().fixedStepCount;
    const uint64_t before = AllocationCount();
    const auto start = Clock::now();
    arena.Tick();
    const size_t raised = bus.own().size() + bus.placed().size();
    const uint64_t ticked = AllocationCount();
    const auto routed = Clock::now();
    if (isHeard) router.Follow(arena.scene());
    const auto end = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    const auto group = static_cast<size_t>(std::min<int64_t>(arena.scene().time().fixedStepCount - steps, kGroups - 1));
    groups[group][isHeard ? 1 : 0].push_back(ms);
    if (isHeard) {
      if (ticked != before) ++f.framesAllocating;
      if (AllocationCount() != ticked) ++f.routingAllocating;
      f.routeMsMean += std::chrono::duration<double, std::milli>(end - routed).count() / frames;
      f.effectsPosted += static_cast<int64_t>(raised);
      heardMs.push_back(ms);
    } else {
      if (AllocationCount() != before) ++f.silentFramesAllocating;
      silentMs.push_back(ms);
    }
    // After either kind alike, so neither gains from the other's cache.
    mixer.Render(block.data(), kBlockFrames);
  }
  f.frames = frames;
  f.silentMedianMs = Median(silentMs);
  f.heardMedianMs = Median(heardMs);
  // Each group's median, weighted by how often such frames come.
  double silentSum = 0.0, heardSum = 0.0;
  for (auto& g : groups) {
    if (g[0].empty() || g[1].empty()) continue;
    const double weight = static_cast<double>(g[0].size() + g[1].size());
    silentSum += weight * Median(g[0]);
    heardSum += weight * Median(g[1]);
  }
  f.costPercent = silentSum > 0.0 ? 100.0 * (heardSum / silentSum - 1.0) : 0.0;

  // A second of sound after a crowded frame's worth of effects.
  for (int i = 0; i < Mixer::kQueue; ++i) {
    mixer.Post({static_cast<Effect>(i % kEffectKinds), static_cast<float>(i % 7), 0.7f, 0.5f});
  }
  const uint64_t before = AllocationCount();
  const auto start = Clock::now();
  for (int rendered = 0; rendered < mixer.sampleRate(); rendered += kBlockFrames) mixer.Render(block.data(), kBlockFrames);
  f.renderMsPerSecond = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  f.renderAllocations = static_cast<int64_t>(AllocationCount() - before);
  return f;
}

void PrintEffects(std::ostream& out, const EffectFigures& f, bool json) {
  if (json) {
    out << nlohmann::json{{"frames", f.frames},
                          {"silent_median_ms", f.silentMedianMs},
                          {"heard_median_ms", f.heardMedianMs},
                          {"cost_percent", f.costPercent},
                          {"frames_allocating", f.framesAllocating},
                          {"silent_frames_allocating", f.silentFramesAllocating},
                          {"routing_allocating", f.routingAllocating},
                          {"route_ms_mean", f.routeMsMean},
                          {"effects", f.effectsPosted},
                          {"render_ms_per_second", f.renderMsPerSecond},
                          {"render_allocations", f.renderAllocations}}
               .dump()
        << "\n";
    return;
  }
  out << "Sound effects, " << f.frames << " frames with effects and as many without, in turns\n"
      << "  frame median, silent: " << f.silentMedianMs << " ms; with effects: " << f.heardMedianMs << " ms ("
      << f.effectsPosted << " effects raised)\n"
      << "  cost of the effects, frames of as many physics ticks compared: " << (f.costPercent >= 0 ? "+" : "")
      << f.costPercent << " % (within 2 %: " << (std::abs(f.costPercent) <= 2.0 ? "met" : "MISSED") << ")\n"
      << "  routing a frame's effects to the mixer: " << f.routeMsMean << " ms a frame ("
      << (f.silentMedianMs > 0.0 ? 100.0 * f.routeMsMean / f.silentMedianMs : 0.0) << " % of a silent frame)\n"
      << "  ticks that allocated, with effects: " << f.framesAllocating << ", without: " << f.silentFramesAllocating
      << "; routings that allocated: " << f.routingAllocating << "\n"
      << "  mixing one second of sound: " << f.renderMsPerSecond << " ms, " << f.renderAllocations
      << " allocations\n";
}

}  // namespace zk::bench
