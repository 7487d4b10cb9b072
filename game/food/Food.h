#pragma once
// A food pellet. It lies on the floor until a head eats it, then flies into
// the head, maybe leaves a replacement behind, and waits in the food field's
// spare list to be spawned again.
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/Sprite.h"
#include "engine/scene/BlockPool.h"
#include "engine/scene/Component.h"

namespace zk {

class SceneObject;
class SphereCollider;
class SpriteRenderer;

class Food : public Component {
 public:
  float foodValue = 0.0f;  // size and value; the eating head turns it into points
  Ref<SpriteRenderer> spriteRenderer;
  Ref<SphereCollider> col;
  // The looks a pellet can take; pooled, as a new copy is made mid-match.
  std::vector<SpriteRef, PoolAllocator<SpriteRef>> FoodSprites;
  // The food field's number for this pellet's spawn while it lies; 0 otherwise.
  uint64_t placement = 0;
  uint32_t bob = ~0u;  // this pellet's place in its field's bobs, if it has one

  void Awake() override;
  void OnDestroy() override;

  // The scale follows the size: value + 1 on every axis.
  void SetSize(float value);
  // A look picked at random from FoodSprites.
  void RandomFood();
  // Flies into the eating head and recycles this pellet; the first step runs
  // inside this call.
  void MoveAndDisappear(Transform& targetTransform);

  bool isFlying() const;
  // Makes and drops `count` flights unstarted: their frames wait in the
  // routines' free lists, so a crowd of eaten pellets allocates nothing.
  void WarmFlights(int count);

 private:
  Routine FlyToHead(Ref<SceneObject> head);

  bool warnedNoSprites_ = false;
};

}  // namespace zk
