#include "bench/Arena.h"

#include <cmath>
#include <cstdlib>
#include <streambuf>

#include "engine/data/SceneData.h"
#include "game/food/FoodManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/rivals/Population.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeManager.h"
#include "scene/SceneBuilder.h"

namespace zk::bench {
namespace {

// The autopilot's per-match lines are not part of the bench's output.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

struct NullStream : std::ostream {
  NullStream() : std::ostream(&buffer) {}
  NullBuffer buffer;
};

// Used while the scene data carries no population of its own: the shared
// bound of 20 with a mix leaning towards small rivals.
constexpr PopulationMix kFallbackMix{1, 1, 2, 6, 10, 20};

constexpr double kFrame = 1.0 / 60.0;
constexpr double kGrowSeconds = 8.0;      // a superbig rival grows its 300 pieces in 5 s
constexpr double kMaxWarmUpSeconds = 240.0;

}  // namespace

SceneConfig LoadSceneConfig() {
  const char* env = std::getenv("ZEMBRAK_SCENE_DATA");
  const std::filesystem::path path = env && *env ? std::filesystem::path(env) : DefaultSceneDataPath();
  return ReadSceneConfig(SceneData::LoadFile(path));
}

Arena::Arena(int scale, uint64_t seed, bool everyMatch)
    : scale_(scale),
      config_(LoadSceneConfig()),
      scene_(seed),
      sink_(std::make_unique<NullStream>()),
      everyMatch_(everyMatch) {
  // Density stays alike: k times the snakes and pellets on k times the area.
  config_.arena.spawnCircleLenght *= std::sqrt(static_cast<float>(scale));
  config_.food.foodQuantity *= scale;
  config_.food.maxLyingFood *= scale;
  foodQuantity_ = config_.food.foodQuantity;
  // A returning player: a new one's first match has no rivals.
  Write(scene_.prefs(), Keys::Tutorial, 1);
  // Drawn by nothing, as a headless autopilot run.
  scene_.SetNeverDrawn(true);
  RegisterScenes(scene_, config_);
  StartScenes(scene_);
  autopilot_ = std::make_unique<Autopilot>(*sink_);
}

Arena::~Arena() = default;

void Arena::Frame() {
  Steer();
  Tick();
}

void Arena::Steer() {
  BeforeTick();
  autopilot_->BeforeFrame(scene_);
}

void Arena::Tick() { scene_.Tick(kFrame); }

void Arena::BeforeTick() {
  // Each new population (the start-up after a match) is crowded again once
  // its spawner runs; a match's end sets the menu's food quantity, the
  // next fill reads the crowded one.
  if (FoodManager* field = FoodManager::instance.get(); field && field->foodQuantity != foodQuantity_) {
    field->foodQuantity = foodQuantity_;
  }
  // A match in play has its population: no routine list walks in timed frames.
  if (InPlay()) return;
  Population* population = Population::instance.get();
  if (!population) return;
  if (everyMatch_ && population->StartingUp()) crowded_ = false;
  if (!crowded_ && population->Spawning()) Crowd(*population);
}

void Arena::Crowd(Population& population) {
  if (mix_.maxPopulation == 0) {
    // Once: the scene data's mix, scaled.
    PopulationMix base{population.superbig, population.reallybig, population.big,
                       population.medium,   population.small,     population.MaxPopulation};
    if (base.maxPopulation <= 0 || base.total() <= 0) base = kFallbackMix;
    mix_ = {base.superbig * scale_, base.reallybig * scale_, base.big * scale_,
            base.medium * scale_,   base.small * scale_,     base.maxPopulation * scale_};
  }
  population.superbig = mix_.superbig;
  population.reallybig = mix_.reallybig;
  population.big = mix_.big;
  population.medium = mix_.medium;
  population.small = mix_.small;
  population.MaxPopulation = mix_.maxPopulation;
  // The spawner releases one rival each half second; a crowded arena would
  // take minutes. Once it has begun, the rest of its mix comes at once.
  int have[5] = {};
  for (const Ref<Snake>& s : population.allSnakes) {
    if (const Snake* snake = s.get(); snake && !snake->isPlayer) ++have[static_cast<int>(snake->val)];
  }
  const int want[5] = {mix_.small, mix_.medium, mix_.big, mix_.reallybig, mix_.superbig};
  const snakeType types[5] = {snakeType::small, snakeType::medium, snakeType::big, snakeType::reallybig,
                              snakeType::superbig};
  for (int c = 4; c >= 0; --c) {
    for (int i = have[c]; i < want[c]; ++i) {
      int32_t points = 0;
      switch (types[c]) {
        case snakeType::superbig: points = Population::kSuperbigPoints; break;
        case snakeType::reallybig: points = Population::kReallybigPoints; break;
        case snakeType::big: points = Population::kBigPoints; break;
        case snakeType::medium:
          points = scene_.random().Range(Population::kMediumPointsMin, Population::kMediumPointsEnd);
          break;
        case snakeType::small:
          points = scene_.random().Range(Population::kSmallPointsMin, Population::kSmallPointsEnd);
          break;
      }
      // The factory keeps a bounded number of spares: the extra rivals'
      // copies are made as they are needed, as its loading routine makes them.
      SnakeManager* factory = SnakeManager::instance.get();
      if (factory && factory->notUsedSnakes.empty()) {
        if (SceneObject* copy = scene_.Instantiate(factory->snakeTemplate)) {
          copy->SetActive(false);
          factory->notUsedSnakes.emplace_back(copy);
        }
      }
      if (!population.SpawnSnake(points, types[c])) break;
    }
  }
  crowded_ = true;
}

bool Arena::InPlay() const {
  const Snake* player = Snake::player.get();
  return crowded_ && player && player->gameObject().activeInHierarchy() && !player->dieing && player->isLoaded;
}

void Arena::WarmUp() {
  double grownAt = -1.0;
  const double until = scene_.time().time + kMaxWarmUpSeconds;
  while (scene_.time().time < until) {
    Frame();
    if (!InPlay()) {
      grownAt = -1.0;
      continue;
    }
    if (grownAt < 0.0) grownAt = scene_.time().time;
    if (scene_.time().time - grownAt >= kGrowSeconds) return;
  }
}

}  // namespace zk::bench
