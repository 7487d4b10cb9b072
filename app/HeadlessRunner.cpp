/*
 * Ticks the scene in fixed steps without waiting for real time, lets the driver act before each
 * frame, and gathers the counts for the report. The signal handler only sets a flag that the loop
 * reads between frames, so a frame under way is always finished and the caller can still shut down
 * in order.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <csignal>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/food/FoodManager.h"
#include "game/snakes/Piece.h"
#include "game/snakes/Snake.h"

namespace zk {
namespace {

// A volatile sig_atomic_t is what a signal handler may portably write; 0 stands for no signal.
volatile std::sig_atomic_t quitSignal = 0;

extern "C" void OnQuitSignal(int signal) { quitSignal = signal; }

template <typename T>
int64_t ActiveCount(const Scene& scene) {
  std::vector<T*> found;
  scene.FindObjectsOfType(found);
  return static_cast<int64_t>(found.size());
}

}  // namespace

void StopHeadlessOnQuitSignals() {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}

int HeadlessQuitSignal() { return static_cast<int>(quitSignal); }

HeadlessReport RunHeadless(Scene& scene, double seconds, HeadlessDriver* driver) {
  // Rounded to the nearest frame: 2.5 s gives 150 frames, 0.01 s gives 1 and 0.008 s gives none.
  const int64_t frames = std::llround(seconds / kHeadlessFrameDelta);
  // Starting values are kept so that the report covers this run alone, even if the scene has
  // ticked before.
  const int64_t firstFrame = scene.time().frameCount;
  const int64_t firstStep = scene.time().fixedStepCount;
  const double firstTime = scene.time().time;
  const auto start = std::chrono::steady_clock::now();
  for (int64_t i = 0; i < frames && quitSignal == 0; ++i) {
    // A driver's refusal comes before Tick, so that frame is not counted; a quit asked for inside
    // Tick ends the run after its frame, which is.
    if (driver && !driver->BeforeFrame(scene)) break;
    scene.Tick(kHeadlessFrameDelta);
    if (scene.quitAsked()) break;  // the menu's quit, clicked by a script
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  HeadlessReport report{scene.time().frameCount - firstFrame, scene.time().fixedStepCount - firstStep,
                        scene.time().time - firstTime, wall.count()};
  report.snakes = ActiveCount<Snake>(scene);
  report.pieces = ActiveCount<Piece>(scene);
  const FoodManager* field = FoodManager::instance.get();
  report.pellets = field ? static_cast<int64_t>(field->lyingCount()) : 0;
  return report;
}

std::string ToJsonLine(const HeadlessReport& report) {
  // The ordered type writes keys in the order they are added; the plain json type would sort them.
  nlohmann::ordered_json line;
  line["frames"] = report.frames;
  line["fixed_steps"] = report.fixedSteps;
  line["game_seconds"] = report.gameSeconds;
  line["wall_seconds"] = report.wallSeconds;
  line["snakes"] = report.snakes;
  line["pieces"] = report.pieces;
  line["pellets"] = report.pellets;
  return line.dump();
}

}  // namespace zk
