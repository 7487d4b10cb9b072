/*
 * Assembles a small snake arena in code and drives it tick by tick. SnakeWorld first writes the
 * stored settings, then creates the managers, the player and finally the factory, whose prefabs
 * call the tree builders to make each snake or piece and wire its references by hand. Tests move
 * time forward through the ticking helpers, which stop on a condition or after a frame limit, and
 * ask for a player or rival in the state they need. The pointers kept by the world refer to
 * objects that live in its scene, so they must not be used beyond it.
 */
#pragma once
// A small arena for the snake tests: templates made in code, the managers the
// snakes read, and helpers to tick it. Not the real scene (scene/ builds that).
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/customization/MaskManager.h"
#include "game/customization/MaskScript.h"
#include "game/customization/PlayerSelection.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/rivals/AI.h"
#include "game/rivals/Population.h"
#include "game/snakes/ColorTemplate.h"
#include "game/snakes/Piece.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "game/snakes/SnakeManager.h"
#include "game/snakes/SnakePatternController.h"

namespace zk::test {

// Tests reach through weak references everywhere; a broken one ends the run
// loudly instead of dereferencing null.
template <typename T>
T& Must(T* p) {
  // Checked in every build, unlike assert, and usable in helpers that return a value, where a
  // fatal gtest assertion does not compile.
  if (!p) {
    std::fputs("SnakeFixture: a reference the test relies on is missing\n", stderr);
    std::abort();
  }
  return *p;
}
template <typename T>
T& Must(const Ref<T>& ref) {
  // The check covers this moment only: the plain reference handed back does not notice if its
  // target is destroyed later.
  return Must(ref.get());
}

// Every call makes a new sprite, so two with the same name still differ when compared as pointers.
inline SpriteRef MakeSprite(const std::string& name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->image = std::make_shared<Image>(2, 2);
  return sprite;
}

// The snake template: root with record, mask dresser and pattern skins; a
// head with body, trigger and picture; the pilot two levels down; decorations.
inline void BuildSnakeTree(SceneObject& root, bool isPlayer) {
  Scene& scene = root.scene();
  auto* snake = root.AddComponent<Snake>();
  auto* dresser = root.AddComponent<MaskScript>();
  auto* patterns = root.AddComponent<SnakePatternController>();
  patterns->isPlayer = isPlayer;

  SceneObject* headObject = scene.CreateObject("head", &root);
  auto* head = headObject->AddComponent<SnakeHead>();
  headObject->AddComponent<Rigidbody>();
  head->sc = headObject->AddComponent<SphereCollider>();
  head->spriteRenderer = headObject->AddComponent<SpriteRenderer>();
  head->IsPlayer = isPlayer;
  // Head and snake refer to each other, and both links have to be set, since code starts from
  // either side.
  head->snakeParameters = snake;
  snake->snakeHead = head;
  // Only rivals get a pilot; on the player both pilot references stay unset.
  if (!isPlayer) {
    SceneObject* sensor = scene.CreateObject("sensor", headObject);
    auto* pilot = sensor->AddComponent<AI>();
    head->aimodule = pilot;
    snake->aiModule = pilot;
  }

  snake->crownObject = scene.CreateObject("crown", &root);
  SceneObject* eyes = scene.CreateObject("eyes", &root);
  SceneObject* mask = scene.CreateObject("mask", &root);
  mask->AddComponent<SpriteRenderer>();
  SceneObject* hat = scene.CreateObject("hat", &root);
  hat->AddComponent<SpriteRenderer>();
  SceneObject* smiley = scene.CreateObject("smiley", &root);
  smiley->AddComponent<SpriteRenderer>();
  SceneObject* face = scene.CreateObject("face", smiley);
  dresser->Eyes = eyes;
  dresser->Mask = mask;
  dresser->Hat = hat;
  dresser->smiley = smiley;
  // The renderer handed over sits on the child "face", not the one just added to "smiley" itself.
  dresser->smileyRenderer = face->AddComponent<SpriteRenderer>();
  // The snake and its dresser share the same mask and hat objects, so a change made through one is
  // seen by the other.
  snake->mask = mask;
  snake->hat = hat;
}

inline void BuildPieceTree(SceneObject& root) {
  Scene& scene = root.scene();
  auto* piece = root.AddComponent<Piece>();
  piece->sc = root.AddComponent<SphereCollider>();
  SceneObject* body = scene.CreateObject("body", &root);
  SceneObject* sprite = scene.CreateObject("sprite", body);
  piece->spriteRenderer = sprite->AddComponent<SpriteRenderer>();
  // Created inactive, so a new piece starts without a visible glow.
  SceneObject* glow = scene.CreateObject("glow", &root, false);
  piece->glow = glow->AddComponent<SpriteRenderer>();
  SceneObject* pattern = scene.CreateObject("pattern", &root);
  piece->pattern = pattern->AddComponent<SpriteRenderer>();
}

// Read once, by the constructor of SnakeWorld; changing a value afterwards has no effect on a
// world already built.
struct WorldOptions {
  uint64_t seed = 7;
  int tutorial = 1;  // "Tutorial" in the store; 0 means a new player (no rivals)
  int totalSnakes = 3;
  int colorTemplates = 3;
  int masks = 73;
};

class SnakeWorld {
 public:
  explicit SnakeWorld(const WorldOptions& options = {}) : scene(options.seed) {
    // This switch is not tied to one world: the destructor turns the output on again, even if
    // another world is still in use.
    Log::SetStderr(false);
    // Has to be stored before the factory wakes, because a stored 0 makes it drop its rival count
    // to zero.
    Write(scene.prefs(), Keys::Tutorial, options.tutorial);

    for (int i = 0; i < options.colorTemplates; ++i) {
      auto* t = scene.CreateObject("template" + std::to_string(i))->AddComponent<ColorTemplate>();
      // The red channel tells the templates apart: 0, 0.1 and 0.2 for the default three.
      t->colors = {Color(0.1f * static_cast<float>(i), 0.5f, 0.5f, 0.9f)};
      t->sprites = {MakeSprite("skin" + std::to_string(i))};
      templates.push_back(t);
    }

    game = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    population = scene.CreateObject("Population")->AddComponent<Population>();
    selection = scene.CreateObject("PlayerSelection")->AddComponent<PlayerSelection>();
    for (ColorTemplate* t : templates) selection->SnakeTemplates.emplace_back(t);
    catalogue = scene.CreateObject("MaskManager")->AddComponent<MaskManager>();
    for (int i = 0; i < options.masks; ++i) catalogue->masks.push_back(MakeSprite("mask" + std::to_string(i)));

    loadingUI = scene.CreateObject("Loading");
    menuUI = scene.CreateObject("Menu", nullptr, false);
    spawnPoint = scene.CreateObject("spawn");

    playerPrefab = Prefab{"PlayerSnake", false, [](SceneObject& root) { BuildSnakeTree(root, true); }};
    playerObject = scene.Instantiate(playerPrefab);
    player = &Must(playerObject->GetComponent<Snake>());
    player->spawnPoints.emplace_back(spawnPoint);

    // Created inactive so that the count, templates and screens can be filled in before the
    // factory wakes.
    SceneObject* factoryObject = scene.CreateObject("SnakeManager", nullptr, false);
    factory = factoryObject->AddComponent<SnakeManager>();
    factory->totalSnakes = options.totalSnakes;
    factory->snakeTemplate = Prefab{"Snake", true, [](SceneObject& root) { BuildSnakeTree(root, false); }};
    factory->pieceTemplate = Prefab{"Piece", true, BuildPieceTree};
    factory->loadingUI = loadingUI;
    factory->menuUI = menuUI;
    // Must stay last: waking the factory makes the first spare copy at once, using the fields set
    // above.
    factoryObject->SetActive(true);
  }
  ~SnakeWorld() { Log::SetStderr(true); }
  SnakeWorld(const SnakeWorld&) = delete;
  SnakeWorld& operator=(const SnakeWorld&) = delete;

  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) scene.Tick(dt);
  }
  // Ticks until the condition holds; false if it never did within the limit.
  bool TickUntil(const std::function<bool()>& done, int maxFrames = 2000, double dt = 1.0 / 60) {
    // The condition is tested before each tick, so one that already holds costs no frame.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      scene.Tick(dt);
    }
    // Tested once more, so that a condition met by the very last tick still counts.
    return done();
  }
  bool WaitForFactory() {
    return TickUntil([&] { return factory->isLoaded; });
  }

  // The player's snake, moving and growing, with the given points.
  Snake* LoadedPlayer(int32_t points) {
    WaitForFactory();
    playerObject->SetActive(true);
    TickUntil([&] { return player->isLoaded; });
    // Set after loading, because loading settles the points itself: a player entering with 50
    // comes out with 250.
    player->points = points;
    return player;
  }
  // A rival handed out by the factory as the spawner would, at the origin.
  Snake* SpawnRival(int32_t points) {
    WaitForFactory();
    SceneObject* object = factory->InstantiateSnake(vec3(0.0f), quat(1, 0, 0, 0));
    // Null once every spare is in play: with the default three, a fourth rival without a return in
    // between gets this.
    if (!object) return nullptr;
    Snake* rival = &Must(object->GetComponent<Snake>());
    rival->points = points;
    rival->isPlayer = false;
    // Snake and head each keep their own flag, so both are cleared.
    if (SnakeHead* head = rival->snakeHead.get()) head->IsPlayer = false;
    return rival;
  }
  Snake* LoadedRival(int32_t points) {
    Snake* rival = SpawnRival(points);
    if (rival) TickUntil([&] { return rival->isLoaded; });
    return rival;
  }
  // Grows a loaded snake until its body matches its points.
  bool Settle(Snake& snake, int maxFrames = 4000) {
    // The goal is worked out anew on each check, because the easing scale moves it: 1000 points
    // ask for 50 pieces at scale 1 but 47 at 1.08. The body may therefore match before the scale
    // has settled. The cap of 300 keeps the wait finite for large snakes, such as 18750 points,
    // which ask for 654 at scale 1.
    return TickUntil([&] { return static_cast<int>(snake.snakePieces.size()) == std::min(snake.GetSnakeParts(), 300); },
                     maxFrames);
  }

  // Declared first, so it is built before the other members and destroyed after them.
  Scene scene;
  std::vector<ColorTemplate*> templates;
  GameManager* game = nullptr;
  Population* population = nullptr;
  PlayerSelection* selection = nullptr;
  MaskManager* catalogue = nullptr;
  SnakeManager* factory = nullptr;
  SceneObject* loadingUI = nullptr;
  SceneObject* menuUI = nullptr;
  SceneObject* spawnPoint = nullptr;
  Prefab playerPrefab;
  SceneObject* playerObject = nullptr;
  Snake* player = nullptr;
};

}  // namespace zk::test
