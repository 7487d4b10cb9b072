/*
 * Builds a fresh scene for each test and steps it by hand, so that tests can fill the food field
 * and look at the pellets in it. Simulated time moves only through Frames, so anything delayed
 * needs enough ticks before it is checked. Lying and LyingAt read the result from the scene tree,
 * not from the field's own records. The free helpers serve other fixtures as well.
 */
#pragma once
// A small arena for the food tests: game controller, population spawner,
// top-down main camera and a food field whose pellet template mirrors the
// scene's (Food + SphereCollider + SpriteRenderer, tag "Food", a first child
// the field bobs).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/food/Food.h"
#include "game/food/FoodManager.h"
#include "game/rivals/Population.h"

namespace zk::test {

// A pellet whose collider reference is empty counts as off, so Lying leaves it out.
inline bool ColliderOn(const Food& food) {
  const SphereCollider* collider = food.col.get();
  return collider && collider->enabled();
}

inline Prefab PelletTemplate(std::vector<SpriteRef> sprites) {
  // The sprites are captured by value because this function builds pellets later, after
  // PelletTemplate has returned and its parameter is gone.
  return Prefab{"Food", true, [sprites](SceneObject& root) {
                  root.SetTag("Food");
                  auto* collider = root.AddComponent<SphereCollider>();
                  auto* renderer = root.AddComponent<SpriteRenderer>();
                  auto* food = root.AddComponent<Food>();
                  food->col = collider;
                  food->spriteRenderer = renderer;
                  food->FoodSprites.assign(sprites.begin(), sprites.end());
                  root.scene().CreateObject("Glow", &root);
                }};
}

// The raw pointers refer to objects that belong to the scene, so they are usable only while it
// lives and the object has not been destroyed.
struct FoodFixture : ::testing::Test {
  Scene scene{20240611};
  GameManager* game = nullptr;
  Population* population = nullptr;
  Camera* camera = nullptr;
  SceneObject* fieldObject = nullptr;
  FoodManager* field = nullptr;
  std::vector<SpriteRef> sprites;

  void SetUp() override {
    Log::SetStderr(false);
    Log::ClearRecent();
    game = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    population = scene.CreateObject("Population")->AddComponent<Population>();
    SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(vec3(0.0f, 50.0f, 0.0f));
    cameraObject->transform().SetEulerAngles(vec3(90.0f, 0.0f, 0.0f));  // looking down, screen up = +z
    camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 30.0f;
    for (const char* name : {"food_a", "food_b", "food_c"}) {
      auto sprite = std::make_shared<Sprite>();
      sprite->name = name;
      sprites.push_back(sprite);
    }
    fieldObject = scene.CreateObject("FoodManager");
    field = fieldObject->AddComponent<FoodManager>();
    field->foodTemplate = PelletTemplate(sprites);
    // Set to zero before the first tick, so every test starts with an empty field and chooses its
    // own quantity through Fill.
    field->foodQuantity = 0;
    field->bobHeight = 0.3f;
    field->bobDuration = 0.6f;
    Frames(40);  // the start-up fill, empty here
  }
  void TearDown() override { Log::SetStderr(true); }

  // The default step makes 60 frames one simulated second, independent of the wall clock.
  void Frames(int n, double delta = 1.0 / 60) {
    for (int i = 0; i < n; ++i) scene.Tick(delta);
  }
  // Initialize and wait out the fill's half second.
  void Fill(int quantity) {
    field->foodQuantity = quantity;
    field->Initialize();
    // 35 frames are about 0.58 s, five frames more than the 30 that half a second takes.
    Frames(35);
  }
  std::vector<Food*> Lying() const {
    std::vector<Food*> out;
    for (size_t i = 0; i < fieldObject->childCount(); ++i) {
      SceneObject* child = fieldObject->GetChild(i);
      Food* food = child ? child->GetComponent<Food>() : nullptr;
      // A destroyed pellet can still hang under the field until its removal is carried out, so
      // being a child is not enough to count as lying.
      if (food && !child->destroyPending() && food->enabled() && ColliderOn(*food)) {
        out.push_back(food);
      }
    }
    return out;
  }
  // Compares the pellet's root position in all three axes, height included, within 1e-4. Returns
  // the first match in child order, or null when none lies there.
  Food* LyingAt(vec3 position) const {
    for (Food* food : Lying()) {
      if (glm::distance(food->transform().position(), position) < 1e-4f) return food;
    }
    return nullptr;
  }
};

}  // namespace zk::test
