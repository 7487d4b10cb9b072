#include "game/duel/TimerCountdown.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/duel/CountdownLabel.h"
#include "game/flow/GameManager.h"

namespace zk {
namespace {

// The last seconds of the timer tick aloud.
constexpr float kTickingSeconds = 5.0f;

}  // namespace

void TimerCountdown::OnEnable() { count = timerCount; }

void TimerCountdown::Update() {
  duel::ShowSeconds(timerText.get(), count);
  const float before = count;
  count -= time().deltaTime;
  if (count >= 1.0f && count < kTickingSeconds + 1.0f && duel::CrossedWholeSecond(before, count)) {
    scene().effects().Raise(Effect::TimerTick, std::floor(count));
  }
  if (count >= 1.0f) return;
  if (GameManager* game = GameManager::instance.get()) game->isDuelTimerOver = true;
  gameObject().SetActive(false);
}

}  // namespace zk
