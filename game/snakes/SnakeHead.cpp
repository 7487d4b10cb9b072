#include "game/snakes/SnakeHead.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/Rounding.h"
#include "game/controls/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/food/Food.h"
#include "game/progression/AchievementManager.h"
#include "game/rivals/AI.h"
#include "game/rivals/Population.h"
#include "game/snakes/ColorTemplate.h"
#include "game/snakes/Constants.h"
#include "game/snakes/Piece.h"
#include "game/snakes/Snake.h"

namespace zk {

namespace {
// Below this squared length an input or a wish counts as no direction at all.
constexpr float kMinSquaredInput = 9.999999e-11f;
// The bounded turn takes a target this close at once.
constexpr float kSnapDegrees = 1.0f;
// rotatingSpeed times this is the player's turn rate in degrees per second.
constexpr float kTurnRateFactor = 50.0f;

// Points per unit of pellet value: the player's while small, everyone's else.
constexpr float kPlayerSmallGain = 13.3f;
constexpr float kGain = 5.3f;
// A kill is felt as a short tap; a death longer.
constexpr int kKillBuzzMilliseconds = 40;
constexpr int32_t kBigPlayer = 2000;
// The view widens in steps as the player's snake passes these points.
constexpr int32_t kFirstZoomBandStart = 1001;
constexpr int32_t kFirstZoomBandEnd = 1999;
constexpr int32_t kSecondZoomBandStart = 2001;
constexpr int32_t kSecondZoomBandEnd = 2199;
constexpr float kFirstZoomBand = -15.0f;
constexpr float kSecondZoomBand = -10.0f;

// R(v x factor): the single-precision product, widened, halves to even. A
// broken pellet value from the scene data gains nothing instead of overflowing.
int32_t Gain(float value, float factor) {
  const float product = value * factor;
  if (!std::isfinite(product)) return 0;
  return RoundToInt(std::clamp(static_cast<double>(product), -1e6, 1e6));
}

quat BlendTowards(const quat& from, const quat& to, float t) { return glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f)); }
}  // namespace

void SnakeHead::OnEnable() {
  if (IsPlayer) SetColorBasedOnTemplate();
  gameObject().SetTag("Snake");
  if (SphereCollider* collider = sc.get()) collider->SetEnabled(true);
  duelPlayAreaValue = kDuelPlayAreaMargin;
}

void SnakeHead::OnTriggerEnter(SphereCollider& other) {
  Snake* self = snakeParameters.get();
  if (!self || self->dieing) return;
  SceneObject& otherObject = other.gameObject();
  if (&otherObject.root() == &gameObject().root() || !self->isActiveAndEnabled()) return;
  if (otherObject.CompareTag("Snake")) {
    SnakeContact(*self, otherObject);
    return;
  }
  // The other head of a head-on contact may have died a moment ago in this
  // same step; it still met us as a snake.
  const SnakeHead* otherHead = otherObject.GetComponent<SnakeHead>();
  const Snake* otherSnake = otherHead ? otherHead->snakeParameters.get() : nullptr;
  if (otherSnake && otherSnake->DiedThisStep()) {
    SnakeContact(*self, otherObject);
    return;
  }
  if (otherObject.CompareTag("Food")) FoodContact(*self, otherObject);
}

void SnakeHead::SnakeContact(Snake& self, SceneObject& other) {
  GameManager* game = GameManager::instance.get();
  if (self.isPlayer && game) game->lastSnakePoints = self.points;
  if (const SnakeHead* otherHead = other.GetComponent<SnakeHead>()) {
    // Head on: the bigger snake dies; equal points, nobody.
    const Snake* them = otherHead->snakeParameters.get();
    if (them && them->points < self.points) self.DeathRoutine();
  } else {
    self.DeathRoutine();
  }
  Snake* owner = other.root().GetComponent<Snake>();
  if (self.isPlayer && self.dieing && owner && game) game->playerKiller = owner;  // the snake it died on
  // Whoever touched the player's snake counts as the player's kill.
  if (owner && owner->isPlayer) {
    if (AchievementManager* achievements = AchievementManager::_instance.get()) achievements->EnemySnakeKillCounter();
    if (game) ++game->PlayerKills;
    scene().effects().Raise(Effect::Kill);
    scene().effects().Vibrate(kKillBuzzMilliseconds);
  }
}

void SnakeHead::FoodContact(Snake& self, SceneObject& other) {
  Food* food = other.GetComponent<Food>();
  // A pellet already on its way into a head, or spare, is worth nothing.
  if (!food || !food->enabled() || food->isFlying()) return;
  const int32_t p = self.points;
  if (self.isPlayer) {
    if (CameraManager* camera = CameraManager::instance.get()) {
      if (p >= kFirstZoomBandStart && p <= kFirstZoomBandEnd) {
        camera->ZoomInValue = kFirstZoomBand;
      } else if (p >= kSecondZoomBandStart && p <= kSecondZoomBandEnd) {
        camera->ZoomInValue = kSecondZoomBand;
      }
    }
  }
  const float factor = self.isPlayer && p < kBigPlayer ? kPlayerSmallGain : kGain;
  self.points = p + Gain(food->foodValue, factor);
  if (self.isPlayer) {
    if (GameManager* game = GameManager::instance.get(); game && game->FoodPoints < INT32_MAX) ++game->FoodPoints;
  }
  EffectBus& effects = scene().effects();
  if (self.isPlayer) {
    effects.Raise(Effect::Eat, food->foodValue);
  } else {
    const vec3 at = transform().position();
    effects.RaiseAt(Effect::Eat, at.x, at.z, food->foodValue);
  }
  self.ControlSnakeScale();
  food->MoveAndDisappear(transform());
}

void SnakeHead::HeadUpdate() {
  if (Snake* snake = MoveHead()) snake->ScalePieces();
}

Snake* SnakeHead::MoveHead() {
  Snake* snake = snakeParameters.get();
  if (!snake || snake->dieing) return nullptr;
  Move();
  // The pieces' scale neither moves nor turns the head: it may come after.
  transform().SetLocalScale(vec3(snake->referenceScale));
  Steer(*snake);
  return snake;
}

void SnakeHead::Steer(const Snake& snake) {
  const float distance = glm::length(transform().position());
  // Without a spawner there is no rim to turn back from.
  const Population* population = Population::instance.get();
  const float radius = population ? population->spawnCircleLenght : INFINITY;

  if (snake.isPlayer) {
    if (distance > radius + playerCircleOffset) {
      RotateTowardsCenter();
      return;
    }
    SteerFromInput();
  } else if (distance <= radius) {
    IaRotate();
  } else {
    RotateTowardsCenter();
  }
}

void SnakeHead::Move() {
  const Snake* snake = snakeParameters.get();
  if (!snake) return;
  const float step = snake->speed * time().deltaTime * static_cast<float>(snake->speedMultiplier);
  transform().SetPosition(transform().position() + transform().forward() * step);
}

void SnakeHead::SteerFromInput() {
  const InputAxes& input = scene().input();
  const float h = input.GetAxis("Horizontal");
  const float v = input.GetAxis("Vertical");
  // A stick at rest keeps the last heading.
  if (h * h + v * v >= kMinSquaredInput) targetEulerY = Constants::GetPlusAngle(std::atan2(h, v) * kRadToDeg);
  Rotate();
}

void SnakeHead::Rotate() {
  const Snake* snake = snakeParameters.get();
  if (!snake) return;
  const float a0 = Constants::GetPlusAngle(transform().eulerAngles().y);
  const float target = targetEulerY;
  const float cw = Constants::GetPlusAngle(target - a0);
  const float ccw = Constants::GetPlusAngle(a0 - target);
  const float step = snake->rotatingSpeed * kTurnRateFactor * time().deltaTime;
  float yaw;
  if (cw < ccw) {
    if (cw < kSnapDegrees) {
      yaw = target;
    } else {
      const float a = Constants::GetPlusAngle(a0 + step);
      yaw = Constants::IsBig(a, target, a0) ? target : a;
    }
  } else {
    // Also an exact reversal: the negative way.
    if (ccw < kSnapDegrees) {
      yaw = target;
    } else {
      const float a = Constants::GetPlusAngle(a0 - step);
      yaw = Constants::IsSmall(a, target, a0) ? target : a;
    }
  }
  transform().SetEulerAngles(vec3(0.0f, yaw, 0.0f));
}

void SnakeHead::IaRotate() {
  const Snake* snake = snakeParameters.get();
  if (!snake) return;
  const AI* pilot = aimodule ? aimodule.get() : snake->aiModule.get();
  if (!pilot) return;
  const vec3 direction = pilot->direction;
  if (glm::dot(direction, direction) < kMinSquaredInput) return;
  transform().SetRotation(
      BlendTowards(transform().rotation(), LookRotation(direction), snake->rotatingSpeed * time().deltaTime));
}

void SnakeHead::RotateTowardsCenter() {
  const Snake* snake = snakeParameters.get();
  if (!snake) return;
  const vec3 toCentre = -transform().position();
  transform().SetRotation(
      BlendTowards(transform().rotation(), LookRotation(toCentre), snake->rotatingSpeed * time().deltaTime));
  targetEulerY = transform().eulerAngles().y;
}

void SnakeHead::SetColorBasedOnTemplate() {
  Snake* snake = snakeParameters.get();
  SpriteRenderer* renderer = spriteRenderer.get();
  if (!snake || !renderer) return;
  const ColorTemplate* skin = snake->GetColorTemplate();
  if (!skin) return;
  if (skin->SpriteChange) {
    if (!skin->sprites.empty()) renderer->sprite = skin->sprites[0];
  } else if (!skin->colors.empty()) {
    renderer->color = skin->colors[0];
  }
}

}  // namespace zk
