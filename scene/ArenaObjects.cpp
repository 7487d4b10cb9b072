#include "scene/ArenaObjects.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/customization/PlayerSelection.h"
#include "game/flow/GameManager.h"
#include "game/food/FoodManager.h"
#include "game/rivals/Population.h"
#include "game/snakes/SnakeManager.h"
#include "scene/ColorTemplates.h"
#include "scene/FoodTemplates.h"
#include "scene/MaskCatalogue.h"
#include "scene/SnakeTemplates.h"

namespace zk {
namespace {

Camera* BuildCamera(Scene& scene, const ArenaConfig& arena) {
  SceneObject* object = scene.CreateObject("Main Camera");
  object->SetTag("MainCamera");
  object->transform().SetPosition({0.0f, arena.cameraHeight, 0.0f});
  object->transform().SetEulerAngles(arena.cameraEuler);
  auto* camera = object->AddComponent<Camera>();
  camera->orthographicSize = arena.orthographicSize;
  return camera;
}

}  // namespace

void BuildArenaObjects(Scene& scene, const SceneConfig& config) {
  Camera* camera = BuildCamera(scene, config.arena);
  // Inactive until a match: nothing of it runs before the managers exist.
  SceneObject* player = BuildPlayerSnake(scene, config);

  // Managers other parts read through their instance come first.
  SceneObject* gameObject = scene.CreateObject("GameManager", nullptr, false);
  auto* game = gameObject->AddComponent<GameManager>();
  game->cam = camera;
  game->playerSnake = player;
  gameObject->SetActive(true);

  SceneObject* populationObject = scene.CreateObject("Population", nullptr, false);
  populationObject->AddComponent<Population>()->spawnCircleLenght = config.arena.spawnCircleLenght;
  populationObject->SetActive(true);

  // Skins before any snake: a snake collects the scene's templates when it is made.
  const float pictureSize = config.snake.piece.size;
  BuildColorTemplates(scene, config.appearance, pictureSize);
  SceneObject* selectionObject = scene.CreateObject("PlayerSelection", nullptr, false);
  selectionObject->AddComponent<PlayerSelection>()->SnakeTemplates =
      BuildCharacters(scene, config.appearance, pictureSize);
  selectionObject->SetActive(true);
  BuildMaskCatalogue(scene, config.snake, config.appearance.hatCount);

  // Empty screens for now; the factory switches from one to the other.
  SceneObject* screens = scene.CreateObject("GameRoot");
  SceneObject* loading = scene.CreateObject("LoadingScreen", screens);
  SceneObject* menu = scene.CreateObject("MainMenu", screens, false);

  // The factory starts preparing copies as soon as it is active: fill it first.
  SceneObject* factoryObject = scene.CreateObject("SnakeManager", nullptr, false);
  auto* factory = factoryObject->AddComponent<SnakeManager>();
  factory->totalSnakes = config.arena.totalSnakes;
  factory->snakeTemplate = MakeSnakeTemplate(config);
  factory->pieceTemplate = MakePieceTemplate(config.snake);
  factory->loadingUI = loading;
  factory->menuUI = menu;
  factoryObject->SetActive(true);

  SceneObject* foodObject = scene.CreateObject("FoodManager", nullptr, false);
  auto* field = foodObject->AddComponent<FoodManager>();
  field->foodQuantity = config.food.foodQuantity;
  field->staticFoodMinSize = config.food.staticFoodMinSize;
  field->staticFoodMaxSize = config.food.staticFoodMaxSize;
  field->foodTemplate = MakeFoodTemplate(config.food);
  foodObject->SetActive(true);
}

}  // namespace zk
