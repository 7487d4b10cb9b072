/*
 * Slides a tray panel between its lower and upper positions and checks where it rests and how many
 * frames it takes. The rig activates the tray, which shuts it, and then GearButtonClicked() flips
 * isOpen at once while the panel follows over the coming ticks.
 */
#include "game/menus/SliderAnimation.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/UIRect.h"

namespace zk {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct TrayRig {
  TrayRig() {
    group = scene.CreateObject("tray", nullptr, false);
    panel = scene.CreateObject("panel", group)->AddComponent<UIRect>();
    // A height of -500 is neither resting place, so the first activation visibly moves the panel,
    // and the 24 shows that x is kept.
    panel->offset = {24.0f, -500.0f};
    slide = group->AddComponent<SliderAnimation>();
    slide->contentPanel = panel;
    slide->lowerPosition = 200.0f;
    slide->upperPosition = -120.0f;
    group->SetActive(true);
  }
  // Exact comparison is intended: a slide must end on its target. One that never does stops at 600
  // frames and fails the limit of 61.
  int FramesUntil(float y) {
    int frames = 0;
    while (panel->offset.y != y && frames < 600) {
      scene.Tick(kFrame);
      ++frames;
    }
    return frames;
  }

  Scene scene{1};
  SceneObject* group = nullptr;
  UIRect* panel = nullptr;
  SliderAnimation* slide = nullptr;
};

TEST(SliderAnimationTest, EachActivationShutsThePanelAndTheGearSlidesItBothWays) {
  TrayRig rig;
  EXPECT_FALSE(rig.slide->isOpen);
  EXPECT_EQ(rig.panel->offset, vec2(24.0f, 200.0f));

  rig.slide->GearButtonClicked();
  EXPECT_TRUE(rig.slide->isOpen);
  const int opening = rig.FramesUntil(-120.0f);
  // One second of real time at most, landing exactly; the horizontal place kept.
  EXPECT_LE(opening, 61);
  EXPECT_GT(opening, 1);
  EXPECT_EQ(rig.panel->offset, vec2(24.0f, -120.0f));

  rig.slide->GearButtonClicked();
  EXPECT_FALSE(rig.slide->isOpen);
  EXPECT_LE(rig.FramesUntil(200.0f), 61);

  // Deactivated before any tick, so a slide that survived would move the panel in the later one.
  rig.slide->GearButtonClicked();
  rig.group->SetActive(false);
  rig.group->SetActive(true);
  EXPECT_FALSE(rig.slide->isOpen);
  EXPECT_EQ(rig.panel->offset.y, 200.0f);
  rig.scene.Tick(kFrame);
  EXPECT_EQ(rig.panel->offset.y, 200.0f) << "the slide stopped with the deactivation";
}

TEST(SliderAnimationTest, SlidesOnTheRealClockEvenWithGameTimeStopped) {
  TrayRig rig;
  rig.scene.time().timeScale = 0.0f;
  rig.slide->GearButtonClicked();
  EXPECT_LE(rig.FramesUntil(-120.0f), 61);
}

TEST(SliderAnimationTest, APressDuringASlideRunsBothAndTheLaterTargetWins) {
  TrayRig rig;
  rig.slide->GearButtonClicked();
  // Ten frames are about a sixth of a second, so the first slide is still running.
  for (int i = 0; i < 10; ++i) rig.scene.Tick(kFrame);
  rig.slide->GearButtonClicked();  // back down while still rising
  EXPECT_FALSE(rig.slide->isOpen);
  // Two seconds outlast both slides, so this is the final resting place.
  for (int i = 0; i < 120; ++i) rig.scene.Tick(kFrame);
  EXPECT_EQ(rig.panel->offset.y, 200.0f);
}

}  // namespace
}  // namespace zk
