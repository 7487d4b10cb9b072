#include "game/duel/DuelModeController.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/controls/CameraManager.h"
#include "game/duel/DuelStandings.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/food/FoodManager.h"
#include "game/rivals/Population.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "game/snakes/SnakeManager.h"

namespace zk {

namespace {

void Show(const Ref<SceneObject>& object, bool active) {
  if (SceneObject* o = object.get()) o->SetActive(active);
}

Snake* SnakeOf(const Ref<SceneObject>& object) {
  SceneObject* o = object.get();
  return o ? o->GetComponent<Snake>() : nullptr;
}

}  // namespace

void DuelModeController::OnEnable() {
  GameManager* game = GameManager::instance.get();
  if (game) game->DuelModeClicked();
  Write(scene().prefs(), Keys::points, kDuelPoints);
  Show(lookingForPlayersPanel, true);

  Population* population = Population::instance.get();
  if (population) population->StopSnakeLoading();
  SnakeManager* factory = SnakeManager::instance.get();
  // A player's snake still out in the arena leaves it first: its activation
  // at the placing must begin a life in the duel.
  if (SceneObject* player = playerSnake.get(); player && player->activeSelf()) {
    if (factory) {
      factory->DestroyCompleteSnake(SnakeOf(playerSnake));
    } else {
      player->SetActive(false);
    }
  }
  if (factory) factory->DestroyAllSnakes();
  if (population) population->allSnakes.clear();
  // After the duel flag: the fill reads it and covers the duel's view.
  if (FoodManager* field = FoodManager::instance.get()) field->Initialize();

  // A set-up begun again must not run the last one's steps as well.
  CancelInvoke("SetSnakesDuel");
  CancelInvoke("StartDuel");
  Invoke("SetSnakesDuel", kSetSnakesDelay, [this] { SetSnakesDuel(); });
  Invoke("StartDuel", scene().random().Range(kStartDuelEarliest, kStartDuelLatest), [this] { StartDuel(); });

  if (SceneObject* view = camera.get()) {
    if (CameraManager* follow = view->GetComponent<CameraManager>()) follow->SetEnabled(false);
    view->transform().SetPosition(kCameraPosition);
    if (Camera* lens = view->GetComponent<Camera>()) lens->orthographicSize = DuelViewSize(orthographicSize, lens->screenSize);
  }
  if (SceneObject* head = playerHead.get()) head->transform().SetLocalScale(vec3(1.0f));
  // The corners of the view the duel is played on, as it is now: the window
  // may have changed since start-up, and the start-up view is the arena's.
  if (population) population->SetDuelPositions();
}

float DuelViewSize(float orthographicSize, vec2 screen) {
  // The size is set for a 16:9 view; a narrower one (a phone held upright, a
  // tall window) sees as much across, so the four corners' snakes stay in view.
  constexpr float kWideAspect = 16.0f / 9.0f;
  const float aspect = screen.y > 0.0f ? screen.x / screen.y : kWideAspect;
  if (!std::isfinite(aspect) || aspect <= 0.0f || aspect >= kWideAspect) return orthographicSize;
  return orthographicSize * kWideAspect / aspect;
}

void DuelModeController::SetSnakesDuel() {
  Population* population = Population::instance.get();
  if (population) population->AddSnakesDuel();
  Show(playerSnake, true);
  if (GameManager* game = GameManager::instance.get()) game->AddPlayer();
  if (SceneObject* player = playerSnake.get()) {
    if (population) player->transform().SetPosition(population->duelPlayer_position);
    if (player->childCount() > 0) player->GetChild(0)->transform().SetLocalPosition(vec3(0.0f));
  }
  if (Snake* record = SnakeOf(playerSnake)) {
    record->isLoaded = false;
    record->points = 0;
  }
  if (GameManager* game = GameManager::instance.get()) {
    // The duel's statistics are its own: nothing of a match before it is carried in.
    game->PlayerKills = 0;
    game->SurvivalTimeTicks = 0;
    game->TopOneTimeTicks = 0;
    game->_isTopOneTrackingEnabled = false;
  }
  if (DuelStandings* standings = gameObject().GetComponent<DuelStandings>()) standings->Begin();
}

void DuelModeController::StartDuel() {
  if (GameManager* game = GameManager::instance.get()) game->StartDuelMode();
  Show(lookingForPlayersPanel, false);
  Show(readyCountText, true);
}

void DuelModeController::ActivateSnakes() {
  if (Snake* record = SnakeOf(playerSnake)) record->isLoaded = true;
  SnakeManager* factory = SnakeManager::instance.get();
  if (factory) factory->ActivateSnakesAI_Duel();
  // A head's activation resets its margin to the default; the duel's own is scene data.
  if (Snake* record = SnakeOf(playerSnake); record && record->snakeHead) {
    record->snakeHead->duelPlayAreaValue = playAreaMargin;
  }
  if (!factory) return;
  for (const Ref<SceneObject>& rival : factory->usedSnakes) {
    const Snake* record = SnakeOf(rival);
    if (record && record->snakeHead) record->snakeHead->duelPlayAreaValue = playAreaMargin;
  }
}

void DuelModeController::OnDisable() {
  // Steps still scheduled would bring the duel back over the menu.
  CancelInvoke("SetSnakesDuel");
  CancelInvoke("StartDuel");
  Show(lookingForPlayersPanel, false);

  if (SceneObject* view = camera.get()) {
    if (CameraManager* follow = view->GetComponent<CameraManager>()) follow->SetEnabled(true);
  }
  GameManager* game = GameManager::instance.get();
  if (game) game->isDuelModeOn = false;
  Snake* record = SnakeOf(playerSnake);
  if (record) record->SetEnabled(true);
  if (SnakeManager* factory = SnakeManager::instance.get()) {
    factory->DestroyCompleteSnake(record);
  } else {
    Show(playerSnake, false);
  }
  if (game) Show(game->scoreboardCanvas_Duel, false);
  if (record) {
    record->points = 0;
    record->snakePieces.clear();
  }
  if (game) {
    game->lastSnakePoints = 0;
    // A duel left without storing its statistics must not pass them to the next match.
    game->PlayerKills = 0;
    game->SurvivalTimeTicks = 0;
    game->TopOneTimeTicks = 0;
    // The duel's player is out of the match as after an arena death: in the
    // menu no spawn keeps away from it, no refill lists it, and the duel's
    // clock on top is not carried into the next match.
    game->isPlayerActive = false;
    game->_isTopOneTrackingEnabled = false;
  }
}

}  // namespace zk
