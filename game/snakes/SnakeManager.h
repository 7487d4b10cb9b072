#pragma once
// The snake factory: makes every rival copy up front (one per frame, behind
// the loading screen), lends them out and takes them back for each life, and
// lends and takes back the body pieces of all snakes. Survives scene loads.
//
// Fill pieceTemplate, snakeTemplate, totalSnakes, loadingUI and menuUI before
// the factory's object first becomes active: creation starts the preparation.
#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace zk {

class ObjectPool;
class Piece;
class SceneObject;
class Snake;

class SnakeManager : public Component {
 public:
  // Spares beyond this many are forgotten, one per frame.
  static constexpr size_t kMaxSpareSnakes = 35;

  static inline Ref<SnakeManager> instance;

  int totalSnakes = 35;
  Prefab pieceTemplate;
  Prefab snakeTemplate;  // must be active: a copy's creation and first activation happen in the copy call
  std::vector<Ref<SceneObject>> usedSnakes;     // in play, in hand-out order
  std::vector<Ref<SceneObject>> notUsedSnakes;  // spares: out from the front, back in at the back
  bool isLoaded = false;
  Ref<SceneObject> loadingUI;
  Ref<SceneObject> menuUI;
  bool isDuelOn = false;
  bool isPlayerDead = false;

  SnakeManager();
  ~SnakeManager() override;

  void Awake() override;
  void Update() override;

  void Initiate();
  SceneObject* InstantiateSnake(const vec3& position, const quat& rotation);
  void DestroySnake(SceneObject* snake);
  Piece* InstantiatePiece(const vec3& position, const quat& rotation);
  void DestroyPiece(Piece* piece);
  void DestroyCompleteSnake(Snake* snake);
  void DestroyAllSnakes();
  void DestroyAllSnakePieces(Snake* snake);
  // The body pieces' pool, once the first piece was asked for; for the developer tools.
  const ObjectPool* piecePool() const { return piecePool_.get(); }

  // The duel (game/duel/SnakeManagerDuel.cpp).
  void InstantiateForDuel(int index);
  void ActivateSnakesAI_Duel();
  void DuelModeToggle();
  void PlayerWonDuel();
  void DuelTimerOverDecision();
  // Takes a duel rival out for good: its pieces back to the pool, its object destroyed.
  void DestroyDuelSnake(SceneObject* snake);

 private:
  Routine LoadNumerically();
  Routine DestroyAllSnakesRoutine();
  Routine DestroyAllSnakePiecesRoutine(Ref<Snake> snake);
  // Releases the pieces of a snake that are still attached to it; pieces it
  // already gave back (and that may serve another snake now) are left alone.
  void ReleasePiecesOf(Snake& snake);
  ObjectPool* Pool();
  // The duel ends when every rival is gone while the timer still runs and the player lives.
  void CheckDuelRivalsGone();

  std::unique_ptr<ObjectPool> piecePool_;
};

}  // namespace zk
