#pragma once
// The food field: owns every pellet, fills the arena at start-up and after
// each match, spawns single pellets (replacements, dead snakes' bodies) and
// reuses eaten ones from its spare list. Rivals that die behind the menu
// would grow the field without end (nobody refills it there), so the floor
// holds at most `maxLyingFood` pellets: beyond it a new pellet is the one
// lying longest, picked up and put down again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "game/food/PelletBobs.h"

namespace zk {

class Camera;
class Food;

class FoodManager : public Component {
 public:
  // Eaten pellets, oldest first. A ring that only grows, so recycling and
  // spawning during play never allocate.
  class SpareList {
   public:
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // 0 is the pellet recycled earliest.
    const Ref<Food>& operator[](size_t i) const { return ring_[(head_ + i) % ring_.size()]; }
    const Ref<Food>& front() const { return ring_[head_]; }
    void push_back(Ref<Food> food);
    void Reserve(size_t atLeast);
    void pop_front();
    void clear();

   private:
    std::vector<Ref<Food>> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
  };

  static inline Ref<FoodManager> instance;

  int foodQuantity = 0;     // pellets a fill makes
  float spawnRange = 0.0f;  // radius of the disc of random placement in the open arena
  float staticFoodMinSize = 2.0f;
  float staticFoodMaxSize = 3.5f;
  // Most pellets lying at once; never below the last fill. 0: no bound.
  int maxLyingFood = 0;
  Prefab foodTemplate;  // root: Food, SphereCollider, SpriteRenderer, tag "Food"; first child: the bobbing picture
  float bobHeight = 0.04f;   // how far a pellet's picture rises
  float bobDuration = 0.8f;  // seconds each way
  SpareList foodDiedList;
  bool isduelModeOn = false;  // the game controller's duel flag at the last Initialize

  void Awake() override;
  void Start() override;
  void Update() override;

  void Initialize();
  void SpawnFood(float power, vec3 spawningPosition, bool randomPosition);
  void ResetAllFood();
  void MoveTransformOnCircle(Transform& foodTransform);

  // A pellet of this field left the floor: it began its flight or is destroyed.
  void Lifted(Food& food);

  // Pellets on the floor, ready to be eaten.
  size_t lyingCount() const;
  // The same, as kept up by the field from spawns and lifts (no walk).
  size_t placedCount() const { return placed_; }
  // The floor's bound now: maxLyingFood, at least the last fill; 0 without a bound.
  size_t LyingBound() const;
  size_t spareCount() const;
  // Every pellet this field made that still exists.
  size_t totalCount() const;
  // The pellet is destroyed: its bob goes with it.
  void ForgetBob(Food& food);
  const PelletBobs& bobs() const { return bobs_; }
  // Every pellet this field made, destroyed ones read as null (state dumps).
  const std::vector<Ref<Food>>& allFood() const { return allFood_; }

 private:
  Routine FillFood();
  Food* TakeSpare();
  // The pellet lying longest, taken off the order; null when none lies.
  Food* TakeOldestPlaced();
  void RecordPlacement(Food& food);
  Food* MakePellet();
  Camera* MainCamera();

  // Every spawn in order, oldest first: a ring whose entries go stale when
  // their pellet leaves the floor (its serial moves on). Stale entries are
  // squeezed out when the ring is full; with room for twice the bound that
  // costs nothing per spawn on average.
  struct Placement {
    Ref<Food> food;
    uint64_t serial = 0;
  };
  bool Live(const Placement& entry) const;
  void CompactOrder();
  void ReserveOrder(size_t atLeast);
  std::vector<Placement> order_;
  size_t orderHead_ = 0;
  size_t orderCount_ = 0;
  uint64_t nextSerial_ = 1;
  size_t placed_ = 0;        // pellets lying now
  int lastFill_ = -1;        // pellets the last fill made; -1 before the first
  bool warnedBound_ = false;

  std::vector<Ref<Food>> allFood_;
  PelletBobs bobs_;
  uint32_t bobsMade_ = 0;  // spreads the pellets' phases
  size_t pruneAt_ = 1024;
  Ref<Camera> camera_;
  bool warnedNoCamera_ = false;
  bool warnedTag_ = false;
};

}  // namespace zk
