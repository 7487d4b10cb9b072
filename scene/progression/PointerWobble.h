#pragma once
// The wheel pointer's look: tipped aside while its animator's "isPlay" is set
// (a piece's mark passing under it), easing back upright after.
#include <algorithm>

#include "engine/render/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/progression/Stopper.h"

namespace zk {

class PointerWobble : public Component {
 public:
  static constexpr float kTip = 14.0f;     // degrees
  static constexpr float kEase = 12.0f;  // per second, towards the target

  Ref<SceneObject> picture;

  void Update() override {
    const Animator* anim = gameObject().GetComponent<Animator>();
    SceneObject* p = picture.get();
    if (!anim || !p) return;
    const float target = anim->GetBool(FortuneWheel::Stopper::kPlayFlag) ? kTip : 0.0f;
    angle_ += (target - angle_) * std::min(1.0f, kEase * time().deltaTime);
    p->transform().SetLocalEulerAngles({0.0f, 0.0f, angle_});
  }

 private:
  float angle_ = 0.0f;
};

}  // namespace zk
