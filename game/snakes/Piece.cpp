/*
 * Carries one body segment of a snake through its use: joining a body, following the part ahead,
 * leaving, and being reset for reuse. Awake records the look that ResetToFresh later restores.
 * InitializePiece sets the links to the part ahead and to the snake, with the rank in the body;
 * Move needs the first link, and LeaveBody and OnDestroy report the departure through the second.
 * Without a link the matching step does nothing.
 */
#include "game/snakes/Piece.h"

#include <algorithm>

#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"

namespace zk {

void Piece::Awake() {
  SceneObject* body = gameObject().GetChild(0);
  SceneObject* sprite = body ? body->GetChild(0) : nullptr;
  stacked_ = sprite ? sprite->GetComponent<SpriteRenderer>() : nullptr;

  Capture(spriteRenderer.get(), freshSprite_);
  Capture(stacked_.get(), freshStacked_);
  Capture(glow.get(), freshGlow_);
  Capture(pattern.get(), freshPattern_);
  // ResetToFresh returns to this scale, not to the one that Start sets.
  freshScale_ = transform().localScale();
  const SphereCollider* collider = sc.get();
  freshColliderEnabled_ = !collider || collider->enabled();
}

void Piece::Start() { transform().SetLocalScale(vec3(1.0f)); }

void Piece::OnDestroy() {
  // A pose the body holds back for this transform is written before it goes.
  transform().Settle();
  // False marks the piece as destroyed; LeaveBody passes true for one that lives on.
  if (Snake* snake = body_.get()) snake->PieceLeft(rank_, *this, false);
  body_ = nullptr;
}

void Piece::LeaveBody() {
  transform().Settle();
  if (Snake* snake = body_.get()) snake->PieceLeft(rank_, *this, true);
  body_ = nullptr;
}

void Piece::Capture(const SpriteRenderer* renderer, RendererState& state) {
  if (!renderer) return;
  state.sprite = renderer->sprite;
  state.color = renderer->color;
  state.sortingOrder = renderer->sortingOrder;
  state.active = renderer->gameObject().activeSelf();
}

void Piece::Restore(SpriteRenderer* renderer, const RendererState& state) {
  if (!renderer) return;
  renderer->sprite = state.sprite;
  renderer->color = state.color;
  renderer->sortingOrder = state.sortingOrder;
  // The piece's own object is switched by the pool; only its layers are ours.
  SceneObject& layer = renderer->gameObject();
  if (&layer != &gameObject() && layer.activeSelf() != state.active) layer.SetActive(state.active);
}

// Drops the link to the snake without telling it, so a piece still in a body needs LeaveBody
// first.
void Piece::ResetToFresh() {
  reference = nullptr;
  body_ = nullptr;
  Restore(spriteRenderer.get(), freshSprite_);
  Restore(stacked_.get(), freshStacked_);
  Restore(glow.get(), freshGlow_);
  Restore(pattern.get(), freshPattern_);
  // Must follow the restores: the pattern layer ends on the stacked layer's order, not on its own
  // recorded one.
  if (const SpriteRenderer* stacked = stacked_.get()) Restack(stacked->sortingOrder);
  transform().SetLocalScale(freshScale_);
  if (SphereCollider* collider = sc.get()) collider->SetEnabled(freshColliderEnabled_);
}

SpriteRenderer* Piece::StackedRenderer() const { return stacked_.get(); }

void Piece::Restack(int order) {
  if (SpriteRenderer* stacked = stacked_.get()) stacked->sortingOrder = order;
  if (SpriteRenderer* layer = pattern.get()) layer->sortingOrder = order;
}

// Index 0 or below follows the head, index 3 follows snakePieces[2]. If that part is missing or
// beyond the list, the piece has nothing ahead and Move leaves it in place.
void Piece::InitializePiece(int index, Snake& parameters) {
  if (SphereCollider* collider = sc.get()) collider->SetEnabled(true);
  gameObject().SetParent(&parameters.gameObject());
  SceneObject* ahead = nullptr;
  if (index <= 0) {
    if (SnakeHead* head = parameters.snakeHead.get()) ahead = &head->gameObject();
  } else if (static_cast<size_t>(index - 1) < parameters.snakePieces.size()) {
    if (Piece* previous = parameters.snakePieces[static_cast<size_t>(index - 1)].get()) ahead = &previous->gameObject();
  }
  reference = ahead;
  body_ = &parameters;
  rank_ = index > 0 ? static_cast<size_t>(index) : 0;
  // Starts on top of the part ahead; the gap opens as that part moves away.
  if (ahead) transform().SetPosition(ahead->transform().position());
  UpdateGlowAlpha(parameters.GlowAlpha);
}

// The share is not clamped, so above 1 it overshoots b. From x 2 to x 10, 0.25 gives 4. Height is
// forced to 0.
vec3 Piece::Vector3LerpXZ(const vec3& a, const vec3& b, float t) {
  return {a.x + (b.x - a.x) * t, 0.0f, a.z + (b.z - a.z) * t};
}

void Piece::Move(float movLerpTime) {
  SceneObject* ahead = reference.get();
  if (!ahead) return;
  Transform& own = transform();
  const Transform& target = ahead->transform();
  own.SetPosition(Vector3LerpXZ(own.position(), target.position(), movLerpTime));
  // Plain numbers between 0 and 360: crossing north swings the long way round.
  const float t = std::clamp(movLerpTime, 0.0f, 1.0f);
  // From 350 to 10 at a share of 0.5 the yaw becomes 180.
  const vec3 a = own.eulerAngles();
  const vec3 b = target.eulerAngles();
  if (a.x == 0.0f && a.z == 0.0f && b.x == 0.0f && b.z == 0.0f) {
    // On the flat arena only the yaw turns: no round trip through Euler angles.
    own.SetYaw(a.y + (b.y - a.y) * t);
  } else {
    own.SetEulerAngles(a + (b - a) * t);
  }
}

// At zero or below the layer is switched off, not just drawn transparent; SetActive is called only
// when the state changes.
void Piece::UpdateGlowAlpha(float value) {
  SpriteRenderer* renderer = glow.get();
  if (!renderer) return;
  renderer->color.a = value;
  SceneObject& layer = renderer->gameObject();
  if (value <= 0.0f && layer.activeSelf()) {
    layer.SetActive(false);
  } else if (value > 0.0f && !layer.activeSelf()) {
    layer.SetActive(true);
  }
}

}  // namespace zk
