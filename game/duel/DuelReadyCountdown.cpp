/*
 * Each activation rearms the count in OnEnable; Update then shows and beeps the current number
 * before subtracting the frame's time, until the closing steps start play.
 */
#include "game/duel/DuelReadyCountdown.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/duel/CountdownLabel.h"
#include "game/duel/DuelModeController.h"
#include "game/snakes/SnakeManager.h"

namespace zk {

void DuelReadyCountdown::OnEnable() {
  count = countdownValue;
  beeped_ = kNoBeep;
}

void DuelReadyCountdown::Update() {
  duel::ShowSeconds(countdownText.get(), count);
  // A beep as each number comes up, a higher one at the start.
  if (const int64_t shown = duel::ShownSeconds(count); shown != beeped_ && shown >= 1) {
    beeped_ = shown;
    scene().effects().Raise(Effect::Countdown, static_cast<float>(shown));
  }
  count -= time().deltaTime;
  // From 3 the rounded label reads 3 down to about 2.5, 2 down to about 1.5, then 1: two seconds
  // in all.
  if (count >= 1.0f) return;
  scene().effects().Raise(Effect::Countdown, 0.0f);
  if (DuelModeController* controller = duelModeController.get()) controller->ActivateSnakes();
  if (SceneObject* t = timer.get()) t->SetActive(true);
  if (SnakeManager* factory = SnakeManager::instance.get(); factory && !factory->isDuelOn) factory->DuelModeToggle();
  // Ends the updates, so the start steps run once per activation.
  gameObject().SetActive(false);
}

}  // namespace zk
