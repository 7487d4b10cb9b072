#include "scene/SceneBuilder.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace zk {
namespace {

TEST(SceneBuilderTest, ShippedSceneDataReads) {
  SceneConfig config = ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()));
  EXPECT_GT(config.targetFrameRate, 0);
}

TEST(SceneBuilderTest, LoadingHandsOverToTheGameSceneAfterOneFrame) {
  Log::SetStderr(false);
  SceneConfig config;
  config.targetFrameRate = 30;
  config.physicsCellSize = 3.5f;
  Scene scene;
  RegisterScenes(scene, config);
  StartScenes(scene);
  EXPECT_EQ(scene.activeSceneName(), kLoadingSceneName);
  EXPECT_EQ(scene.Find("GameManager"), nullptr);

  scene.Tick(1.0 / 60.0);
  EXPECT_EQ(scene.activeSceneName(), kGameSceneName);
  EXPECT_EQ(scene.Find("Loading"), nullptr);
  ASSERT_NE(scene.Find("GameManager"), nullptr);
  ASSERT_NE(scene.Find("Main Camera"), nullptr);
  EXPECT_TRUE(scene.Find("Main Camera")->CompareTag("MainCamera"));
  EXPECT_EQ(scene.targetFrameRate, 30);
  EXPECT_FLOAT_EQ(scene.physics().cellSize, 3.5f);
  Log::SetStderr(true);
}

}  // namespace
}  // namespace zk
