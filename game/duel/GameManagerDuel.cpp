// The game controller's duel members: entering the duel, its two results and
// the ways out of its result screen.
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/AdService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/duel/DuelStandings.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/rivals/Population.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "game/snakes/SnakeManager.h"

namespace zk {

namespace {

// Seconds the loading screen stays up after a duel is left.
constexpr double kLoadingAfterDuel = 0.5;

void Show(const Ref<SceneObject>& object, bool active) {
  if (SceneObject* o = object.get()) o->SetActive(active);
}

bool Shown(const Ref<SceneObject>& object) {
  const SceneObject* o = object.get();
  return o && o->activeSelf();
}

// The duel is decided: its standings freeze with the reason, its clock stops
// (the time spent on the result screen is not the duel's), a player still
// alive stands still and eats no more (a replay stores the score shown), and
// the live board gives way to the result's rows. Only the first call counts.
void DecideDuel(GameManager& game, Snake* player, DuelEnd end) {
  SceneObject* duel = game.duelModeObject.get();
  DuelStandings* standings = duel ? duel->GetComponent<DuelStandings>() : nullptr;
  if (standings) {
    if (standings->decided()) return;
    standings->Decide(end);
  }
  if (player && !player->dieing) {
    player->isLoaded = false;
    // Its next activation enables the collider again.
    if (SnakeHead* head = player->snakeHead.get(); head && head->sc) head->sc->SetEnabled(false);
  }
  if (game.isPlayerActive) {
    game.IncreaseSurvivingTime();
    game.StopTopOneTracking();
    game.isPlayerActive = false;
  }
  Show(game.scoreboardCanvas_Duel, false);
}

}  // namespace

void GameManager::DuelModeClicked() {
  Show(loadingOverlay, false);
  Show(snakeLooknFellBoard, false);
  isDuelModeOn = true;
}

void GameManager::StartDuelMode() {
  Show(InGameJoystickCanvas, true);
  Show(scoreboardCanvas_Duel, true);
  Show(inGameJoystickHomeButton, false);
  Show(mainMenuCanvas, false);
  Show(settingsCanvas, false);
}

void GameManager::EnableDuelObject() { Show(duelModeObject, true); }

void GameManager::DuelModeWon() {
  // Won on time or because no rival is left.
  DecideDuel(*this, PlayerRecord(), isDuelTimerOver ? DuelEnd::TimeUp : DuelEnd::AllRivalsDown);
  Write(scene().prefs(), Keys::PlayerWon, 1);
  Show(duelTimer, false);
  Show(gameOverDuelCanvas, true);
  Show(duelWonImage, true);
  Show(gameOverImage, false);
  Show(InGameJoystickCanvas, false);
  Show(inGameJoystickHomeButton, true);
  DestroyAllSnakesDuel();
}

void GameManager::GameOverDuel() {
  // Lost by the player's death, or outscored when the time ran out (the
  // player's death comes after that decision and changes nothing).
  Snake* player = PlayerRecord();
  DecideDuel(*this, player, player && player->dieing ? DuelEnd::Eaten : DuelEnd::TimeUp);
  Show(gameOverDuelCanvas, true);
  Write(scene().prefs(), Keys::PlayerWon, 0);
  Show(duelReadyCount, false);
  Show(duelTimer, false);
  Show(duelWonImage, false);
  Show(gameOverImage, true);
  Show(InGameJoystickCanvas, false);
  Show(inGameJoystickHomeButton, true);
  if (SceneObject* object = playerSnake.get(); object && object->activeSelf()) {
    // From the player's own death this returns at once: the death is under way.
    if (Snake* record = object->GetComponent<Snake>()) record->DeathRoutine();
    object->SetActive(false);
  }
}

void GameManager::DestroyAllSnakesDuel() {
  if (Population* population = Population::instance.get()) population->StopAllRoutines();
  SnakeManager* factory = SnakeManager::instance.get();
  if (!factory) return;
  for (const Ref<SceneObject>& snake : factory->usedSnakes) factory->DestroyDuelSnake(snake.get());
  factory->usedSnakes.clear();
}

void GameManager::DestroyAllExceptWinnerDuel() {
  Population* population = Population::instance.get();
  if (population) population->StopAllRoutines();
  SnakeManager* factory = SnakeManager::instance.get();
  if (!factory) return;
  const std::string leader = population ? population->topperName : std::string();
  for (const Ref<SceneObject>& snake : factory->usedSnakes) {
    SceneObject* object = snake.get();
    const Snake* record = object ? object->GetComponent<Snake>() : nullptr;
    if (object && (!record || record->snakeName != leader)) factory->DestroyDuelSnake(object);
  }
}

void GameManager::Restart_Duel() {
  if (Shown(duelModeObject)) Show(duelModeObject, false);
  EnableDuelObject();
}

void GameManager::DuelModeRestart() {
  if (Shown(duelTimer)) Show(duelTimer, false);
  Show(duelWonImage, false);
  Show(gameOverImage, true);
  ResetData();
  Restart_Duel();
}

// --- the ways out of the duel result screen ---------------------------------------

void GameManager::CloseDuel() {
  DestroyAllSnakesDuel();
  if (SnakeManager* factory = SnakeManager::instance.get(); factory && factory->isDuelOn) factory->DuelModeToggle();
  if (Snake* record = PlayerRecord()) record->points = 0;
  // The duel object's tear-down gives the arena its camera and its flags back.
  Show(duelModeObject, false);
  Show(gameOverDuelCanvas, false);
  Show(InGameCanvas, false);
  Show(loadingGUI, true);
  CancelInvoke("DisableLoading");
  // The way to the menu schedules no hiding of its own: without it the cover would stay for good.
  Invoke("DisableLoading", kLoadingAfterDuel, [this] { DisableLoading(); });
}

void GameManager::LeaveDuelToMenu() {
  CloseDuel();
  Show(TutorialComplete, false);
  if (AdService* ads = scene().platform().ads) ads->ShowLoadingScreen(false);
  ResetData();
}

void GameManager::LeaveDuelForReplay() {
  // The statistics and the population's size increases were handled by the caller.
  CloseDuel();
  DuelModeRestart();
}

void GameManager::LeaveDuelAfterDoubleCoins() {
  // A duel pays no coins, not even doubled; its food waits for the next arena payout.
  CloseDuel();
  ResetData();
}

}  // namespace zk
