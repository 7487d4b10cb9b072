#pragma once
// The food field: owns every pellet, fills the arena at start-up and after
// each match, spawns single pellets (replacements, dead snakes' bodies) and
// reuses eaten ones from its spare list.
#include <cstddef>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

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
  Prefab foodTemplate;  // root: Food, SphereCollider, SpriteRenderer, tag "Food"; first child: a tween
  SpareList foodDiedList;
  bool isduelModeOn = false;  // the game controller's duel flag at the last Initialize

  void Awake() override;
  void Start() override;

  void Initialize();
  void SpawnFood(float power, vec3 spawningPosition, bool randomPosition);
  void ResetAllFood();
  void MoveTransformOnCircle(Transform& foodTransform);

  // Pellets on the floor, ready to be eaten.
  size_t lyingCount() const;
  size_t spareCount() const;
  // Every pellet this field made that still exists.
  size_t totalCount() const;
  // Every pellet this field made, destroyed ones read as null (state dumps).
  const std::vector<Ref<Food>>& allFood() const { return allFood_; }

 private:
  Routine FillFood();
  Food* TakeSpare();
  Food* MakePellet();
  Camera* MainCamera();

  std::vector<Ref<Food>> allFood_;
  size_t pruneAt_ = 1024;
  Ref<Camera> camera_;
  bool warnedNoCamera_ = false;
  bool warnedTag_ = false;
};

}  // namespace zk
