// The steering controls as the shipped scene data builds them: a new player's
// first match shows the left fixed joystick, a drag on it steers the player's
// head, and its release completes the first tutorial hint.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/controls/JoyStickManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "engine/render/Camera.h"
#include "scene/controls/ControlObjects.h"
#include "scene/SceneBuilder.h"
#include "tests/scene/ThroughLoading.h"

namespace zk {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(ControlObjectsTest, FirstMatchSteersWithTheLeftJoystickAndItsReleaseEndsTheFirstHint) {
  Log::SetStderr(false);
  Scene scene(3);
  const SceneConfig config = ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()));
  RegisterScenes(scene, config);
  StartScenes(scene);
  ASSERT_TRUE(test::TickThroughLoading(scene, kFrame));
  for (int i = 0; i < 120; ++i) scene.Tick(kFrame);
  GameManager* game = GameManager::instance.get();
  ASSERT_NE(game, nullptr);
  game->OnPlayButton();
  const Snake* player = Snake::player.get();
  ASSERT_NE(player, nullptr);
  // Until the player's snake is under way and steering.
  const vec3 start = player->snakeHead->transform().position();
  for (int i = 0; i < 600 && player->snakeHead->transform().position() == start; ++i) scene.Tick(kFrame);

  ASSERT_TRUE(game->InGameJoystickCanvas->activeInHierarchy());
  const JoyStickManager* manager = game->InGameJoystickCanvas->GetComponent<JoyStickManager>();
  ASSERT_NE(manager, nullptr);
  OnScreenJoystick* stick = manager->selectedJoyStick.get();
  ASSERT_EQ(stick, manager->leftJoyStick.get());
  EXPECT_TRUE(stick->gameObject().activeInHierarchy());
  EXPECT_FALSE(manager->rightJoyStick->gameObject().activeSelf());
  ASSERT_TRUE(game->Tutorial1->activeSelf());

  // Drag straight right: the head wants heading 90.
  ASSERT_GT(std::abs(player->snakeHead->targetEulerY - 90.0f), 1.0f);
  InputAxes& input = scene.input();
  const vec2 centre = stick->restPosition();
  input.PushPointer({PointerPhase::Press, centre, 0});
  input.PushPointer({PointerPhase::Drag, centre + vec2(stick->handleRange, 0.0f), 0});
  scene.Tick(kFrame);
  input.ClearPointerEvents();
  scene.Tick(kFrame);
  EXPECT_NEAR(player->snakeHead->targetEulerY, 90.0f, 1e-3f);

  input.PushPointer({PointerPhase::Release, centre + vec2(stick->handleRange, 0.0f), 0});
  scene.Tick(kFrame);
  input.ClearPointerEvents();
  EXPECT_FALSE(game->Tutorial1->activeSelf());
  EXPECT_TRUE(game->Tutorial2->activeSelf());
  EXPECT_NEAR(player->snakeHead->targetEulerY, 90.0f, 1e-3f);  // released: the heading stays
  Log::SetStderr(true);
}

// The joystick grows with the window as the buttons beside it do, and a
// broken screen size keeps the reference sizes.
TEST(ControlObjectsTest, TheJoystickScalesWithTheScreenLikeTheCanvases) {
  struct Case {
    vec2 screen;
    float scale;
  };
  const Case cases[] = {
      {{1280.0f, 720.0f}, 1.0f},
      {{2560.0f, 1440.0f}, 2.0f},
      {{1920.0f, 720.0f}, 1.0f},  // wider: scaled by height, as the canvases are
      {{640.0f, 720.0f}, 0.5f},
      {{std::nanf(""), 720.0f}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.x);
    Scene scene(1);
    auto* camera = scene.CreateObject("camera")->AddComponent<Camera>();
    camera->screenSize = c.screen;
    SceneObject* o = scene.CreateObject("stick");
    auto* stick = o->AddComponent<OnScreenJoystick>();
    stick->screenCamera = camera;
    auto* sizer = o->AddComponent<JoystickSizer>();
    sizer->stick = stick;
    sizer->baseRadius = 130.0f;
    sizer->handleRange = 80.0f;
    sizer->offset = {220.0f, -200.0f};
    scene.Tick(kFrame);
    EXPECT_FLOAT_EQ(stick->baseRadius, 130.0f * c.scale);
    EXPECT_FLOAT_EQ(stick->handleRange, 80.0f * c.scale);
    EXPECT_FLOAT_EQ(stick->offset.x, 220.0f * c.scale);
    EXPECT_FLOAT_EQ(stick->offset.y, -200.0f * c.scale);
  }
}

}  // namespace
}  // namespace zk
