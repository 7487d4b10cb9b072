/*
 * Refills the count on each activation and ticks it down per frame until the duel can begin.
 */
#include "game/duel/DuelReadyCountdown.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/duel/CountdownLabel.h"
#include "game/duel/DuelModeController.h"
#include "game/snakes/SnakeManager.h"

namespace zk {

void DuelReadyCountdown::OnEnable() { count = countdownValue; }

void DuelReadyCountdown::Update() {
  duel::ShowSeconds(countdownText.get(), count);
  count -= time().deltaTime;
  if (count >= 1.0f) return;
  if (DuelModeController* controller = duelModeController.get()) controller->ActivateSnakes();
  if (SceneObject* t = timer.get()) t->SetActive(true);
  // DuelModeToggle flips the flag, so calling it while the duel is already on would switch it off.
  if (SnakeManager* factory = SnakeManager::instance.get(); factory && !factory->isDuelOn) factory->DuelModeToggle();
  gameObject().SetActive(false);
}

}  // namespace zk
