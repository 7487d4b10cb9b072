/*
 * Folds the parts of the game state that a replay must reproduce into one 64-bit number. The
 * values go in one after another, so both their order and the order of the snakes count, and
 * changing either changes the result for the same state.
 */
#include "game/replay/StateChecksum.h"

#include "engine/core/BitCast.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/food/FoodManager.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"

namespace zk {
namespace {

struct Mix {
  uint64_t h = 0xcbf29ce484222325ull;
  void Add(uint64_t v) {
    // Takes the value byte by byte, lowest first, so the result does not depend on the machine's
    // byte order.
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (8 * i)) & 0xff;
      h *= 0x100000001b3ull;
    }
  }
  void AddFloat(float f) { Add(static_cast<uint64_t>(BitCast<uint32_t>(f))); }
};

}  // namespace

uint64_t StateChecksum::Of(Scene& scene) {
  Mix mix;
  mix.Add(static_cast<uint64_t>(scene.time().frameCount));
  mix.Add(static_cast<uint64_t>(scene.time().fixedStepCount));
  mix.Add(BitCast<uint64_t>(scene.time().time));
  mix.Add(scene.random().Peek());
  snakes_.clear();
  // No type derives from Snake: the exact-type walk finds the same snakes in the same order.
  scene.FindObjectsOfExactType(snakes_);
  mix.Add(static_cast<uint64_t>(snakes_.size()));
  for (const Snake* s : snakes_) {
    // Going through uint32_t stops sign extension: -1 enters as 0xffffffff.
    mix.Add(static_cast<uint64_t>(static_cast<uint32_t>(s->points)));
    // The flags sit at bits 40 and 41, well above any real piece count, so one value carries all
    // three.
    mix.Add(static_cast<uint64_t>(s->snakePieces.size()) | (s->dieing ? uint64_t{1} << 40 : uint64_t{0}) |
            (s->isPlayer ? uint64_t{1} << 41 : uint64_t{0}));
    if (const SnakeHead* head = s->snakeHead.get()) {
      const vec3 p = head->transform().position();
      mix.AddFloat(p.x);
      mix.AddFloat(p.z);
    }
  }
  if (const FoodManager* food = FoodManager::instance.get()) mix.Add(static_cast<uint64_t>(food->lyingCount()));
  if (const GameManager* game = GameManager::instance.get()) {
    mix.Add(static_cast<uint64_t>(static_cast<uint32_t>(game->PlayerKills)) | (game->IsPlayerActive() ? uint64_t{1} << 40 : uint64_t{0}));
  }
  return mix.h;
}

}  // namespace zk
