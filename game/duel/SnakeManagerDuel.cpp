// The snake factory's duel members: the three rivals, their start, and the
// two ways the factory decides a duel.
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/customization/MaskManager.h"
#include "game/flow/GameManager.h"
#include "game/rivals/Population.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeManager.h"

namespace zk {

namespace {
// A rival wears one of the first seven colour templates.
constexpr int kDuelColorTemplates = 7;
}  // namespace

void SnakeManager::InstantiateForDuel(int index) {
  const Population* population = Population::instance.get();
  vec3 position(0.0f);
  if (population) {
    position = index == 0 ? population->duelBot1_position
               : index == 1 ? population->duelBot2_position
                            : population->duelBot3_position;
  }
  // A fresh copy, not a spare: the duel destroys its rivals when it ends.
  SceneObject* object = scene().Instantiate(snakeTemplate);
  if (!object) {
    Log::Error("SnakeManager: no snake template for the duel");
    return;
  }
  object->transform().SetPosition(position);
  object->transform().SetRotation(quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (Snake* snake = object->GetComponent<Snake>()) {
    snake->hasNoMask = true;
    if (MaskManager* catalogue = MaskManager::instance.get()) snake->ApplyMask(catalogue->GetRandomMask());
    if (SceneObject* crown = snake->crownObject.get()) crown->SetActive(false);
    snake->ApplySnakeColor(scene().random().Range(0, kDuelColorTemplates));
    if (Population* spawner = Population::instance.get()) spawner->AddSnake(snake, spawner->GetRandomName());
    snake->isLoaded = false;
    snake->points = 0;
  } else {
    Log::Error("SnakeManager: duel rival '{}' carries no Snake", object->name());
  }
  object->SetActive(true);
  usedSnakes.emplace_back(object);
}

void SnakeManager::ActivateSnakesAI_Duel() {
  for (const Ref<SceneObject>& ref : usedSnakes) {
    SceneObject* object = ref.get();
    if (Snake* snake = object ? object->GetComponent<Snake>() : nullptr) snake->isLoaded = true;
  }
}

void SnakeManager::DuelModeToggle() { isDuelOn = !isDuelOn; }

void SnakeManager::PlayerWonDuel() {
  if (GameManager* game = GameManager::instance.get()) game->DuelModeWon();
  isDuelOn = !isDuelOn;
}

void SnakeManager::DuelTimerOverDecision() {
  GameManager* game = GameManager::instance.get();
  const SceneObject* playerObject = game ? game->playerSnake.get() : nullptr;
  if (usedSnakes.empty() || !playerObject || !playerObject->activeSelf()) return;
  const Snake* player = playerObject->GetComponent<Snake>();
  const int32_t playerPoints = player ? player->points : 0;

  bool outscored = false;
  for (const Ref<SceneObject>& ref : usedSnakes) {
    const SceneObject* object = ref.get();
    const Snake* rival = object ? object->GetComponent<Snake>() : nullptr;
    if (rival && rival->points > playerPoints) outscored = true;
  }
  if (!outscored) {
    // A tie goes to the player.
    PlayerWonDuel();
    isPlayerDead = true;
    game->DestroyAllSnakesDuel();
  } else {
    Log::Info("Inside else decision");
    game->DestroyAllExceptWinnerDuel();
    game->GameOverDuel();
  }
}

void SnakeManager::DestroyDuelSnake(SceneObject* snake) {
  if (!snake) return;
  // The pieces go back to the pool rather than down with the snake.
  if (Snake* record = snake->GetComponent<Snake>()) ReleasePiecesOf(*record);
  // Out of play at once; the object itself goes at the end of the frame.
  snake->SetActive(false);
  scene().Destroy(snake);
}

void SnakeManager::CheckDuelRivalsGone() {
  if (!isDuelOn || !usedSnakes.empty() || isPlayerDead) return;
  const GameManager* game = GameManager::instance.get();
  if (game && game->isDuelTimerOver) return;
  PlayerWonDuel();
}

}  // namespace zk
