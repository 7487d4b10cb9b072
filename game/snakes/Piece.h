#pragma once
// One body piece: eases each frame towards the part ahead of it (the head or
// the previous piece). Pieces are lent by SnakeManager and come back to it.
#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace zk {

class SceneObject;
class Snake;
class SphereCollider;
class SpriteRenderer;

class Piece : public Component {
 public:
  Ref<SceneObject> reference;  // the part this piece follows; none while pooled
  Ref<SpriteRenderer> spriteRenderer;
  Ref<SpriteRenderer> glow;
  Ref<SpriteRenderer> pattern;
  Ref<SphereCollider> sc;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitializePiece(int index, Snake& parameters);
  // Out of its snake's body: the snake's follow pass stops moving it.
  void LeaveBody();
  void Move(float movLerpTime);
  static vec3 Vector3LerpXZ(const vec3& a, const vec3& b, float t);
  void UpdateGlowAlpha(float value);

  // The renderer on the first child of the first child, which the body re-stacks.
  SpriteRenderer* StackedRenderer() const;
  // Puts the piece at this place in the body's stack; its pattern layer takes
  // the same order, so it draws right over its own piece (made later) and
  // under the piece ahead.
  void Restack(int order);
  // Back to the state the piece had when it was first made, for a pooled piece
  // handed out again.
  void ResetToFresh();

 private:
  struct RendererState {
    SpriteRef sprite;
    Color color;
    int sortingOrder = 0;
    bool active = true;
  };
  static void Capture(const SpriteRenderer* renderer, RendererState& state);
  void Restore(SpriteRenderer* renderer, const RendererState& state);

  Ref<SpriteRenderer> stacked_;
  Ref<Snake> body_;   // the snake whose body this piece is in, and where
  size_t rank_ = 0;
  RendererState freshSprite_, freshStacked_, freshGlow_, freshPattern_;
  vec3 freshScale_{1.0f};
  bool freshColliderEnabled_ = true;
};

}  // namespace zk
