#pragma once
// A seeded headless arena for the benchmarks: the scene data's arena, or a
// crowded copy of it `scale` times as populated (more snakes with the same
// size mix, more pellets, a wider arena so density stays alike). The
// autopilot plays the player's snake, as in `zembrak --headless --autopilot`.
#include <cstdint>
#include <memory>
#include <ostream>

#include "app/Autopilot.h"
#include "engine/scene/Scene.h"
#include "scene/SceneConfig.h"

namespace zk {
class Population;
}

namespace zk::bench {

struct PopulationMix {
  int superbig = 0, reallybig = 0, big = 0, medium = 0, small = 0;
  int maxPopulation = 0;
  int total() const { return superbig + reallybig + big + medium + small; }
};

class Arena {
 public:
  // `everyMatch`: each new population is crowded (the frame rows); otherwise
  // only the first (the long run, which plays on as the headless runner does).
  Arena(int scale, uint64_t seed, bool everyMatch = true);
  ~Arena();

  // One headless frame with the autopilot, as the headless runner does it:
  // the autopilot's turn (Steer), then the game's (Tick).
  void Frame();
  void Steer();
  void Tick();
  // Frames until a match runs with the population in place and bodies grown;
  // again after the player's snake has died, for a fresh full match.
  void WarmUp();
  // The player's snake is alive and loaded in a crowded match.
  bool InPlay() const;

  Scene& scene() { return scene_; }
  const PopulationMix& mix() const { return mix_; }
  int scale() const { return scale_; }

 private:
  void BeforeTick();
  void Crowd(Population& population);

  int scale_;
  SceneConfig config_;
  PopulationMix mix_;
  Scene scene_;
  std::unique_ptr<std::ostream> sink_;
  std::unique_ptr<Autopilot> autopilot_;
  bool everyMatch_ = true;
  bool crowded_ = false;  // the running population has its crowd
  int foodQuantity_ = 0;  // a fill's pellets at this scale
};

// The scene data from data/scene.json (or ZEMBRAK_SCENE_DATA), unscaled.
SceneConfig LoadSceneConfig();

}  // namespace zk::bench
