/*
 * Shows the seconds left each frame, raises a tick effect for the last five, and signals the end
 * through a flag that GameManager::Update polls.
 */
#include "game/duel/TimerCountdown.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/duel/CountdownLabel.h"
#include "game/flow/GameManager.h"

namespace zk {
namespace {

// The last seconds of the timer tick aloud.
constexpr int64_t kTickingSeconds = 5;

}  // namespace

void TimerCountdown::OnEnable() {
  count = timerCount;
  ticked_ = kNoTick;
}

void TimerCountdown::Update() {
  duel::ShowSeconds(timerText.get(), count);
  // Many frames share one number; ticked_ lets it sound once.
  if (const int64_t shown = duel::ShownSeconds(count); shown != ticked_ && shown >= 1 && shown <= kTickingSeconds) {
    ticked_ = shown;
    scene().effects().Raise(Effect::TimerTick, static_cast<float>(shown));
  }
  count -= time().deltaTime;
  if (count >= 1.0f) return;
  if (GameManager* game = GameManager::instance.get()) game->isDuelTimerOver = true;
  // Left active, it would set the flag again after GameManager clears it.
  gameObject().SetActive(false);
}

}  // namespace zk
