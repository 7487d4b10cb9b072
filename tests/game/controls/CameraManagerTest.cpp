#include "game/controls/CameraManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"

namespace zk {
namespace {

constexpr float kSceneSize = 41.0f;  // startOrtographic becomes 40
const vec3 kCameraStart(0.0f, 50.0f, 0.0f);
const vec3 kHeadAt(60.0f, 0.0f, 30.0f);

// A camera with its manager, and a player's snake that is only a record and a
// head: its object stays inactive, as after the player's death, so nothing of
// the snake runs and the camera must still follow it.
struct CameraRig {
  CameraRig() {
    Log::SetStderr(false);
    SceneObject* camObject = scene.CreateObject("Main Camera", nullptr, false);
    camObject->transform().SetPosition(kCameraStart);
    camera = camObject->AddComponent<Camera>();
    camera->orthographicSize = kSceneSize;
    manager = camObject->AddComponent<CameraManager>();
    camObject->SetActive(true);

    snakeObject = scene.CreateObject("PlayerSnake", nullptr, false);
    snake = snakeObject->AddComponent<Snake>();
    snake->referenceScale = 1.02f;
    SceneObject* headObject = scene.CreateObject("head", snakeObject);
    snake->snakeHead = headObject->AddComponent<SnakeHead>();
    headObject->transform().SetPosition(kHeadAt);
  }
  ~CameraRig() { Log::SetStderr(true); }

  Scene scene{1};
  Camera* camera = nullptr;
  CameraManager* manager = nullptr;
  SceneObject* snakeObject = nullptr;
  Snake* snake = nullptr;
};

TEST(CameraManagerTest, AwakeTakesTheSceneSizeMinusOneAndAsksForSixtyFrames) {
  CameraRig fresh;
  EXPECT_EQ(CameraManager::instance.get(), fresh.manager);
  EXPECT_EQ(fresh.manager->cam.get(), fresh.camera);
  EXPECT_FLOAT_EQ(fresh.manager->startOrtographic, kSceneSize - 1.0f);
  EXPECT_EQ(fresh.scene.targetFrameRate, 60);
}

// The frame's delta sets both factors: follow 10 x dt, zoom 2 x dt, each capped
// at 1, so a frame over 0.1 s lands on the head and one over 0.5 s on the size.
TEST(CameraManagerTest, FollowAndZoomCloseTheirShareOfTheGapPerFrame) {
  // From (0, 0) towards the head at (60, 30); the size from 41 towards
  // 40 + 1.02 - 20 = 21.02. The frame's delta is capped at 1/3 s, then scaled.
  struct Row {
    double realDelta;
    float timeScale;
    float x, z;  // where the camera ends the frame
    float size;
  };
  const Row rows[] = {
      {1.0 / 60, 1.0f, 10.0f, 5.0f, 40.334f},  // follow 1/6, zoom 1/30
      {0.05, 1.0f, 30.0f, 15.0f, 39.002f},     // follow 1/2, zoom 1/10
      {0.1, 1.0f, 60.0f, 30.0f, 37.004f},      // on the head; zoom 1/5
      {0.15, 1.0f, 60.0f, 30.0f, 35.006f},     // zoom 3/10
      {0.02, 2.0f, 24.0f, 12.0f, 39.4016f},    // scaled to 0.04 s: follow 0.4, zoom 0.08
      {0.1, 0.5f, 30.0f, 15.0f, 39.002f},      // scaled to 0.05 s
      {0.25, 2.0f, 60.0f, 30.0f, 21.02f},      // 0.5 s: on the size
      {0.3, 2.0f, 60.0f, 30.0f, 21.02f},
      {0.5, 3.0f, 60.0f, 30.0f, 21.02f},       // capped at 1/3 s, times 3
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "frame " << row.realDelta << " s at time scale " << row.timeScale);
    CameraRig rig;
    rig.manager->playerSnake = rig.snake;
    rig.manager->ZoomInValue = -20.0f;
    rig.scene.time().timeScale = row.timeScale;
    rig.scene.Tick(row.realDelta);
    const vec3 at = rig.manager->transform().position();
    EXPECT_NEAR(at.x, row.x, 1e-3f);
    EXPECT_NEAR(at.z, row.z, 1e-3f);
    EXPECT_FLOAT_EQ(at.y, kCameraStart.y);  // the height never changes
    EXPECT_NEAR(rig.camera->orthographicSize, row.size, 1e-3f);
  }
}

TEST(CameraManagerTest, SettlesOnTheHeadAndTheTargetOverManyFrames) {
  CameraRig rig;
  rig.manager->playerSnake = rig.snake;
  rig.manager->ZoomInValue = -13.0f;  // a match's -20 plus a held sprint's +7
  for (int i = 0; i < 600; ++i) rig.scene.Tick(1.0 / 60);
  const vec3 at = rig.manager->transform().position();
  EXPECT_NEAR(at.x, kHeadAt.x, 1e-3f);
  EXPECT_NEAR(at.z, kHeadAt.z, 1e-3f);
  EXPECT_NEAR(rig.camera->orthographicSize, 40.0f + 1.02f - 13.0f, 1e-3f);
}

TEST(CameraManagerTest, WithoutAPlayerSnakeOrItsHeadTheCameraStaysPut) {
  for (int missing = 0; missing < 3; ++missing) {
    CameraRig rig;
    if (missing == 1) {
      rig.manager->playerSnake = rig.snake;
      rig.snake->snakeHead = nullptr;
    } else if (missing == 2) {
      // The snake was destroyed outright: the reference reads null.
      rig.manager->playerSnake = rig.snake;
      rig.scene.Destroy(rig.snakeObject);
      rig.scene.Tick(1.0 / 60);
      rig.manager->transform().SetPosition(kCameraStart);
      rig.camera->orthographicSize = kSceneSize;
    }
    rig.manager->ZoomInValue = -20.0f;
    for (int i = 0; i < 30; ++i) rig.scene.Tick(1.0 / 60);
    SCOPED_TRACE(missing);
    EXPECT_EQ(rig.manager->transform().position(), kCameraStart);
    // A missing head stops the follow only; the zoom still has the snake's scale.
    if (missing == 1) {
      EXPECT_LT(rig.camera->orthographicSize, kSceneSize);
    } else {
      EXPECT_EQ(rig.camera->orthographicSize, kSceneSize);
    }
  }
}

}  // namespace
}  // namespace zk
