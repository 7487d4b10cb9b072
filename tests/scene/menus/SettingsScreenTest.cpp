// The settings screen as the shipped scene data builds it: its buttons reach
// the settings, the music holder's source, the next match's controls, the
// review dialog and the way home.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "game/controls/ArrowController.h"
#include "game/controls/JoyStickManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/menus/AudioScript.h"
#include "game/menus/SettingsManager.h"
#include "game/menus/SliderAnimation.h"
#include "scene/Operations.h"
#include "scene/SceneBuilder.h"
#include "tests/scene/ThroughLoading.h"

namespace zk {
namespace {

// Starts the whole game from the shipped scene data for each test and waits in SetUp until the
// main menu is active. Tests then act in two ways: Click presses a named button through the UI,
// and Call runs a named operation directly. Nothing moves on its own, so a test has to tick the
// scene before it looks at anything that takes a frame or more. Results are read from the
// singletons the running scene provides and from its preferences.
constexpr double kFrame = 1.0 / 60.0;

class SettingsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    config_ = ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()));
    // Both preferences go in before the scenes start, so startup code that reads them finds a
    // player who has finished the first run.
    Write(scene_.prefs(), Keys::Tutorial, 1);
    Write(scene_.prefs(), Keys::GDPR_Window, 1);  // a returning player: no terms window
    RegisterScenes(scene_, config_);
    StartScenes(scene_);
    ASSERT_TRUE(test::TickThroughLoading(scene_));
    game_ = GameManager::instance.get();
    ASSERT_NE(game_, nullptr);
    // Past the factory's loading screen: the menu is up.
    for (int frames = 0; frames < 1200 && !game_->mainMenuCanvas->activeSelf(); ++frames) scene_.Tick(kFrame);
    // The wait stops after 1200 frames, 20 seconds of scene time, so a menu that never appears
    // fails here instead of hanging. A fatal failure in SetUp also keeps the test body from
    // running.
    ASSERT_TRUE(game_->mainMenuCanvas->activeSelf());
  }
  void TearDown() override { Log::SetStderr(true); }

  void Run(double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) scene_.Tick(kFrame);
  }
  // A player's click on the named object, as the script driver makes it.
  void Click(const char* name) {
    // Inactive objects are searched too, so null means that no object has this name, not that it
    // is hidden.
    SceneObject* o = UIEventSystem::FindIncludingInactive(scene_, name);
    ASSERT_NE(o, nullptr) << name;
    std::string why;
    ASSERT_TRUE(ui_.Click(scene_, *o, why)) << name << ": " << why;
    // One frame lets work that waits for the next tick happen before the caller checks the result.
    scene_.Tick(kFrame);
  }
  // An empty string means success; any other text is the error and appears in the failure message.
  // Unlike Click, this does not tick, so callers do that themselves.
  void Call(const char* operation) { ASSERT_EQ(scene_.operations().Call(operation), "") << operation; }

  // Kept after SetUp because the tray test compares positions with the loaded values, not with
  // fixed numbers.
  SceneConfig config_;
  Scene scene_{3};
  UIEventSystem ui_;
  GameManager* game_ = nullptr;
};

TEST_F(SettingsScreenTest, TheScreensMusicIsTheHoldersAndTheSliderIsHeardAtOnce) {
  AudioScript* holder = AudioScript::instance.get();
  ASSERT_NE(holder, nullptr) << "made with the first scene and kept";
  AudioSource* music = holder->bgMusic.get();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->volume(), 1.0f) << "fresh install";

  Call("SettingsScreen.Open");
  scene_.Tick(kFrame);
  SettingsManager* settings = SettingsManager::instance.get();
  ASSERT_NE(settings, nullptr);
  // Compares addresses: the screen must control the very source that is already playing.
  EXPECT_EQ(settings->bgMusic.get(), music);
  EXPECT_FALSE(game_->mainMenuCanvas->activeSelf());
  // No tick follows before the volume is read, so the change has to reach the source within
  // SetValue itself.
  settings->soundVolumeSlider->SetValue(0.3f);
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
  Click("MusicOffButton");
  EXPECT_EQ(music->volume(), 0.0f);
  EXPECT_EQ(Read(scene_.prefs(), Keys::PREFS_SOUND_TOGGLE), 0);
}

TEST_F(SettingsScreenTest, ControlChoicesReachTheNextMatchsControls) {
  Call("SettingsScreen.Open");
  scene_.Tick(kFrame);
  Click("ControlsTab");
  Click("FreeJoystickButton");
  Click("LeftHandButton");
  Click("SettingsCloseButton");
  EXPECT_FALSE(game_->settingsCanvas->activeSelf());
  EXPECT_TRUE(game_->mainMenuCanvas->activeSelf()) << "back home";

  Call("GameManager.OnPlayButton");
  Run(0.5);
  JoyStickManager* controls = game_->InGameJoystickCanvas->GetComponent<JoyStickManager>();
  ASSERT_NE(controls, nullptr);
  // The left-hand layout shows the right-hand side's control.
  EXPECT_TRUE(controls->rightArrowController->gameObject().activeSelf());
  EXPECT_FALSE(controls->leftArrowController->gameObject().activeSelf());
  EXPECT_FALSE(controls->leftJoyStick->gameObject().activeSelf());
}

TEST_F(SettingsScreenTest, TheMoreTabsRateButtonOpensTheReviewDialog) {
  Call("SettingsScreen.Open");
  scene_.Tick(kFrame);
  Click("MoreTab");
  // Checked first, so that the dialog seen below can only come from the click.
  ASSERT_FALSE(game_->DB1->activeSelf());
  Click("ReviewButton");
  EXPECT_TRUE(game_->DB1->activeSelf());
}

TEST_F(SettingsScreenTest, TheMenusGearSlidesItsTrayOpen) {
  SliderAnimation* tray = SliderAnimation::instance.get();
  ASSERT_NE(tray, nullptr);
  ASSERT_TRUE(tray->gameObject().activeInHierarchy()) << "shown with the menu";
  UIRect* panel = tray->contentPanel.get();
  EXPECT_EQ(panel->offset.y, config_.settings.gearLowerPosition);
  // The menu's own canvas comes with the menu's look: called here, not clicked.
  Call("SliderAnimation.GearButtonClicked");
  // The slide must finish within 1.1 seconds. The comparison that follows is exact, so the panel
  // has to land on the configured value, not merely near it.
  Run(1.1);
  EXPECT_EQ(panel->offset.y, config_.settings.gearUpperPosition);
  Call("SettingsScreen.Open");
  EXPECT_TRUE(game_->settingsCanvas->activeSelf());
  EXPECT_FALSE(game_->mainMenuCanvas->activeSelf());
}

TEST_F(SettingsScreenTest, EveryButtonOfTheScreenAndTheTrayBindsAKnownOperation) {
  std::vector<Button*> buttons;
  game_->settingsCanvas->GetComponentsInChildren(buttons, true);
  const size_t onScreen = buttons.size();
  EXPECT_GE(onScreen, 11u);
  UIEventSystem::FindIncludingInactive(scene_, "GearTray")->GetComponentsInChildren(buttons, true);
  // The second search adds to the same vector, so 11 buttons on the screen would make 14 here.
  EXPECT_EQ(buttons.size(), onScreen + 3);
  for (Button* button : buttons) {
    SCOPED_TRACE(button->gameObject().name());
    // Fatal, because the next check indexes the first operation.
    ASSERT_EQ(button->onClick.operations().size(), 1u);
    EXPECT_TRUE(BoundOperationArgument(button->onClick.operations()[0].operation).has_value())
        << button->onClick.operations()[0].operation;
  }
}

}  // namespace
}  // namespace zk
