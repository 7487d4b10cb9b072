#include "game/snakes/SnakeManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/snakes/Piece.h"
#include "game/snakes/Snake.h"

namespace zk {

namespace {
// Where a released piece is parked.
const vec3 kParkedPiecePosition{0.0f, 0.0f, -3.21f};
constexpr double kLoadedDelay = 1.0;
// The menu waits until this many fewer rivals than copies are still spare.
constexpr int kSparesBeforeMenu = 30;

void Remove(std::vector<Ref<SceneObject>>& list, const SceneObject* object) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Ref<SceneObject>& r) { return r.get() == object; });
  if (it != list.end()) list.erase(it);
}
bool Contains(const std::vector<Ref<SceneObject>>& list, const SceneObject* object) {
  return std::any_of(list.begin(), list.end(), [&](const Ref<SceneObject>& r) { return r.get() == object; });
}
}  // namespace

SnakeManager::SnakeManager() = default;
SnakeManager::~SnakeManager() = default;

void SnakeManager::Awake() {
  if (instance && instance.get() != this) {
    scene().Destroy(&gameObject());
    return;
  }
  instance = this;
  if (Read(scene().prefs(), Keys::Tutorial) == 0) totalSnakes = 0;  // a new player's first match has no rivals
  Initiate();
  scene().DontDestroyOnLoad(&gameObject());
}

void SnakeManager::Initiate() {
  if (isLoaded) return;
  // A preparation still under way starts over with the new lists.
  StopCoroutine("loadNumerically");
  usedSnakes.clear();
  notUsedSnakes.clear();
  StartCoroutine("loadNumerically", LoadNumerically());
}

Routine SnakeManager::LoadNumerically() {
  for (int x = 0; x < totalSnakes; ++x) {
    if (SceneObject* copy = scene().Instantiate(snakeTemplate)) {
      copy->SetActive(false);
      notUsedSnakes.emplace_back(copy);
    }
    co_await WaitForEndOfFrame();
  }
  co_await WaitForSeconds(kLoadedDelay);
  isLoaded = true;
  while (static_cast<int>(usedSnakes.size()) < totalSnakes - kSparesBeforeMenu) co_await WaitForNextFrame();
  if (SceneObject* loading = loadingUI.get()) loading->SetActive(false);
  // A match entered meanwhile keeps its screens; its end brings the menu back.
  const GameManager* game = GameManager::instance.get();
  if (game && game->InMatch()) co_return;
  if (SceneObject* menu = menuUI.get()) menu->SetActive(true);
}

void SnakeManager::Update() {
  CheckDuelRivalsGone();
  if (notUsedSnakes.size() > kMaxSpareSnakes) notUsedSnakes.pop_back();
}

SceneObject* SnakeManager::InstantiateSnake(const vec3& position, const quat& rotation) {
  SceneObject* snake = nullptr;
  while (!snake && !notUsedSnakes.empty()) {
    snake = notUsedSnakes.front().get();  // a copy destroyed elsewhere is skipped
    notUsedSnakes.erase(notUsedSnakes.begin());
  }
  if (!snake) {
    // While the tutorial is pending there are no copies by design.
    if (totalSnakes == 0) {
      Log::Info("SnakeManager: no rival copies made, none to hand out");
    } else {
      Log::Error("SnakeManager: no spare snake to hand out");
    }
    return nullptr;
  }
  const Snake* record = snake->GetComponent<Snake>();
  if (!record || !record->isPlayer) usedSnakes.emplace_back(snake);
  snake->transform().SetPosition(position);
  snake->transform().SetRotation(rotation);
  snake->SetActive(true);
  return snake;
}

void SnakeManager::DestroySnake(SceneObject* snake) {
  if (!snake) return;
  const Snake* record = snake->GetComponent<Snake>();
  if (!record || !record->isPlayer) {
    // A second removal must not list the same spare twice: it would be handed out twice.
    if (!Contains(notUsedSnakes, snake)) notUsedSnakes.emplace_back(snake);
  }
  Remove(usedSnakes, snake);
  snake->SetActive(false);
}

ObjectPool* SnakeManager::Pool() {
  if (!piecePool_) {
    if (!pieceTemplate.valid()) return nullptr;
    piecePool_ = std::make_unique<ObjectPool>(scene(), pieceTemplate);
  }
  return piecePool_.get();
}

Piece* SnakeManager::InstantiatePiece(const vec3& position, const quat& rotation) {
  ObjectPool* pool = Pool();
  if (!pool) {
    Log::Error("SnakeManager: no piece template");
    return nullptr;
  }
  SceneObject* object = pool->Get(nullptr);
  if (!object) return nullptr;
  Piece* piece = object->GetComponent<Piece>();
  if (!piece) {
    Log::Error("SnakeManager: piece template '{}' carries no Piece", pieceTemplate.name);
    pool->Release(object);
    return nullptr;
  }
  // A reused piece starts as a fresh copy would.
  piece->ResetToFresh();
  object->SetTag("Snake");
  object->transform().SetPosition(position);
  object->transform().SetRotation(rotation);
  return piece;
}

void SnakeManager::DestroyPiece(Piece* piece) {
  if (!piece) return;
  SceneObject& object = piece->gameObject();
  object.SetParent(nullptr);
  piece->reference = nullptr;
  object.transform().SetLocalPosition(kParkedPiecePosition);
  piece->LeaveBody();
  if (SphereCollider* collider = piece->sc.get()) collider->SetEnabled(true);
  if (ObjectPool* pool = Pool()) pool->Release(&object);
  // A piece the pool does not know (logged there) still leaves play.
  if (object.activeSelf()) object.SetActive(false);
}

void SnakeManager::ReleasePiecesOf(Snake& snake) {
  for (const Ref<Piece>& ref : snake.snakePieces) {
    Piece* piece = ref.get();
    if (piece && piece->gameObject().parent() == &snake.gameObject()) DestroyPiece(piece);
  }
}

void SnakeManager::DestroyCompleteSnake(Snake* snake) {
  if (!snake) return;
  // The snake's list is left as it is; the snake empties it at its next activation.
  ReleasePiecesOf(*snake);
  DestroySnake(&snake->gameObject());
}

void SnakeManager::DestroyAllSnakes() { StartCoroutine("destroyAllSnakes", DestroyAllSnakesRoutine()); }

Routine SnakeManager::DestroyAllSnakesRoutine() {
  isLoaded = false;
  for (;;) {
    if (usedSnakes.empty()) {
      isLoaded = true;
      co_return;
    }
    SceneObject* first = usedSnakes.front().get();
    if (!first) {
      usedSnakes.erase(usedSnakes.begin());  // destroyed elsewhere: nothing to take back
      continue;
    }
    if (Snake* record = first->GetComponent<Snake>()) ReleasePiecesOf(*record);
    DestroySnake(first);
    co_await WaitForNextFrame();
  }
}

void SnakeManager::DestroyAllSnakePieces(Snake* snake) {
  if (!snake) return;
  StartCoroutine("destroyAllSnakePieces", DestroyAllSnakePiecesRoutine(snake));
}

Routine SnakeManager::DestroyAllSnakePiecesRoutine(Ref<Snake> snake) {
  for (size_t i = 0;; ++i) {
    Snake* record = snake.get();
    if (!record || i >= record->snakePieces.size()) co_return;
    Piece* piece = record->snakePieces[i].get();
    if (piece && piece->gameObject().parent() == &record->gameObject()) DestroyPiece(piece);
    co_await WaitForNextFrame();
  }
}

}  // namespace zk
