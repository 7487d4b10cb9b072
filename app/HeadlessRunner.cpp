#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"

namespace zk {

HeadlessReport RunHeadless(Scene& scene, double seconds) {
  const int64_t frames = std::llround(seconds / kHeadlessFrameDelta);
  const int64_t firstFrame = scene.time().frameCount;
  const int64_t firstStep = scene.time().fixedStepCount;
  const double firstTime = scene.time().time;
  const auto start = std::chrono::steady_clock::now();
  for (int64_t i = 0; i < frames; ++i) scene.Tick(kHeadlessFrameDelta);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  return {scene.time().frameCount - firstFrame, scene.time().fixedStepCount - firstStep,
          scene.time().time - firstTime, wall.count()};
}

std::string ToJsonLine(const HeadlessReport& report) {
  nlohmann::ordered_json line;
  line["frames"] = report.frames;
  line["fixed_steps"] = report.fixedSteps;
  line["game_seconds"] = report.gameSeconds;
  line["wall_seconds"] = report.wallSeconds;
  return line.dump();
}

}  // namespace zk
