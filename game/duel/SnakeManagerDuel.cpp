// The snake factory's duel members: the three rivals, their start, and the
// two ways the factory decides a duel.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/customization/MaskManager.h"
#include "game/customization/PlayerSelection.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/rivals/Population.h"
#include "game/snakes/ColorTemplate.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeManager.h"

namespace zk {

namespace {

// A rival wears one of the first seven colour templates.
constexpr int kDuelColorTemplates = 7;
// Two skins whose mean colours lie closer than this (in RGB) read as one on a
// small snake: with four snakes on one screen the player must stand out.
constexpr float kAlikeDistance = 0.35f;

// Tries at a rival's mask that does not look like the player's head.
constexpr int kMaskTries = 16;

// Adds a picture's visible pixels, weighted by their opacity.
void AddPixels(const SpriteRef& sprite, vec3& sum, float& weight) {
  if (!sprite || !sprite->image) return;
  for (const uint32_t p : sprite->image->pixels) {
    const float a = static_cast<float>(p >> 24) / 255.0f;
    sum += a * vec3(static_cast<float>(p & 0xFF), static_cast<float>((p >> 8) & 0xFF),
                    static_cast<float>((p >> 16) & 0xFF)) / 255.0f;
    weight += a;
  }
}

bool Mean(const vec3& sum, float weight, vec3& mean) {
  if (weight <= 0.0f) return false;
  mean = sum / weight;
  return std::isfinite(mean.x) && std::isfinite(mean.y) && std::isfinite(mean.z);
}

// What a picture reads as from afar. False for one with nothing to show.
bool MeanColour(const SpriteRef& sprite, vec3& mean) {
  vec3 sum(0.0f);
  float weight = 0.0f;
  AddPixels(sprite, sum, weight);
  return Mean(sum, weight, mean);
}

// What a skin reads as from afar: the mean of its tints, or of its pictures.
bool MeanColour(const ColorTemplate& skin, vec3& mean) {
  vec3 sum(0.0f);
  float weight = 0.0f;
  if (skin.SpriteChange) {
    for (const SpriteRef& sprite : skin.sprites) AddPixels(sprite, sum, weight);
  } else {
    for (const Color& c : skin.colors) {
      sum += vec3(c.r, c.g, c.b);
      weight += 1.0f;
    }
  }
  return Mean(sum, weight, mean);
}

// The character the player wears, as the player's snake picks it.
const ColorTemplate* PlayerSkin(Scene& scene) {
  const PlayerSelection* selection = PlayerSelection::instance.get();
  if (!selection || selection->SnakeTemplates.empty()) return nullptr;
  int index = Read(scene.prefs(), Keys::CurrentSnake);
  if (index < 0 || index >= selection->characterCount()) index = 0;  // as the snake reads it
  return selection->SnakeTemplates[static_cast<size_t>(index)].get();
}

// A mask that covers the head (a face or a smiley, not a hat) shows instead of the head's colour.
bool CoversHead(const MaskManager& catalogue, int mask) {
  return mask >= 0 && mask < catalogue.length() && !catalogue.IsHat(mask);
}

// What the player's head reads as: its mask, or its character's first colour.
bool PlayerHead(Scene& scene, const MaskManager& catalogue, vec3& colour) {
  const int mask = Read(scene.prefs(), Keys::PlayerMask);
  if (CoversHead(catalogue, mask)) return MeanColour(catalogue.masks[static_cast<size_t>(mask)], colour);
  const ColorTemplate* skin = PlayerSkin(scene);
  if (!skin) return false;
  if (skin->SpriteChange) return !skin->sprites.empty() && MeanColour(skin->sprites.front(), colour);
  if (skin->colors.empty()) return false;
  colour = vec3(skin->colors.front().r, skin->colors.front().g, skin->colors.front().b);
  return true;
}

// A rival's mask from the catalogue's draw, drawn again while it would put a
// head like the player's on the rival: at the ready countdown heads are all
// there is to tell the snakes apart. A smiley always would: its base wears
// the player's own ring colour.
int DuelMaskFor(Scene& scene, MaskManager& catalogue) {
  vec3 head(0.0f);
  const bool known = PlayerHead(scene, catalogue, head);
  int mask = catalogue.GetRandomMask();
  for (int tries = 1; tries < kMaskTries; ++tries) {
    bool alike = false;
    if (CoversHead(catalogue, mask)) {
      vec3 face(0.0f);
      alike = catalogue.IsSmiley(mask) ||
              (known && MeanColour(catalogue.masks[static_cast<size_t>(mask)], face) &&
               glm::distance(face, head) < kAlikeDistance);
    }
    if (!alike) break;
    mask = catalogue.GetRandomMask();
  }
  return mask;
}

// A skin for a new rival, drawn among the first seven: never one that looks
// like the player's, and one no other rival wears while there are enough.
int DuelColorFor(Scene& scene, const Snake& rival, const std::vector<Ref<SceneObject>>& usedSnakes) {
  const int count = std::min(kDuelColorTemplates, static_cast<int>(rival.colorTemplates.size()));
  if (count <= 0) return 0;
  vec3 player(0.0f);
  const ColorTemplate* skin = PlayerSkin(scene);
  const bool playerShows = skin && MeanColour(*skin, player);

  // Each template: far enough from the player's look, and not worn by a rival already placed.
  std::array<int, kDuelColorTemplates> free{};
  std::array<int, kDuelColorTemplates> unlikePlayer{};
  int freeCount = 0, unlikeCount = 0, farthest = 0;
  float farthestDistance = -1.0f;
  for (int i = 0; i < count; ++i) {
    const ColorTemplate* t = rival.colorTemplates[static_cast<size_t>(i)].get();
    vec3 mean(0.0f);
    const float distance = !playerShows ? 1e9f : (t && MeanColour(*t, mean)) ? glm::distance(mean, player) : 0.0f;
    if (distance > farthestDistance) {
      farthestDistance = distance;
      farthest = i;
    }
    if (distance < kAlikeDistance) continue;
    unlikePlayer[static_cast<size_t>(unlikeCount++)] = i;
    bool worn = false;
    for (const Ref<SceneObject>& ref : usedSnakes) {
      const SceneObject* o = ref.get();
      const Snake* other = o ? o->GetComponent<Snake>() : nullptr;
      worn = worn || (other && other != &rival && other->colorTemplateNo == i);
    }
    if (!worn) free[static_cast<size_t>(freeCount++)] = i;
  }
  if (freeCount > 0) return free[static_cast<size_t>(scene.random().Range(0, freeCount))];
  if (unlikeCount > 0) return unlikePlayer[static_cast<size_t>(scene.random().Range(0, unlikeCount))];
  Log::Warning("SnakeManager: every duel skin looks like the player's; the least alike is worn");
  return farthest;
}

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
    if (MaskManager* catalogue = MaskManager::instance.get()) snake->ApplyMask(DuelMaskFor(scene(), *catalogue));
    if (SceneObject* crown = snake->crownObject.get()) crown->SetActive(false);
    snake->ApplySnakeColor(DuelColorFor(scene(), *snake, usedSnakes));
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
