/*
 * Checks how an on-screen stick turns pointer positions into the scene's Horizontal and Vertical
 * axes. Each test builds a StickRig, drives the stick by direct calls or by events pushed to the
 * input and read on Scene::Tick, then reads the axes back. Screen y runs down while a positive
 * Vertical means up, so upward drags have negative offsets. Letting go, by release or by hiding
 * the object, has to bring the axes back to zero.
 */
#include "engine/input/OnScreenJoystick.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace zk {
namespace {

// Rest centre at (200, 500) on the default 1280 x 720 screen; 100 px of travel.
struct StickRig {
  StickRig() {
    object = scene.CreateObject("Joystick");
    stick = object->AddComponent<OnScreenJoystick>();
    stick->anchor = {0.0f, 1.0f};
    stick->offset = {200.0f, -220.0f};
    stick->baseRadius = 150.0f;
    stick->handleRange = 100.0f;
    // The callback holds this rig's address, so a rig must not be copied or moved once built.
    stick->onPointerUp = [this] { ++releases; };
  }
  vec2 At(float dx, float dy) const { return stick->restPosition() + vec2(dx, dy); }
  float H() { return scene.input().GetAxis("Horizontal"); }
  float V() { return scene.input().GetAxis("Vertical"); }

  Scene scene{1};
  SceneObject* object = nullptr;
  OnScreenJoystick* stick = nullptr;
  int releases = 0;
};

struct StickCase {
  const char* what;
  vec2 press, drag;  // offsets from the rest centre, y down
  float deadZone;
  bool snapToFinger;
  float h, v;
};

TEST(OnScreenJoystickTest, OffsetOverRangeClampedPerAxisAndZeroOnRelease) {
  // Travel is divided by the 100 px range: a drag of (50, -50) reads 0.5 and 0.5. In the dead-zone
  // row (10, 10) is about 14 px, or 0.14, below 0.2. In the snapping row the base moves to (60,
  // 60), so (60, 10) lies 50 px above it.
  const StickCase cases[] = {
      {"half right, half up", {0, 0}, {50, -50}, 0.0f, false, 0.5f, 0.5f},
      {"beyond the range stays on the rim", {0, 0}, {-300, 0}, 0.0f, false, -1.0f, 0.0f},
      {"a press off centre already steers", {30, 40}, {30, 40}, 0.0f, false, 0.3f, -0.4f},
      {"inside the dead zone reads nothing", {0, 0}, {10, 10}, 0.2f, false, 0.0f, 0.0f},
      {"a snapping base measures from the press", {60, 60}, {60, 10}, 0.0f, true, 0.0f, 0.5f},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(c.what);
    StickRig rig;
    rig.stick->deadZone = c.deadZone;
    rig.stick->snapToFinger = c.snapToFinger;
    rig.stick->OnPointerDown(rig.At(c.press.x, c.press.y));
    rig.stick->OnDrag(rig.At(c.drag.x, c.drag.y));
    EXPECT_NEAR(rig.H(), c.h, 1e-5f);
    EXPECT_NEAR(rig.V(), c.v, 1e-5f);
    EXPECT_LE(glm::length(rig.stick->handlePosition() - rig.stick->basePosition()), 100.0f + 1e-3f);
    rig.stick->OnPointerUp(rig.At(c.drag.x, c.drag.y));
    EXPECT_EQ(rig.H(), 0.0f);
    EXPECT_EQ(rig.V(), 0.0f);
    EXPECT_EQ(rig.releases, 1);
  }
}

// Pointer events reach it only inside its base, and only from the finger that pressed it.
TEST(OnScreenJoystickTest, FollowsTheFingerThatPressedInsideItsBase) {
  StickRig rig;
  InputAxes& input = rig.scene.input();
  // 400 px from the centre is well past the 150 px base radius.
  input.PushPointer({PointerPhase::Press, rig.At(400, 0), 1});  // outside the base
  input.PushPointer({PointerPhase::Press, rig.At(0, 0), 2});
  input.PushPointer({PointerPhase::Drag, rig.At(100, 0), 2});
  input.PushPointer({PointerPhase::Drag, rig.At(0, 100), 1});  // the other finger
  rig.scene.Tick(1.0 / 60);
  // Emptying the queue leaves only the events pushed after this for the next tick.
  input.ClearPointerEvents();
  EXPECT_TRUE(rig.stick->pressed());
  EXPECT_FLOAT_EQ(rig.H(), 1.0f);
  EXPECT_FLOAT_EQ(rig.V(), 0.0f);

  input.PushPointer({PointerPhase::Release, rig.At(0, 100), 1});
  rig.scene.Tick(1.0 / 60);
  input.ClearPointerEvents();
  EXPECT_EQ(rig.releases, 0);
  input.PushPointer({PointerPhase::Release, rig.At(100, 0), 2});
  rig.scene.Tick(1.0 / 60);
  EXPECT_EQ(rig.releases, 1);
  EXPECT_FLOAT_EQ(rig.H(), 0.0f);
}

// Hiding the screen under a held finger must not leave the snake steering.
TEST(OnScreenJoystickTest, HiddenWhilePressedLetsGoOfTheAxes) {
  StickRig rig;
  rig.stick->OnPointerDown(rig.At(0, -100));
  ASSERT_FLOAT_EQ(rig.V(), 1.0f);
  rig.object->SetActive(false);
  EXPECT_FALSE(rig.stick->pressed());
  EXPECT_FLOAT_EQ(rig.V(), 0.0f);
}

}  // namespace
}  // namespace zk
