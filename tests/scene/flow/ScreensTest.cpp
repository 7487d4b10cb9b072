// The screens as the shipped scene data builds them, used as a player would:
// the sprint button held and let go, its side against the steering control,
// the advert overlay's close button, and what the keyboard focus lands on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/platform/LocalAdService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIEventSystem.h"
#include "game/controls/JoyStickManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "scene/SceneBuilder.h"
#include "scene/rivals/ScoreboardLook.h"

namespace zk {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct GameScene {
  LocalAdService ads;
  Scene scene{5};
  UIEventSystem ui;

  explicit GameScene(LocalAdSettings settings = LocalAdSettings::Headless()) : ads(settings) {
    Log::SetStderr(false);
    scene.platform().ads = &ads;
    scene.AddFrameListener([this](double dt) { ads.Tick(dt); });
    RegisterScenes(scene, ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath())));
    scene.prefs().SetInt(Keys::Tutorial.name, 1);
    scene.prefs().SetInt(Keys::GDPR_Window.name, 1);  // a returning player: no terms window
    StartScenes(scene);
    // Until the factory's copies are ready and its loading screen is gone.
    SceneObject* loading = nullptr;
    for (int i = 0; i < 900 && (!loading || loading->activeInHierarchy()); ++i) {
      Frames(1);
      loading = UIEventSystem::FindIncludingInactive(scene, "LoadingScreen");
    }
    EXPECT_FALSE(loading && loading->activeInHierarchy());
    // The loading screen's app-open advert, closed as soon as it lets the player.
    for (int i = 0; i < 600 && ads.current().kind != AdKind::None; ++i) {
      if (ads.closable()) ads.Close();
      Frames(1);
    }
  }
  ~GameScene() { Log::SetStderr(true); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(kFrame);
  }
  SceneObject& Find(const char* name) {
    SceneObject* o = UIEventSystem::FindIncludingInactive(scene, name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool Click(const char* name) {
    std::string why;
    return ui.Click(scene, Find(name), why);
  }
  void Press(vec2 at, PointerPhase phase) {
    ui.Handle(scene, {phase, at, 0});
    scene.Tick(kFrame);
  }
};

TEST(ScreensTest, TheSprintButtonSprintsWhileHeldOnTheOtherHandsSide) {
  for (int hand : {0, 1}) {
    SCOPED_TRACE(hand);
    GameScene g;
    g.scene.prefs().SetInt(Keys::PREFS_JOYSTICK_CONTROL_HAND.name, hand);
    GameManager* game = GameManager::instance.get();
    ASSERT_NE(game, nullptr);
    game->OnPlayButton();
    g.Frames(2);
    const SceneObject& sprint = g.Find("SpeedBtn");
    const vec2 at = ScreenRectOf(sprint).center();
    const JoyStickManager* manager = game->InGameJoystickCanvas->GetComponent<JoyStickManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->selectedJoyStick.get(), nullptr);
    const float stickX = manager->selectedJoyStick->restPosition().x;
    EXPECT_GT(std::abs(at.x - stickX), 640.0f) << "sprint at " << at.x << ", stick at " << stickX;

    g.Press(at, PointerPhase::Press);
    EXPECT_TRUE(game->dev_SpeedUp);
    g.Frames(3);
    EXPECT_TRUE(game->dev_SpeedUp);
    g.Press(at + vec2(-300.0f, 0.0f), PointerPhase::Release);  // let go after sliding off
    EXPECT_FALSE(game->dev_SpeedUp);
  }
}

TEST(ScreensTest, AClosedEarlyRewardedVideoPaysNothingAndAWatchedOnePays) {
  LocalAdSettings settings;
  settings.rewardedWatchSeconds = 2.0;
  settings.rewardedClosableAfterSeconds = 0.5;
  settings.waitForClose = true;
  for (bool watch : {false, true}) {
    SCOPED_TRACE(watch ? "watched" : "closed early");
    GameScene g(settings);
    GameManager* game = GameManager::instance.get();
    ASSERT_NE(game, nullptr);
    const int32_t coins = g.scene.prefs().GetInt(Keys::PlayerCoins.name, 0);
    game->RewardCoins();
    g.Frames(2);
    // The advert covers the screen; its close button comes only after a while.
    EXPECT_TRUE(g.Find("AdContent").activeInHierarchy());
    EXPECT_FALSE(g.Click("AdCloseButton"));
    g.Frames(watch ? 130 : 40);
    ASSERT_TRUE(g.Click("AdCloseButton"));
    g.Frames(2);
    EXPECT_FALSE(g.Find("AdContent").activeInHierarchy());
    EXPECT_EQ(g.scene.prefs().GetInt(Keys::PlayerCoins.name, 0), coins + (watch ? GameManager::kRewardCoins : 0));
  }
}

TEST(ScreensTest, TheResultScreenFocusesReplayAndAnAdvertTakesTheFocusWhileItShows) {
  LocalAdSettings settings;
  settings.interstitialSeconds = 0.5;
  settings.waitForClose = true;
  GameScene g(settings);
  GameManager* game = GameManager::instance.get();
  ASSERT_NE(game, nullptr);
  game->OnPlayButton();
  g.Frames(10);
  game->OnGameOver_Event();
  game->gameOverCanvas->SetActive(true);
  g.Frames(1);
  const Button* focus = g.ui.KeyboardFocus(g.scene);
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->gameObject().name(), "ReplayButton");
  // The interstitial 0.15 s later: nothing to press until its countdown ends, then its close button.
  g.Frames(15);
  EXPECT_EQ(g.ui.KeyboardFocus(g.scene), nullptr);
  g.Frames(40);
  focus = g.ui.KeyboardFocus(g.scene);
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->gameObject().name(), "AdCloseButton");
  EXPECT_TRUE(g.ui.ClickFocused(g.scene));
  g.Frames(2);
  focus = g.ui.KeyboardFocus(g.scene);
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->gameObject().name(), "ReplayButton");
}

// The rewarded video counts down 5, 4, 3, 2, 1, each once, and the close
// button that comes after two seconds never covers the count.
TEST(ScreensTest, TheRewardedCountdownRunsFiveToOneInSightOfThePlayer) {
  LocalAdSettings settings;
  settings.waitForClose = true;
  GameScene g(settings);
  GameManager::instance->RewardCoins();
  std::vector<std::string> seen;
  const Text& count = *g.Find("Seconds").GetComponent<Text>();
  for (int i = 0; i < 6 * 60; ++i) {
    g.Frames(1);
    if (!count.gameObject().activeInHierarchy() || count.text.empty()) continue;
    if (seen.empty() || seen.back() != count.text) seen.push_back(count.text);
    SceneObject& close = g.Find("AdCloseButton");
    if (close.activeInHierarchy()) {
      const ScreenRect a = ScreenRectOf(g.Find("Countdown"));
      const ScreenRect b = ScreenRectOf(close);
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << "covered at " << count.text;
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
}

// The tutorial's hints lie clear of the LEADERS board at its tallest and of
// the other things at the top of a match, on a desktop and on phones.
TEST(ScreensTest, TheTutorialHintsStayClearOfTheBoardAtEverySize) {
  GameScene g;
  GameManager* game = GameManager::instance.get();
  ASSERT_NE(game, nullptr);
  game->OnPlayButton();
  g.Frames(2);
  const ScoreboardLook* look = g.Find("scoreboardCanvas").GetComponent<ScoreboardLook>();
  ASSERT_NE(look, nullptr);
  ASSERT_NE(look->plate.get(), nullptr);
  // Every row shown: the tallest the board gets.
  look->plate->size.y = look->plateBase + static_cast<float>(look->rows.size()) * look->rowHeight;
  auto apart = [](const ScreenRect& a, const ScreenRect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
  };
  const char* hints[] = {"Tutorial1", "Tutorial2", "TutorialComplete"};
  const char* others[] = {"LengthPlate", "Speed", "inGameJoystickHomeButton", "SpeedBtn"};
  const vec2 sizes[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {2560, 1080}, {844, 390}, {667, 375}, {932, 430}};
  for (const vec2 size : sizes) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    Canvas::SetScreenSize(g.scene, size);
    const ScreenRect board = ScreenRectOf(look->plate->gameObject());
    for (const char* name : hints) {
      SCOPED_TRACE(name);
      const ScreenRect hint = ScreenRectOf(g.Find(name));
      EXPECT_TRUE(apart(hint, board));
      EXPECT_GE(hint.x, 0.0f);
      EXPECT_LE(hint.x + hint.width, size.x);
      for (const char* other : others) EXPECT_TRUE(apart(hint, ScreenRectOf(g.Find(other)))) << other;
    }
  }
}

// With no video to give, asking for one says so for a moment instead of nothing.
TEST(ScreensTest, AVideoAskedForWithNoFillIsAnsweredWithANotice) {
  LocalAdSettings settings = LocalAdSettings::Headless();
  settings.noFill = true;
  GameScene g(settings);
  SceneObject& notice = g.Find("NoVideoNotice");
  EXPECT_FALSE(notice.activeInHierarchy());
  GameManager::instance->GetDoubleCoins();
  g.Frames(2);
  EXPECT_TRUE(notice.activeInHierarchy());
  EXPECT_FALSE(g.Find("AdContent").activeInHierarchy()) << "the game goes on under it";
  g.Frames(3 * 60);
  EXPECT_FALSE(notice.activeInHierarchy());
}

}  // namespace
}  // namespace zk
