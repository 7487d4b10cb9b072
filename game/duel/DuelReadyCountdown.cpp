#include "game/duel/DuelReadyCountdown.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/duel/CountdownLabel.h"
#include "game/duel/DuelModeController.h"
#include "game/snakes/SnakeManager.h"

namespace zk {

void DuelReadyCountdown::OnEnable() { count = countdownValue; }

void DuelReadyCountdown::Update() {
  duel::ShowSeconds(countdownText.get(), count);
  const float before = count;
  count -= time().deltaTime;
  // A beep as each shown second begins, a higher one at the start.
  if (duel::CrossedWholeSecond(before, count)) scene().effects().Raise(Effect::Countdown, std::floor(count));
  if (count >= 1.0f) return;
  scene().effects().Raise(Effect::Countdown, 0.0f);
  if (DuelModeController* controller = duelModeController.get()) controller->ActivateSnakes();
  if (SceneObject* t = timer.get()) t->SetActive(true);
  if (SnakeManager* factory = SnakeManager::instance.get(); factory && !factory->isDuelOn) factory->DuelModeToggle();
  gameObject().SetActive(false);
}

}  // namespace zk
