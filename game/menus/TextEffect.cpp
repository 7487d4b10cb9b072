#include "game/menus/TextEffect.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace zk {

namespace {
constexpr std::string_view kShake = "shakeRotation";
}  // namespace

void TextEffect::ShowAnEffect() {
  const int listed = static_cast<int>(textEffects.size());
  if (listed < kChoices) Log::Warning("TextEffect: {} praise texts listed, {} expected", listed, kChoices);
  const int choices = std::min(listed, kChoices);
  if (choices == 0) return;
  const int chosen = scene().random().Range(0, choices);
  for (int i = 0; i < listed; ++i) {
    if (SceneObject* text = textEffects[static_cast<size_t>(i)].get()) text->SetActive(i == chosen);
  }
  StopCoroutine(kShake);
  if (SceneObject* text = textEffects[static_cast<size_t>(chosen)].get()) {
    text->transform().SetLocalRotation(quat(1, 0, 0, 0));
    StartCoroutine(kShake, ShakeRotation(text));
  }
  // A new praise text gets its full three seconds.
  CancelInvoke("DisableALlEffects");
  Invoke("DisableALlEffects", kShowSeconds, [this] { DisableALlEffects(); });
}

void TextEffect::DisableALlEffects() {
  StopCoroutine(kShake);
  for (const Ref<SceneObject>& ref : textEffects) {
    SceneObject* text = ref.get();
    if (!text) continue;
    text->transform().SetLocalRotation(quat(1, 0, 0, 0));
    text->SetActive(false);
  }
}

Routine TextEffect::ShakeRotation(Ref<SceneObject> target) {
  // Eases between random tilts on every axis that shrink to nothing over the
  // shake, and ends upright.
  constexpr int kSteps = static_cast<int>(kShakeSeconds) * kShakeVibrato;
  constexpr float kStepSeconds = kShakeSeconds / static_cast<float>(kSteps);
  Random& random = scene().random();
  vec3 from(0.0f);
  vec3 direction = random.onUnitSphere();
  for (int step = 0; step < kSteps; ++step) {
    const float strength = kShakeStrength * (1.0f - static_cast<float>(step) / static_cast<float>(kSteps));
    // Fully random: each new direction strays from the last by up to the randomness, per axis.
    const vec3 stray(random.Range(-kShakeRandomness, kShakeRandomness), random.Range(-kShakeRandomness, kShakeRandomness),
                     random.Range(-kShakeRandomness, kShakeRandomness));
    // Swings back past the middle; the stray is at most ~0.77 of a unit, so it never cancels out.
    direction = glm::normalize(-direction + stray / kShakeStrength);
    const vec3 to = step + 1 == kSteps ? vec3(0.0f) : direction * strength;
    for (float t = 0.0f; t < kStepSeconds;) {
      co_await WaitForNextFrame();
      t += time().deltaTime;
      SceneObject* text = target.get();
      if (!text) co_return;
      const float c = std::clamp(t / kStepSeconds, 0.0f, 1.0f);
      text->transform().SetLocalEulerAngles(from + (to - from) * c);
    }
    from = to;
  }
}

}  // namespace zk
