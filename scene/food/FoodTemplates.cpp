/*
 * Resolves a food config's pictures once, up front, and returns a prefab whose build function
 * reads them. The config copy and the sprites sit in one shared block that the function holds, so
 * they outlive the caller's config. Each run fills the given root and adds one child for the
 * pellet's picture.
 */
#include "scene/food/FoodTemplates.h"

#include <memory>

#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/food/Food.h"
#include "scene/art/Art.h"

namespace zk {
namespace {

struct PelletLooks {
  FoodConfig config;
  std::vector<SpriteRef> looks;
  SpriteRef shadow;
};

}  // namespace

Prefab MakeFoodTemplate(const FoodConfig& config) {
  auto shared = std::make_shared<PelletLooks>();
  shared->config = config;
  for (const std::string& name : config.looks) shared->looks.push_back(art::Sized(name, config.pellet.size));
  // The build function takes front() of this list, so it must not stay empty: a config without
  // looks gets the pellet's own sprite as its single entry.
  if (shared->looks.empty()) shared->looks.push_back(art::Sized(config.pellet.sprite, config.pellet.size));
  shared->shadow = art::Sized(config.shadow.sprite, config.shadow.size);
  return Prefab{"Food", true, [shared](SceneObject& root) {
                  const FoodConfig& c = shared->config;
                  root.SetTag("Food");
                  auto* food = root.AddComponent<Food>();
                  auto* collider = root.AddComponent<SphereCollider>();
                  collider->radius = c.colliderRadius;
                  auto* shadow = root.AddComponent<SpriteRenderer>();
                  shadow->sprite = shared->shadow;
                  shadow->sortingOrder = c.shadow.sortingOrder;

                  SceneObject* body = root.scene().CreateObject("Pellet", &root);
                  auto* look = body->AddComponent<SpriteRenderer>();
                  look->sprite = shared->looks.front();
                  look->sortingOrder = c.pellet.sortingOrder;
                  // The child's renderer, since the one on the root draws the shadow.
                  food->spriteRenderer = look;
                  food->col = collider;
                  food->FoodSprites.assign(shared->looks.begin(), shared->looks.end());
                }};
}

}  // namespace zk
