// The game's screens on a phone held sideways (844×390 CSS pixels at 3×) and
// on a desktop, read through the layout audit: every tap target a finger wide,
// nothing over anything else, and the banner under the dialogs it comes with.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/SceneData.h"
#include "engine/platform/LocalAdService.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/replay/ReplaysScreen.h"
#include "scene/SceneBuilder.h"
#include "tests/scene/ThroughLoading.h"

namespace zk {
namespace {

struct Size {
  const char* name;
  vec2 pixels;
  float ratio;
};
const Size kPhone{"phone 844x390 at 3x", {2532.0f, 1170.0f}, 3.0f};
const Size kWidePhone{"phone 932x430 at 3x", {2796.0f, 1290.0f}, 3.0f};
const Size kDesktop{"desktop 1280x720", {1280.0f, 720.0f}, 1.0f};

void Resize(Scene& scene, const Size& size) {
  Canvas::SetScreenSize(scene, size.pixels);
  DisplayMetrics display;
  display.pixelRatio = size.ratio;
  Canvas::SetDisplay(scene, display);
  scene.Tick(1.0 / 60.0);
}

std::string Issues(const LayoutAudit& a) {
  std::ostringstream out;
  for (const LayoutAudit::Issue& i : a.issues) out << i.kind << " " << i.name << " " << i.other << "; ";
  return out.str();
}

float SmallestTargetCss(const LayoutAudit& a) {
  float least = 1e9f;
  for (const LayoutAudit::Item& t : a.targets) least = std::min({least, t.rect.width, t.rect.height});
  return least / a.pixelRatio;
}

class PhoneLayoutTest : public ::testing::Test {
 protected:
  LocalAdService ads{LocalAdSettings::Headless()};  // before the scene, which calls it to the end
  Scene scene{1};
  void SetUp() override {
    Log::SetStderr(false);
    scene.platform().ads = &ads;
    scene.AddFrameListener([this](double dt) { ads.Tick(dt); });
    ASSERT_TRUE(test::StartToTheMenu(scene, ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()))));
    // Past the advert that opens the game.
    for (int i = 0; i < 450; ++i) scene.Tick(1.0 / 60.0);
    Log::SetStderr(true);
  }
};

TEST_F(PhoneLayoutTest, TheMenuOnAPhoneHasFingerSizeTargetsAndNothingOverAnythingElse) {
  for (const Size& size : {kPhone, kWidePhone}) {
    SCOPED_TRACE(size.name);
    Resize(scene, size);
    const LayoutAudit a = AuditLayout(scene);
    EXPECT_TRUE(a.compact);
    EXPECT_GT(a.targets.size(), 15u) << "the menu's buttons were found";
    EXPECT_GE(SmallestTargetCss(a), Canvas::kMinTouchCss - 0.5f);
    EXPECT_TRUE(a.issues.empty()) << Issues(a);
  }
}

TEST_F(PhoneLayoutTest, TheReplaysListFullOnAPhoneAndADesktop) {
  ReplaysScreen* list = ReplaysScreen::instance.get();
  ASSERT_NE(list, nullptr);
  list->Open();
  // A full page, each row's words as long as they come.
  for (size_t r = 0; r < list->rows.size(); ++r) {
    list->rows[r]->SetActive(true);
    list->lines[r]->text = "28 Dec 23:59  arena  59:59  length 123456  99 kills  best #10";
  }
  list->pageText->text = "4 of 4";
  for (const Size& size : {kPhone, kWidePhone, kDesktop}) {
    SCOPED_TRACE(size.name);
    Resize(scene, size);
    const LayoutAudit a = AuditLayout(scene);
    EXPECT_GE(a.targets.size(), 3u + 3u * list->rows.size()) << "the list's buttons were found";
    if (a.compact) {
      EXPECT_GE(SmallestTargetCss(a), Canvas::kMinTouchCss - 0.5f);
    }
    EXPECT_TRUE(a.issues.empty()) << Issues(a);
  }
}

TEST_F(PhoneLayoutTest, TheBannerNeverCoversTheSettingsWindow) {
  // The settings window opened while the banner is up.
  ads.ShowBanner();
  GameManager* game = GameManager::instance.get();
  ASSERT_TRUE(game && game->settingsCanvas);
  game->settingsCanvas->SetActive(true);
  scene.Tick(1.0 / 60.0);
  ASSERT_NE(UIEventSystem::FindIncludingInactive(scene, "Banner"), nullptr);
  ASSERT_TRUE(UIEventSystem::FindIncludingInactive(scene, "Banner")->activeInHierarchy());
  for (const Size& size : {kDesktop, kPhone}) {
    SCOPED_TRACE(size.name);
    Resize(scene, size);
    const LayoutAudit a = AuditLayout(scene);
    for (const LayoutAudit::Issue& i : a.issues) EXPECT_NE(i.kind, "covered") << i.name << " under " << i.other;
    // A press on the left of the SOUNDS tab, where the banner stood, reaches it.
    SceneObject* tab = UIEventSystem::FindIncludingInactive(scene, "SoundsTab");
    ASSERT_NE(tab, nullptr);
    const ScreenRect r = ScreenRectOf(*tab);
    UIEventSystem ui;
    SceneObject* hit = ui.HitTest(scene, {r.x + r.width * 0.1f, r.center().y});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == tab || hit->IsChildOf(*tab)) << "hit " << hit->name();
  }
}

}  // namespace
}  // namespace zk
