#include "game/flow/MatchPause.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/snakes/Snake.h"

namespace zk {

bool MatchPause::CanPause() {
  const GameManager* game = GameManager::instance.get();
  if (!game || !game->IsPlayerActive()) return false;
  // A dying snake is already on its way to the result screen.
  const Snake* player = Snake::player.get();
  return player && player->isActiveAndEnabled() && !player->dieing;
}

bool MatchPause::Pause() {
  if (paused_ || !CanPause()) return false;
  paused_ = true;
  Time& time = scene().time();
  timeScale_ = time.timeScale > 0.0f ? time.timeScale : 1.0f;
  time.timeScale = 0.0f;
  // A held sprint would go on costing points once the match resumes.
  if (GameManager* game = GameManager::instance.get(); game && game->dev_SpeedUp) game->SnakeSpeedManager(false);
  if (SceneObject* o = overlay.get()) o->SetActive(true);
  Log::Info("Match paused");
  return true;
}

void MatchPause::Resume() {
  if (!paused_) return;
  paused_ = false;
  scene().time().timeScale = timeScale_;
  if (SceneObject* o = overlay.get()) o->SetActive(false);
  Log::Info("Match resumed");
}

void MatchPause::Toggle() {
  if (paused_) {
    Resume();
  } else {
    Pause();
  }
}

void MatchPause::OnMenuButton() {
  // Time runs again first: the way back waits for game seconds.
  Resume();
  if (GameManager* game = GameManager::instance.get(); game && game->IsPlayerActive()) game->OnGameOverPlayButton();
}

void MatchPause::Update() {
  // The match ended some other way (a teardown, a script): nothing is left to pause.
  if (paused_ && !CanPause()) Resume();
}

void MatchPause::OnDisable() { Resume(); }

}  // namespace zk
