#pragma once
// The head of a snake: moves forward and turns, the player's at a bounded
// rate towards the steering controls, a rival's smoothly towards its pilot's
// wish; any head beyond the arena's rim turns back towards the centre.
#include "engine/scene/Component.h"

namespace zk {

class AI;
class SceneObject;
class Snake;
class SphereCollider;
class SpriteRenderer;

class SnakeHead : public Component {
 public:
  Ref<Snake> snakeParameters;
  bool IsPlayer = false;
  Ref<SpriteRenderer> spriteRenderer;
  Ref<SphereCollider> sc;
  Ref<AI> aimodule;
  float playerCircleOffset = 0.0f;  // how far past the rim the player may go
  static constexpr float kDuelPlayAreaMargin = 18.0f;
  float duelPlayAreaValue = kDuelPlayAreaMargin;  // screen pixels
  float targetEulerY = 0.0f;  // the player's wanted heading, degrees in [0, 360)

  void OnEnable() override;
  // Eating, dying on another snake, and crediting the player with a kill.
  void OnTriggerEnter(SphereCollider& other) override;
  void Die() {}

  void HeadUpdate();
  // HeadUpdate without the pieces: moves, scales and turns the head, and
  // returns the snake whose pieces take its scale (null when nothing moved).
  // Snake::Update sets that scale in its own pass over the pieces.
  Snake* MoveHead();
  // The duel's head step (game/duel/SnakeHeadDuel.cpp): the play area is the
  // camera's view inset by duelPlayAreaValue pixels.
  void Duel_HeadUpdate();
  void Move();
  void Rotate();
  void IaRotate();
  void RotateTowardsCenter();
  void SetColorBasedOnTemplate();

 private:
  // The player's wanted heading from the steering axes, then the turn towards it.
  void SteerFromInput();

  // The turn of HeadUpdate: towards the controls, the pilot or the centre.
  void Steer(const Snake& snake);
  void SnakeContact(Snake& self, SceneObject& other);
  void FoodContact(Snake& self, SceneObject& other);
};

}  // namespace zk
