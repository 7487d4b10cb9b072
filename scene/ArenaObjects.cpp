/*
 * Assembles the arena's scene objects from the loaded configuration: camera, player's snake, game
 * manager with its screens, rivals, duel, progression, skins, snake factory and food.
 * BuildArenaObjects runs the steps in dependency order, passing the results of earlier builders to
 * later ones. Each manager it creates itself follows one pattern: the object is created inactive,
 * its component is added and filled, and only then is it activated, so the component's start-up
 * code meets finished settings.
 */
#include "scene/ArenaObjects.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/controls/CameraManager.h"
#include "game/customization/PlayerSelection.h"
#include "game/flow/GameManager.h"
#include "game/food/FoodManager.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeManager.h"
#include "scene/customization/ColorTemplates.h"
#include "scene/food/FoodTemplates.h"
#include "scene/customization/MaskCatalogue.h"
#include "scene/duel/DuelObjects.h"
#include "scene/progression/ProgressionObjects.h"
#include "scene/rivals/RivalObjects.h"
#include "scene/flow/Screens.h"
#include "scene/snakes/SnakeTemplates.h"

namespace zk {
namespace {

Camera* BuildCamera(Scene& scene, const ArenaConfig& arena) {
  SceneObject* object = scene.CreateObject("Main Camera");
  object->SetTag("MainCamera");
  // The arena is centred on the origin, so the camera hangs directly above its middle; the default
  // pitch of 90 degrees looks straight down.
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
  camera->gameObject().AddComponent<CameraManager>()->playerSnake = player->GetComponent<Snake>();

  // Managers other parts read through their instance come first.
  SceneObject* gameObject = scene.CreateObject("GameManager", nullptr, false);
  auto* game = gameObject->AddComponent<GameManager>();
  game->cam = camera;
  game->playerSnake = player;
  // Must precede the factory setup, which takes its loading and menu objects from this result.
  const FactoryScreens screens = BuildScreens(scene, *game);
  gameObject->SetActive(true);

  Population* population = BuildPopulation(scene, config, game->scoreboardCanvas.get());
  BuildDuelObjects(scene, config.duel, *game, population);
  LayOutScoreboardRows(scene, *game);
  BuildProgressionObjects(scene, config, *game);
  LayOutPraiseTexts(scene);

  // Skins before any snake: a snake collects the scene's templates when it is made.
  const float pictureSize = config.snake.piece.size;
  BuildColorTemplates(scene, config.appearance, pictureSize);
  SceneObject* selectionObject = scene.CreateObject("PlayerSelection", nullptr, false);
  selectionObject->AddComponent<PlayerSelection>()->SnakeTemplates =
      BuildCharacters(scene, config.appearance, pictureSize);
  selectionObject->SetActive(true);
  BuildMaskCatalogue(scene, config.snake, config.appearance.hatCount);

  // The factory starts preparing copies as soon as it is active: fill it first.
  SceneObject* factoryObject = scene.CreateObject("SnakeManager", nullptr, false);
  auto* factory = factoryObject->AddComponent<SnakeManager>();
  // Awake sets this count to 0 while the tutorial is pending, so writing it after activation would
  // bring the rivals back into a new player's first match.
  factory->totalSnakes = config.arena.totalSnakes;
  factory->snakeTemplate = MakeSnakeTemplate(config);
  factory->pieceTemplate = MakePieceTemplate(config.snake);
  // The factory hides this and shows the menu once totalSnakes minus 30 rivals are in play: with
  // 35 copies it waits for 5, with 30 or fewer for none.
  factory->loadingUI = screens.loading;
  factory->menuUI = screens.menu;
  factoryObject->SetActive(true);

  SceneObject* foodObject = scene.CreateObject("FoodManager", nullptr, false);
  auto* field = foodObject->AddComponent<FoodManager>();
  field->foodQuantity = config.food.foodQuantity;
  field->bobHeight = config.food.bobHeight;
  field->bobDuration = config.food.bobDuration;
  field->staticFoodMinSize = config.food.staticFoodMinSize;
  field->staticFoodMaxSize = config.food.staticFoodMaxSize;
  field->maxLyingFood = config.food.maxLyingFood;
  field->foodTemplate = MakeFoodTemplate(config.food);
  foodObject->SetActive(true);
}

}  // namespace zk
