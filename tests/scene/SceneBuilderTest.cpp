/*
 * Runs the start-up path from the loading screen to the arena with a small hand-made config.
 * Scenes are registered, then started, and after that only ticks move things on: the bar fills,
 * hides itself and asks for one advert, and later the game scene replaces the loading scene. A
 * counting advert service stands in for the platform's.
 */
#include "scene/SceneBuilder.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/AdService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/menus/LoadingCircle.h"

namespace zk {
namespace {

TEST(SceneBuilderTest, ShippedSceneDataReads) {
  SceneConfig config = ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()));
  EXPECT_GT(config.targetFrameRate, 0);
}

// Counts the app-open adverts the loading bar asks for.
class CountingAds : public AdService {
 public:
  void ShowInterstitial() override {}
  void ShowRewardedVideo(std::function<void()>) override {}
  void ShowLoadingScreen(bool) override {}
  void ShowAppOpen() override { ++appOpens; }
  void ShowBanner() override {}
  void HideBanner() override {}
  int appOpens = 0;
};

TEST(SceneBuilderTest, TheLoadingScreenFillsItsBarAndHandsOverToTheGameSceneAfterItsDelay) {
  Log::SetStderr(false);
  SceneConfig config;
  config.targetFrameRate = 30;
  config.physicsCellSize = 3.5f;
  config.menu.fillingTime = 2.0f;
  Scene scene;
  CountingAds ads;
  scene.platform().ads = &ads;
  RegisterScenes(scene, config);
  StartScenes(scene);
  EXPECT_EQ(scene.activeSceneName(), kLoadingSceneName);
  EXPECT_EQ(scene.Find("GameManager"), nullptr);
  ASSERT_NE(scene.Find("Spinner"), nullptr);
  ASSERT_NE(scene.Find("Title"), nullptr);
  EXPECT_EQ(scene.Find("Title")->GetComponent<Text>()->text, "ZEMBRAK");
  UIImage* fill = scene.Find("Fill")->GetComponent<UIImage>();

  constexpr double kFrame = 1.0 / 60.0;
  for (int i = 0; i < 60; ++i) scene.Tick(kFrame);  // one second: half full, still loading
  // One second of a two-second filling time is half. The tolerance of 0.02 equals 0.04 seconds, a
  // little over two frames.
  EXPECT_NEAR(fill->fillAmount, 0.5f, 0.02f);
  EXPECT_NE(scene.Find("Spinner")->transform().localRotation(), quat(1, 0, 0, 0)) << "the spinner turns";
  // 60 and 70 ticks make 130 frames, about 2.17 seconds, just past the filling time.
  for (int i = 0; i < 70; ++i) scene.Tick(kFrame);
  EXPECT_EQ(scene.Find("FillBar"), nullptr) << "a full bar hides itself";
  EXPECT_EQ(ads.appOpens, 1);
  // A full bar does not load the arena: the handover waits for kLoadDelay, which is longer than
  // the bar takes here.
  EXPECT_EQ(scene.activeSceneName(), kLoadingSceneName);

  while (scene.time().time < LoadingCircle::kLoadDelay + 2 * kFrame) scene.Tick(kFrame);
  EXPECT_EQ(scene.activeSceneName(), kGameSceneName);
  EXPECT_EQ(scene.Find("LoadingCanvas"), nullptr);
  // Still one, so neither the wait nor the scene change asked for a second advert.
  EXPECT_EQ(ads.appOpens, 1);
  ASSERT_NE(scene.Find("GameManager"), nullptr);
  ASSERT_NE(scene.Find("Main Camera"), nullptr);
  EXPECT_TRUE(scene.Find("Main Camera")->CompareTag("MainCamera"));
  EXPECT_EQ(scene.targetFrameRate, 30);
  EXPECT_FLOAT_EQ(scene.physics().cellSize, 3.5f);
  Log::SetStderr(true);
}

}  // namespace
}  // namespace zk
