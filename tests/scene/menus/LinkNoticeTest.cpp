// A link the desktop cannot open comes back to the player as a notice with
// its address, which closes with OK, Escape's way back, or by itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/SceneData.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/LocalLinkOpener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "game/flow/PrefKeys.h"
#include "game/menus/MainMenuGUI.h"
#include "scene/SceneBuilder.h"
#include "scene/menus/LinkNotice.h"
#include "scene/menus/MenuConfig.h"
#include "tests/scene/ThroughLoading.h"

namespace zk {
namespace {

// Starts the shipped scenes for a returning player, makes the menu ask for a link or a share, and
// reads the notice that answers. Each test builds a NoticeWorld with an opener that works or one
// whose start always fails, which runs past loading to the menu. The test then triggers a button
// by operation name or by a click and ticks frames before it looks at the notice. The opener goes
// into the scene's platform before the scenes are registered.
struct NoticeWorld {
  explicit NoticeWorld(bool opensLinks) {
    Log::SetStderr(false);
    if (opensLinks) {
      links = std::make_unique<LocalLinkOpener>();
    } else {
      // A desktop without an opener: nothing starts.
      links = std::make_unique<LocalLinkOpener>([](const std::vector<std::string>&) { return pid_t{-1}; },
                                                [](pid_t) { return LocalLinkOpener::ChildState::Succeeded; });
    }
    scene.platform().links = links.get();
    RegisterScenes(scene, ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath())));
    // Both marks are written before the scenes start, so neither the terms window nor the tutorial
    // stands in the way of the menu.
    scene.prefs().SetInt(Keys::GDPR_Window.name, 1);
    scene.prefs().SetInt(Keys::Tutorial.name, 1);
    StartScenes(scene);
    EXPECT_TRUE(test::TickThroughLoading(scene));
    Frames(450);  // the factory's copies, then the menu
  }
  ~NoticeWorld() { Log::SetStderr(true); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1.0 / 60.0);
  }
  // Finds hidden objects too, which NoticeShown needs: it dereferences the result while the notice
  // is closed.
  SceneObject* Object(const char* name) { return UIEventSystem::FindIncludingInactive(scene, name); }
  bool NoticeShown() { return Object("LinkNotice")->activeInHierarchy(); }

  // Declared before the scene, so destroyed after it: the platform holds only a raw pointer to the
  // opener.
  std::unique_ptr<LocalLinkOpener> links;
  Scene scene{2};
};

TEST(LinkNoticeTest, ALinkThatCannotBeOpenedShowsItsAddress) {
  NoticeWorld world(false);
  ASSERT_EQ(world.scene.operations().Call("MainMenuGUI.OnRateButtonClick"), "");
  world.Frames(1);
  ASSERT_TRUE(world.NoticeShown());
  const std::string link = MainMenuGUI::instance->androidNewAppLink;
  ASSERT_FALSE(link.empty());
  EXPECT_EQ(world.Object("Address")->GetComponent<Text>()->text, LinkNotice::Shown(link));

  // Escape's way back is its OK.
  UIEventSystem ui;
  EXPECT_TRUE(ui.ClickCancel(world.scene));
  EXPECT_FALSE(world.NoticeShown());

  // Again: it closes by itself after its seconds of real time.
  world.scene.operations().Call("MainMenuGUI.OnClickNewGame");
  world.Frames(1);
  EXPECT_TRUE(world.NoticeShown());
  // One frame has run already, so this check falls 9 frames short of the closing time, and the 20
  // frames after it end 11 past it.
  world.Frames(static_cast<int>(LinkNotice::kShownSeconds * 60) - 10);
  EXPECT_TRUE(world.NoticeShown());
  world.Frames(20);
  EXPECT_FALSE(world.NoticeShown());
}

TEST(LinkNoticeTest, AnOpenedLinkShowsNothingAndLongAddressesAreCut) {
  NoticeWorld world(true);
  world.scene.operations().Call("MainMenuGUI.OnRateButtonClick");
  world.Frames(2);
  EXPECT_FALSE(world.NoticeShown());
  // 220 characters: 20 of address and 200 of filler. The cut text has exactly the allowed length
  // with its three dots counted in.
  const std::string longLink = "https://example.org/" + std::string(200, 'a');
  const std::string shown = LinkNotice::Shown(longLink);
  EXPECT_EQ(shown.size(), LinkNotice::kShownLength);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  EXPECT_EQ(LinkNotice::Shown("https://example.org/x"), "https://example.org/x");
}

// SHARE shows the game's address, and puts it on the clipboard where there is one.
TEST(LinkNoticeTest, ShareShowsTheAddressAndCopiesItWhereThereIsAClipboard) {
  struct Recorder final : Clipboard {
    std::vector<std::string> texts;
    bool SetText(std::string_view text) override {
      // Keeps a copy, since the view need not outlive the call.
      texts.emplace_back(text);
      return true;
    }
  };
  const std::string link = ReadMenuConfig(SceneData::LoadFile(DefaultSceneDataPath())).shareLink;
  ASSERT_FALSE(link.empty());
  for (const bool withClipboard : {false, true}) {
    SCOPED_TRACE(withClipboard ? "a clipboard" : "none");
    // The opener works here, so a notice can only be SHARE's own and not that of a failed link.
    NoticeWorld world(true);
    Recorder clipboard;
    if (withClipboard) world.scene.platform().clipboard = &clipboard;
    std::string why;
    UIEventSystem ui;
    ASSERT_TRUE(ui.Click(world.scene, *world.Object("ShareButton"), why)) << why;
    world.Frames(1);
    ASSERT_TRUE(world.NoticeShown());
    EXPECT_EQ(world.Object("Address")->GetComponent<Text>()->text, LinkNotice::Shown(link));
    EXPECT_EQ(world.Object("LinkNoticeTitle")->GetComponent<Text>()->text,
              withClipboard ? LinkNotice::kSharedHeading : LinkNotice::kShareHeading);
    // The clipboard gets the whole link once, even where the notice would show it cut.
    EXPECT_EQ(clipboard.texts, withClipboard ? std::vector<std::string>{link} : std::vector<std::string>{});
    EXPECT_TRUE(ui.ClickCancel(world.scene)) << "OK closes it";
    EXPECT_FALSE(world.NoticeShown());
  }
}

}  // namespace
}  // namespace zk
