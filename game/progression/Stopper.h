#pragma once
// The wheel's pointer. Each physics tick it tests the pieces' pointer marks
// (the children tagged "PinPoint") against its own round trigger area: a mark
// that comes in sets the animator's "isPlay" and shows its piece in the
// header; one that goes out clears "isPlay".
#include <vector>

#include "engine/scene/Component.h"

namespace zk {

class Animator;

namespace FortuneWheel {

class Stopper : public Component {
 public:
  static constexpr const char* kPinTag = "PinPoint";
  static constexpr const char* kPlayFlag = "isPlay";

  Ref<Animator> anim;
  float triggerRadius = 30.0f;  // reference pixels, the pointer's area plus a mark's

  void Start() override;
  void FixedUpdate() override;

  // Marks that came in since the start; tests read it.
  int enters() const { return enters_; }

 private:
  void OnPinEnter(SceneObject& pin);
  void OnPinExit();

  std::vector<bool> inside_;
  int enters_ = 0;
};

}  // namespace FortuneWheel
}  // namespace zk
