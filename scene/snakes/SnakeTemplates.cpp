/*
 * Builds the scene objects of a snake and of a body piece from the config: colliders, sprite
 * layers, scripts and the pointers that tie them together. Pictures are made first, into one
 * read-only set that the rival and piece templates capture, so a later copy runs the builder
 * without making pictures again. Rival and player pass through the same builder, where a flag
 * decides on the pilot and the pattern skins. The player's snake is built at once, and its start
 * places are attached afterwards.
 */
#include "scene/snakes/SnakeTemplates.h"

#include <spdlog/fmt/fmt.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/customization/MaskScript.h"
#include "game/rivals/AI.h"
#include "game/snakes/Piece.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "game/snakes/SnakePatternController.h"
#include "scene/art/Art.h"

namespace zk {
namespace {

// The pictures, made once per template and shared by every copy.
struct Looks {
  // A copy, not a reference: a template may run its builder after the caller's config is gone.
  SnakeConfig config;
  float playerCircleOffset = 0.0f;
  SpriteRef head, eyes, mask, smileyBase, smileyFace, hat, crown, piece, glow, pattern;
  std::vector<SnakeSkin> skins;
};

SpriteRef Picture(const SpriteLook& look) { return art::Sized(look.sprite, look.size); }

// Sizes the pictures once and returns the set as pointer to const, so no builder can change what
// later copies share.
std::shared_ptr<const Looks> MakeLooks(const SnakeConfig& config, float playerCircleOffset) {
  auto looks = std::make_shared<Looks>();
  looks->config = config;
  looks->playerCircleOffset = playerCircleOffset;
  looks->head = Picture(config.head);
  looks->eyes = Picture(config.eyes);
  looks->mask = Picture(config.mask);
  looks->smileyBase = Picture(config.smileyBase);
  looks->smileyFace = Picture(config.smileyFace);
  looks->hat = Picture(config.hat.look);
  looks->crown = Picture(config.crown.look);
  looks->piece = Picture(config.piece);
  looks->glow = Picture(config.glow);
  looks->pattern = Picture(config.pattern);
  for (const PatternSkinConfig& skin : config.patternSkins) {
    SnakeSkin s;
    s.interval = skin.interval;
    // Pattern layers are as wide as the piece they lie on.
    for (const std::string& name : skin.patternSprites) s.patternSprites.push_back(art::Sized(name, config.pattern.size));
    looks->skins.push_back(std::move(s));
  }
  return looks;
}

SpriteRenderer* Layer(SceneObject& object, const SpriteRef& sprite, int sortingOrder) {
  auto* renderer = object.AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->sortingOrder = sortingOrder;
  return renderer;
}

// A child object that only carries a picture.
SpriteRenderer* LayerObject(Scene& scene, const char* name, SceneObject& parent, const SpriteRef& sprite,
                            int sortingOrder, bool active) {
  return Layer(*scene.CreateObject(name, &parent, active), sprite, sortingOrder);
}

// Fills in a `root` the caller has created: scripts on the root, then a head child with the
// collider, rigidbody and head picture, then the worn pictures below that child. Returns the Snake
// so that the caller can add what only it knows, such as the player's spawn points.
Snake* BuildSnake(SceneObject& root, const Looks& looks, bool isPlayer) {
  Scene& scene = root.scene();
  const SnakeConfig& c = looks.config;
  auto* snake = root.AddComponent<Snake>();
  snake->speed = c.speed;
  snake->rotatingSpeed = c.rotatingSpeed;
  snake->speedMultiplier = c.speedMultiplier;
  snake->referenceScale = c.referenceScale;
  auto* dresser = root.AddComponent<MaskScript>();
  auto* patterns = root.AddComponent<SnakePatternController>();
  patterns->isPlayer = isPlayer;
  // Copied, not moved, because the set is shared. The player's controller gets the flag but no
  // skins from here.
  if (!isPlayer) patterns->SnakeSkins = looks.skins;

  SceneObject* headObject = scene.CreateObject("Head", &root);
  auto* head = headObject->AddComponent<SnakeHead>();
  headObject->AddComponent<Rigidbody>();
  auto* trigger = headObject->AddComponent<SphereCollider>();
  trigger->radius = c.headColliderRadius;
  head->sc = trigger;
  head->spriteRenderer = Layer(*headObject, looks.head, c.head.sortingOrder);
  head->snakeParameters = snake;
  head->IsPlayer = isPlayer;
  head->playerCircleOffset = looks.playerCircleOffset;
  snake->snakeHead = head;

  if (!isPlayer) {
    // The pilot's sensor; its own trigger comes with the pilot.
    SceneObject* sensor = scene.CreateObject("AISensor", headObject);
    // Head and Snake both get the pilot; for the player this branch is skipped and neither pointer
    // is set here.
    auto* pilot = sensor->AddComponent<AI>();
    head->aimodule = pilot;
    snake->aiModule = pilot;
  }

  // What the head wears is a child of the head: it follows, turns and grows with it.
  SceneObject* eyes = &LayerObject(scene, "Eyes", *headObject, looks.eyes, c.eyes.sortingOrder, true)->gameObject();
  SceneObject* mask = &LayerObject(scene, "Mask", *headObject, looks.mask, c.mask.sortingOrder, false)->gameObject();
  SceneObject* hat = &LayerObject(scene, "Hat", *headObject, looks.hat, c.hat.look.sortingOrder, false)->gameObject();
  // Local to the head, along z. With the default config the hat sits at 0.55 and the crown at
  // 0.95, so the crown is 0.4 further forward.
  hat->transform().SetLocalPosition({0.0f, 0.0f, c.hat.forward});
  SceneObject* smiley =
      &LayerObject(scene, "Smiley", *headObject, looks.smileyBase, c.smileyBase.sortingOrder, false)->gameObject();
  // Parented to Smiley and active itself, so that switching Smiley shows or hides base and face
  // together.
  SpriteRenderer* faceRenderer = LayerObject(scene, "Face", *smiley, looks.smileyFace, c.smileyFace.sortingOrder, true);
  SceneObject* crown =
      &LayerObject(scene, "Crown", *headObject, looks.crown, c.crown.look.sortingOrder, false)->gameObject();
  crown->transform().SetLocalPosition({0.0f, 0.0f, c.crown.forward});

  // Mask and hat go to both the dresser and the Snake, so two scripts hold the same objects. Eyes
  // and smiley go to the dresser alone, the crown to the Snake alone.
  dresser->Eyes = eyes;
  dresser->Mask = mask;
  dresser->Hat = hat;
  dresser->smiley = smiley;
  dresser->smileyRenderer = faceRenderer;
  snake->mask = mask;
  snake->hat = hat;
  snake->crownObject = crown;
  return snake;
}

}  // namespace

Prefab MakeSnakeTemplate(const SceneConfig& config) {
  // The lambda captures this pointer by value, which keeps the pictures alive as long as the
  // template's function exists.
  std::shared_ptr<const Looks> looks = MakeLooks(config.snake, config.arena.playerCircleOffset);
  return Prefab{"Snake", true, [looks](SceneObject& root) { BuildSnake(root, *looks, false); }};
}

Prefab MakePieceTemplate(const SnakeConfig& config) {
  // Only a head takes the circle offset, so a piece can pass 0.
  std::shared_ptr<const Looks> looks = MakeLooks(config, 0.0f);
  return Prefab{"Piece", true, [looks](SceneObject& root) {
                  Scene& scene = root.scene();
                  const SnakeConfig& c = looks->config;
                  root.SetTag("Snake");
                  auto* piece = root.AddComponent<Piece>();
                  auto* collider = root.AddComponent<SphereCollider>();
                  collider->radius = c.pieceColliderRadius;
                  piece->sc = collider;
                  // The picture hangs under Body, while glow and pattern are children of the root,
                  // so moving or scaling Body leaves those two alone.
                  SceneObject* body = scene.CreateObject("Body", &root);
                  SpriteRenderer* sprite = LayerObject(scene, "Sprite", *body, looks->piece, c.piece.sortingOrder, true);
                  piece->spriteRenderer = sprite;
                  // The glow shows only while its alpha is above 0 (a sprint).
                  SpriteRenderer* glow = LayerObject(scene, "Glow", root, looks->glow, c.glow.sortingOrder, false);
                  glow->color.a = 0.0f;
                  piece->glow = glow;
                  SpriteRenderer* pattern =
                      LayerObject(scene, "Pattern", root, looks->pattern, c.pattern.sortingOrder, true);
                  piece->pattern = pattern;
                }};
}

SceneObject* BuildPlayerSnake(Scene& scene, const SceneConfig& config) {
  SceneObject* places = scene.CreateObject("PlayerSpawnPoints");
  std::vector<Ref<SceneObject>> spawnPoints;
  // The index sets both name and order: three places become SpawnPoint 0 to SpawnPoint 2, listed
  // as in the config. With no places the list stays empty.
  for (size_t i = 0; i < config.arena.playerSpawnPoints.size(); ++i) {
    SceneObject* point = scene.CreateObject(fmt::format("SpawnPoint {}", i), places);
    point->transform().SetPosition(config.arena.playerSpawnPoints[i]);
    spawnPoints.emplace_back(point);
  }
  std::shared_ptr<const Looks> looks = MakeLooks(config.snake, config.arena.playerCircleOffset);
  // Built inactive: its fields are filled before its first activation, which a match makes.
  SceneObject* root = scene.CreateObject("Player", nullptr, false);
  BuildSnake(*root, *looks, true)->spawnPoints = std::move(spawnPoints);
  return root;
}

}  // namespace zk
