#pragma once
// The praise texts that pop up on some of the player's kills: one of three,
// shaken about for a moment, then all hidden again.
#include <vector>

#include "engine/scene/Component.h"

namespace zk {

class SceneObject;

class TextEffect : public Component {
 public:
  static inline Ref<TextEffect> _instance;

  // Only the first three are ever chosen; more may be listed.
  static constexpr int kChoices = 3;
  static constexpr double kShowSeconds = 3.0;
  static constexpr float kShakeSeconds = 2.0f;
  static constexpr float kShakeStrength = 45.0f;  // degrees
  static constexpr int kShakeVibrato = 5;         // direction changes per second
  static constexpr float kShakeRandomness = 20.0f;  // degrees a new direction may stray

  std::vector<Ref<SceneObject>> textEffects;

  void Awake() override { _instance = this; }

  void ShowAnEffect();
  void DisableALlEffects();

 private:
  Routine ShakeRotation(Ref<SceneObject> target);
};

}  // namespace zk
