// Fullscreen in a browser page: the stored choice comes back at the player's
// first gesture, F11 and the menu's switch ask the page, and the setting
// follows what the page really shows, refusals included. Where the game
// cannot quit, the menu offers the switch in place of QUIT, and REPLAYS
// lets replays go out and come in as the player's files.
#include <gtest/gtest.h>

#include <vector>

#include "app/PageFullscreen.h"
#include "engine/core/Log.h"
#include "engine/data/SceneData.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "game/flow/PrefKeys.h"
#include "game/replay/ReplaysScreen.h"
#include "scene/SceneBuilder.h"
#include "tests/scene/ThroughLoading.h"

namespace zk {
namespace {

// A page that does what it is asked only when it is told to, as a browser answers later.
struct FakePage {
  bool full = false;
  std::vector<bool> asked;
  PageFullscreen switcher{{[this] { return full; }, [this](bool on) { asked.push_back(on); }}};
};

class PageFullscreenTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetStderr(false); }
  void TearDown() override { Log::SetStderr(true); }
  int Stored() const { return Read(store_, Keys::PREFS_FULLSCREEN); }
  PreferenceStore store_;
  FakePage page_;
};

TEST_F(PageFullscreenTest, TheStoredChoiceComesBackAtTheFirstGestureOnly) {
  Write(store_, Keys::PREFS_FULLSCREEN, 1);
  page_.switcher.Start(store_);
  page_.switcher.Frame(store_, false, false);
  EXPECT_TRUE(page_.asked.empty()) << "a page may not go fullscreen before the player does something";
  EXPECT_EQ(Stored(), 1) << "the choice stands while it waits";
  page_.switcher.Frame(store_, true, false);
  ASSERT_EQ(page_.asked, std::vector<bool>{true});
  page_.full = true;
  page_.switcher.Frame(store_, true, false);
  EXPECT_EQ(page_.asked.size(), 1u) << "asked once";
  EXPECT_EQ(Stored(), 1);
}

TEST_F(PageFullscreenTest, KeysAndTheSwitchToggleAndTheSettingFollowsThePage) {
  page_.switcher.Start(store_);
  page_.switcher.Frame(store_, true, true);  // F11
  ASSERT_EQ(page_.asked, std::vector<bool>{true});
  EXPECT_EQ(Stored(), 0) << "nothing is stored before the page changes";
  page_.full = true;
  page_.switcher.Frame(store_, false, false);
  EXPECT_EQ(Stored(), 1);
  page_.switcher.Toggle();  // the menu's switch
  page_.switcher.Frame(store_, false, false);
  EXPECT_EQ(page_.asked.back(), false);
  page_.full = false;
  page_.switcher.Frame(store_, false, false);
  EXPECT_EQ(Stored(), 0);
  // The browser's own way out (Escape) counts as much.
  page_.full = true;
  page_.switcher.Frame(store_, false, false);
  page_.full = false;
  page_.switcher.Frame(store_, false, false);
  EXPECT_EQ(Stored(), 0);
}

TEST_F(PageFullscreenTest, ARefusalLeavesTheSettingAsThePageIs) {
  Write(store_, Keys::PREFS_FULLSCREEN, 1);
  page_.switcher.Start(store_);
  page_.switcher.Frame(store_, true, false);
  ASSERT_EQ(page_.asked, std::vector<bool>{true});
  page_.switcher.Refused(store_, "no user gesture");
  EXPECT_EQ(Stored(), 0) << "the page stayed in a window";
  page_.switcher.Frame(store_, true, false);
  EXPECT_EQ(page_.asked.size(), 1u) << "not asked again at every tap";
}

// Lays the scene out on a desktop and on a phone and fails on every overlap the audit finds.
void ExpectNothingOverAnything(Scene& scene, const char* what) {
  for (const float ratio : {1.0f, 3.0f}) {
    Canvas::SetScreenSize(scene, ratio > 1.0f ? vec2{2532.0f, 1170.0f} : vec2{1280.0f, 720.0f});
    DisplayMetrics display;
    display.pixelRatio = ratio;
    Canvas::SetDisplay(scene, display);
    scene.Tick(1.0 / 60.0);
    for (const LayoutAudit::Issue& i : AuditLayout(scene).issues) {
      ADD_FAILURE() << what << " " << ratio << "x: " << i.kind << " " << i.name << " " << i.other;
    }
  }
}

// The menu where the game cannot quit: no QUIT and no question, the switch instead.
TEST_F(PageFullscreenTest, WithoutAWayToQuitTheMenuOffersFullscreenInstead) {
  for (const bool page : {false, true}) {
    SCOPED_TRACE(page ? "a page" : "a window");
    Scene scene(1);
    FakePage fake;
    if (page) {
      scene.platform().canQuit = false;
      scene.platform().canExchangeReplayFiles = true;
      scene.platform().fullscreen = &fake.switcher;
    }
    ASSERT_TRUE(test::StartToTheMenu(scene, ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()))));
    for (const char* gone : {"MenuQuitButton", "QuitDialog", "QuitButton"}) {
      EXPECT_EQ(UIEventSystem::FindIncludingInactive(scene, gone) != nullptr, !page) << gone;
    }
    // The page records matches too; only it saves and opens replay files (a window has --replay).
    for (const char* both : {"ReplaysButton", "WatchButton"}) {
      EXPECT_NE(UIEventSystem::FindIncludingInactive(scene, both), nullptr) << both;
    }
    for (const char* own : {"ReplaysOpenFile", "ReplaySave"}) {
      EXPECT_EQ(UIEventSystem::FindIncludingInactive(scene, own) != nullptr, page) << own;
    }
    // Whichever stands there, nothing on the menu lies over it, on a desktop or a phone.
    ExpectNothingOverAnything(scene, "the menu");
    // The list, full and with a refusal said, its rows' extra SAVE included: nothing lies over anything.
    ReplaysScreen* list = ReplaysScreen::instance.get();
    ASSERT_NE(list, nullptr);
    list->Open();
    for (size_t r = 0; r < list->rows.size(); ++r) {
      list->rows[r]->SetActive(true);
      list->lines[r]->text = page ? "28 Dec 23:59 arena 59:59 len 123456 99 kills #10"
                                  : "28 Dec 23:59  arena  59:59  length 123456  99 kills  best #10";
    }
    list->Say("zembrak-20270102-133142.zkr does not play: it was recorded with other scene data");
    ExpectNothingOverAnything(scene, "REPLAYS");
    list->Close();
    SceneObject* full = UIEventSystem::FindIncludingInactive(scene, "MenuFullscreenButton");
    ASSERT_EQ(full != nullptr, page);
    if (!page) continue;
    UIEventSystem ui;
    std::string why;
    ASSERT_TRUE(ui.Click(scene, *full, why)) << why;
    fake.switcher.Frame(scene.prefs(), true, false);
    EXPECT_EQ(fake.asked, std::vector<bool>{true});
  }
}

}  // namespace
}  // namespace zk
