// The arena scene as the shipped scene data builds it: every template yields
// copies with the parts the game code reaches for, and the managers find
// what they need.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/controls/CameraManager.h"
#include "game/customization/MaskManager.h"
#include "game/customization/MaskScript.h"
#include "game/customization/PlayerSelection.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/food/Food.h"
#include "game/food/FoodManager.h"
#include "game/menus/TextEffect.h"
#include "game/progression/AchievementManager.h"
#include "game/rivals/AI.h"
#include "game/rivals/Population.h"
#include "game/snakes/ColorTemplate.h"
#include "game/snakes/Piece.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "game/snakes/SnakeManager.h"
#include "game/snakes/SnakePatternController.h"
#include "engine/ui/Text.h"
#include "scene/SceneBuilder.h"
#include "tests/scene/ThroughLoading.h"

namespace zk {
namespace {

// Loads the arena scene from the shipped data and checks the object graph that comes out of it.
// The fixture registers and starts the scenes, ticks through the loading phase and keeps the
// parsed config beside the running scene, so that tests can compare built objects with the values
// they were built from. Managers are reached through their static instance references, which are
// filled once loading has run. Tests of wiring look at once; tests of the filled field, grown
// bodies and spawning let simulated time pass first.
constexpr double kFrame = 1.0 / 60.0;

class GameSceneTest : public ::testing::Test {
 protected:
  // The order matters: the config has to be read before the scenes are registered with it, and
  // registered before they start. The tutorial preference is written ahead of the start, so that
  // it is already in place when the managers wake.
  void SetUp() override {
    // Stderr logging is off for the length of each test. TearDown turns it back on, and googletest
    // runs TearDown even after a fatal failure in SetUp or in the test body.
    Log::SetStderr(false);
    config_ = ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()));
    // Past the tutorial, so that the factory makes its rival copies.
    Write(scene_.prefs(), Keys::Tutorial, 1);
    RegisterScenes(scene_, config_);
    StartScenes(scene_);
    // A fatal failure here makes googletest skip the test body, so the tests can take the loaded
    // arena for granted.
    ASSERT_TRUE(test::TickThroughLoading(scene_, kFrame));
  }
  void TearDown() override { Log::SetStderr(true); }

  // Advances simulated time, not wall time, in whole frames. A length between two frames rounds
  // up: 0.02 s takes two ticks, at t = 0 and t = 0.0167.
  void Run(double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) scene_.Tick(kFrame);
  }

  // Needs the arena to be loaded. The check is an EXPECT because the fatal ASSERT macros work only
  // in functions that return void.
  SnakeManager& Factory() {
    SnakeManager* factory = SnakeManager::instance.get();
    EXPECT_NE(factory, nullptr);
    return *factory;
  }

  // Declared before the scene on purpose: members are destroyed in reverse order, so the config
  // outlives the scene that was registered with it.
  SceneConfig config_;
  Scene scene_{7};
};

// The parts of a snake that the game reaches through its fields.
void ExpectSnakeShape(SceneObject& root, bool isPlayer) {
  auto* snake = root.GetComponent<Snake>();
  // A fatal check in this helper ends the helper only, and the calling test goes on. The ASSERTs
  // stand before the lines that dereference what they checked.
  ASSERT_NE(snake, nullptr);
  auto* dresser = root.GetComponent<MaskScript>();
  ASSERT_NE(dresser, nullptr);
  ASSERT_NE(root.GetComponent<SnakePatternController>(), nullptr);
  EXPECT_GT(snake->referenceScale, 0.0f);

  SnakeHead* head = snake->snakeHead.get();
  ASSERT_NE(head, nullptr);
  SceneObject& headObject = head->gameObject();
  EXPECT_EQ(headObject.parent(), &root);
  EXPECT_EQ(head->IsPlayer, isPlayer);
  // Head and snake point at each other, so either one can be reached from the other.
  EXPECT_EQ(head->snakeParameters.get(), snake);
  EXPECT_NE(headObject.GetComponent<Rigidbody>(), nullptr);
  ASSERT_NE(head->sc.get(), nullptr);
  // The collider has to sit on the head object itself, not merely somewhere below it.
  EXPECT_EQ(&head->sc->gameObject(), &headObject);
  ASSERT_NE(head->spriteRenderer.get(), nullptr);
  EXPECT_NE(head->spriteRenderer->sprite, nullptr);
  // The two kinds differ in what steers and places them: the player needs places to start from, a
  // rival needs its AI module. The snake and its head must share that one module, otherwise they
  // would act on different pilots.
  if (isPlayer) {
    EXPECT_FALSE(snake->spawnPoints.empty());
  } else {
    ASSERT_NE(snake->aiModule.get(), nullptr);
    EXPECT_EQ(head->aimodule.get(), snake->aiModule.get());
    EXPECT_EQ(snake->aiModule->gameObject().name(), "AISensor");
    EXPECT_TRUE(snake->aiModule->gameObject().IsChildOf(headObject));
  }

  // Decorations ride on the head, so they follow it.
  for (const Ref<SceneObject>* part : {&snake->crownObject, &snake->mask, &snake->hat, &dresser->Eyes, &dresser->Mask,
                                       &dresser->Hat, &dresser->smiley}) {
    ASSERT_NE(part->get(), nullptr);
    EXPECT_TRUE(part->get()->IsChildOf(headObject)) << part->get()->name();
  }
  // The snake and its dresser hold separate references to the same mask and hat. If they pointed
  // at different objects, a change through one would not show through the other.
  EXPECT_EQ(dresser->Mask.get(), snake->mask.get());
  EXPECT_EQ(dresser->Hat.get(), snake->hat.get());
  for (const Ref<SceneObject>* layer : {&dresser->Eyes, &dresser->Mask, &dresser->Hat, &dresser->smiley}) {
    EXPECT_NE(layer->get()->GetComponent<SpriteRenderer>(), nullptr) << layer->get()->name();
  }
  ASSERT_NE(dresser->smileyRenderer.get(), nullptr);
  EXPECT_TRUE(dresser->smileyRenderer->gameObject().IsChildOf(*dresser->smiley.get()));
}

TEST_F(GameSceneTest, TemplatesMakeCopiesWithEveryPartTheGameUses) {
  SnakeManager& factory = Factory();
  ASSERT_TRUE(factory.snakeTemplate.valid());
  EXPECT_TRUE(factory.snakeTemplate.active);
  // No frame runs between the copy and the checks, so whatever they look for must be in place when
  // Instantiate returns.
  SceneObject* rival = scene_.Instantiate(factory.snakeTemplate);
  ASSERT_NE(rival, nullptr);
  EXPECT_TRUE(rival->activeInHierarchy());
  // Its creation ran inside the copy call: one activation counted.
  EXPECT_EQ(rival->GetComponent<Snake>()->count, 2);
  ExpectSnakeShape(*rival, false);
  EXPECT_FALSE(rival->GetComponent<SnakePatternController>()->SnakeSkins.empty());

  ASSERT_NE(GameManager::instance.get(), nullptr);
  SceneObject* player = GameManager::instance->playerSnake.get();
  ASSERT_NE(player, nullptr);
  // The player is not copied from a template here. It is one object that waits inactive in the
  // scene until a match activates it.
  EXPECT_FALSE(player->activeSelf());
  ExpectSnakeShape(*player, true);
  EXPECT_EQ(player->GetComponent<Snake>()->spawnPoints.size(), config_.arena.playerSpawnPoints.size());

  ASSERT_TRUE(factory.pieceTemplate.valid());
  SceneObject* pieceObject = scene_.Instantiate(factory.pieceTemplate);
  auto* piece = pieceObject->GetComponent<Piece>();
  ASSERT_NE(piece, nullptr);
  ASSERT_NE(piece->sc.get(), nullptr);
  ASSERT_NE(piece->StackedRenderer(), nullptr);
  // The field and the accessor must give the same renderer, while glow and pattern are separate
  // renderers on child objects. Otherwise tinting or sorting one layer would change the piece
  // itself.
  EXPECT_EQ(piece->spriteRenderer.get(), piece->StackedRenderer());
  for (const Ref<SpriteRenderer>* layer : {&piece->glow, &piece->pattern}) {
    ASSERT_NE(layer->get(), nullptr);
    EXPECT_NE(layer->get(), piece->StackedRenderer());
    EXPECT_TRUE(layer->get()->gameObject().IsChildOf(*pieceObject));
  }
  // The glow starts hidden twice over, with zero alpha and on an inactive object. Showing it takes
  // both a higher alpha and an activation.
  EXPECT_EQ(piece->glow->color.a, 0.0f);
  EXPECT_FALSE(piece->glow->gameObject().activeSelf());

  FoodManager* field = FoodManager::instance.get();
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(field->foodTemplate.valid());
  SceneObject* pellet = scene_.Instantiate(field->foodTemplate);
  EXPECT_TRUE(pellet->CompareTag("Food"));
  auto* food = pellet->GetComponent<Food>();
  ASSERT_NE(food, nullptr);
  EXPECT_EQ(food->col.get(), pellet->GetComponent<SphereCollider>());
  ASSERT_NE(food->spriteRenderer.get(), nullptr);
  EXPECT_EQ(food->FoodSprites.size(), config_.food.looks.size());
  ASSERT_NE(pellet->GetChild(0), nullptr);
  EXPECT_EQ(field->bobHeight, config_.food.bobHeight);
  EXPECT_EQ(field->bobDuration, config_.food.bobDuration);
}

TEST_F(GameSceneTest, SkinsMasksAndManagersAreInPlace) {
  std::vector<ColorTemplate*> templates;
  // Characters are ColorTemplates too, so if this search reached them the count would exceed the
  // configured list.
  scene_.FindObjectsOfType(templates);
  ASSERT_GE(templates.size(), 8u);
  EXPECT_EQ(templates.size(), config_.appearance.colorTemplates.size()) << "characters must stay out of the rivals' sight";
  for (const ColorTemplate* t : templates) {
    // SpriteChange decides which list a template draws from, and only that list has to be filled.
    EXPECT_FALSE(t->SpriteChange ? t->sprites.empty() : t->colors.empty()) << t->gameObject().name();
  }
  PlayerSelection* selection = PlayerSelection::instance.get();
  ASSERT_NE(selection, nullptr);
  ASSERT_EQ(selection->SnakeTemplates.size(), config_.appearance.characters.size());
  for (const Ref<ColorTemplate>& character : selection->SnakeTemplates) EXPECT_NE(character.get(), nullptr);

  MaskManager* catalogue = MaskManager::instance.get();
  ASSERT_NE(catalogue, nullptr);
  ASSERT_EQ(catalogue->length(), 73);
  for (int i = 0; i < 73; ++i) EXPECT_NE(catalogue->masks[static_cast<size_t>(i)], nullptr);
  // The checks sit on the borders of the ranges. With 73 entries the last index is 72, and the two
  // hats take 71 and 72. Index 63 is just before the first smiley at 64, and 70 is a smiley but
  // not yet a hat.
  EXPECT_FALSE(catalogue->IsHat(70));
  EXPECT_TRUE(catalogue->IsHat(71));
  EXPECT_TRUE(catalogue->IsHat(72));
  EXPECT_TRUE(catalogue->IsSmiley(64) && catalogue->IsSmiley(70));
  EXPECT_FALSE(catalogue->IsSmiley(63));

  ASSERT_NE(GameManager::instance.get(), nullptr);
  ASSERT_NE(GameManager::instance->playerSnake.get(), nullptr);
  EXPECT_EQ(GameManager::instance->playerSnake->name(), "Player");
  ASSERT_NE(Population::instance.get(), nullptr);
  EXPECT_FLOAT_EQ(Population::instance->spawnCircleLenght, config_.arena.spawnCircleLenght);
  Camera* camera = Camera::main(scene_);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(GameManager::instance->cam.get(), camera);
  EXPECT_FLOAT_EQ(camera->orthographicSize, config_.arena.orthographicSize);
  EXPECT_FLOAT_EQ(camera->transform().position().y, config_.arena.cameraHeight);
  EXPECT_NEAR(camera->transform().forward().y, -1.0f, 1e-5f) << "the camera looks straight down";

  SnakeManager& factory = Factory();
  ASSERT_NE(factory.loadingUI.get(), nullptr);
  ASSERT_NE(factory.menuUI.get(), nullptr);
  EXPECT_EQ(factory.loadingUI->name(), "LoadingScreen");
  EXPECT_EQ(factory.menuUI.get(), GameManager::instance->mainMenuCanvas.get()) << "the factory shows the menu";
}

TEST_F(GameSceneTest, ManagersCarryTheSceneDataAndReachEachOther) {
  GameManager& game = *GameManager::instance.get();
  Population* population = Population::instance.get();
  ASSERT_NE(population, nullptr);
  const PopulationConfig& c = config_.population;
  EXPECT_EQ(population->MaxPopulation, c.MaxPopulation);
  // Comparing the five class counts as vectors prints all of them when one differs. Both lists
  // must keep the same order.
  EXPECT_EQ(std::vector<int>({population->superbig, population->reallybig, population->big, population->medium,
                              population->small}),
            std::vector<int>({c.superbig, c.reallybig, c.big, c.medium, c.small}));
  EXPECT_FLOAT_EQ(population->noMaskPercent, c.noMaskPercent);
  EXPECT_FLOAT_EQ(population->minimalSpawnDistanceToPlayer, c.minimalSpawnDistanceToPlayer);
  ASSERT_EQ(population->nameText.size(), static_cast<size_t>(c.scoreboardRows));
  ASSERT_EQ(population->scoreText.size(), population->nameText.size());
  for (const Ref<Text>& row : population->nameText) {
    ASSERT_NE(row.get(), nullptr);
    EXPECT_TRUE(row->gameObject().IsChildOf(*game.scoreboardCanvas.get()));
  }

  CameraManager* camera = CameraManager::instance.get();
  ASSERT_NE(camera, nullptr);
  // The camera manager must follow the same camera and the same player snake that the game manager
  // uses, or the view would track something else.
  EXPECT_EQ(camera->cam.get(), Camera::main(scene_));
  EXPECT_EQ(camera->playerSnake.get(), game.playerSnake->GetComponent<Snake>());
  EXPECT_NE(game._statsManager.get(), nullptr);
  ASSERT_NE(AchievementManager::_instance.get(), nullptr);
  EXPECT_EQ(AchievementManager::_instance->tenKillsId, config_.progression.ids.tenKills);
  ASSERT_NE(TextEffect::_instance.get(), nullptr);
  EXPECT_EQ(TextEffect::_instance->textEffects.size(), config_.progression.praiseTexts.size());

  // Every screen and label is there, named after its field.
  for (const Ref<SceneObject>* screen : {&game.mainMenuCanvas, &game.InGameCanvas, &game.gameOverCanvas,
                                         &game.loadingGUI, &game.CoinObject, &game.Tutorial1, &game.DB4}) {
    ASSERT_NE(screen->get(), nullptr);
  }
  EXPECT_EQ(game.gameOverCanvas->name(), "gameOverCanvas");
  ASSERT_NE(game.FinalCoins.get(), nullptr);
  EXPECT_EQ(game.FinalCoins->gameObject().name(), "FinalCoins");
  EXPECT_TRUE(game.FinalCoins->gameObject().IsChildOf(*game.gameOverCanvas.get()));
}

TEST_F(GameSceneTest, FactoryPreparesItsCopiesAndTheFieldFillsUp) {
  Run(3.0);
  SnakeManager& factory = Factory();
  EXPECT_TRUE(factory.isLoaded);
  // A copy may be waiting or already in use by now, so the sum of both lists is compared with the
  // configured total and not either list alone.
  EXPECT_EQ(static_cast<int>(factory.notUsedSnakes.size() + factory.usedSnakes.size()), config_.arena.totalSnakes);
  for (const Ref<SceneObject>& copy : factory.notUsedSnakes) {
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_FALSE(copy->activeSelf());
  }
  ASSERT_NE(FoodManager::instance.get(), nullptr);
  EXPECT_EQ(FoodManager::instance->lyingCount(), static_cast<size_t>(config_.food.foodQuantity));
}

TEST_F(GameSceneTest, RivalBodyKeepsEachPatternLayerWithItsPiece) {
  // Frames run before the factory is asked for a snake, and again after the points are set,
  // because the body grows while the scene ticks and not at the assignment.
  Run(2.0);
  SceneObject* rival = Factory().InstantiateSnake(vec3(10.0f, 0.0f, 10.0f), quat(1.0f, 0.0f, 0.0f, 0.0f));
  ASSERT_NE(rival, nullptr);
  auto* snake = rival->GetComponent<Snake>();
  snake->points = 400;
  Run(2.0);
  ASSERT_GE(snake->snakePieces.size(), 10u);
  const int n = static_cast<int>(snake->snakePieces.size());
  for (int i = 0; i < n; ++i) {
    Piece* piece = snake->snakePieces[static_cast<size_t>(i)].get();
    ASSERT_NE(piece, nullptr);
    // Orders fall from the head to the tail: with 12 pieces the first gets 12 and the last gets 1,
    // so each piece draws over the one behind it. A pattern with a higher order than its own piece
    // could show on top of the piece ahead.
    EXPECT_EQ(piece->StackedRenderer()->sortingOrder, n - i);
    EXPECT_EQ(piece->pattern->sortingOrder, piece->StackedRenderer()->sortingOrder) << "piece " << i;
  }
  // The head and what it wears draw above the whole body.
  EXPECT_GT(snake->snakeHead->spriteRenderer->sortingOrder, n);
}

TEST_F(GameSceneTest, PlayerStartsOnAConfiguredPlaceMatchAfterMatch) {
  Run(2.0);
  ASSERT_NE(GameManager::instance.get(), nullptr);
  SceneObject* playerObject = GameManager::instance->playerSnake.get();
  ASSERT_NE(playerObject, nullptr);
  Snake* player = playerObject->GetComponent<Snake>();
  ASSERT_NE(player, nullptr);
  for (int match = 0; match < 4; ++match) {
    SCOPED_TRACE(match);
    player->gameObject().SetActive(true);
    // Read before any tick, so the activation itself has to place the snake. The deactivation at
    // the end of the loop makes the next round a new start.
    const vec3 at = player->transform().position();
    bool onAPlace = false;
    // Any configured place will do, since the choice is not fixed. These are the points as the
    // config holds them after reading, with the rim margin applied.
    for (const vec3& place : config_.arena.playerSpawnPoints) onAPlace = onAPlace || glm::length(at - place) < 1e-4f;
    EXPECT_TRUE(onAPlace) << at.x << ", " << at.z;
    Run(0.5);
    player->gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace zk
