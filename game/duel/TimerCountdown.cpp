/*
 * Refills the count on activation, then ticks it down each frame; the end is only flagged here,
 * and GameManager::Update decides the duel from that flag.
 */
#include "game/duel/TimerCountdown.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/duel/CountdownLabel.h"
#include "game/flow/GameManager.h"

namespace zk {

void TimerCountdown::OnEnable() { count = timerCount; }

void TimerCountdown::Update() {
  duel::ShowSeconds(timerText.get(), count);
  count -= time().deltaTime;
  if (count >= 1.0f) return;
  if (GameManager* game = GameManager::instance.get()) game->isDuelTimerOver = true;
  gameObject().SetActive(false);
}

}  // namespace zk
