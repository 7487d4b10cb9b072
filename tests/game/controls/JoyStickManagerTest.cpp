/*
 * Checks which in-game controls appear when the control canvas is activated with given stored
 * settings. The mode picks joystick (non-zero) or arrow area (0), and the hand picks the left
 * control (0) or the right one (non-zero). ControlsRig builds the screen hidden, a test writes the
 * preferences and then activates the canvas, and the visible objects tell which layout was chosen.
 * The order matters, because the settings are read at activation and not when they are written.
 */
#include "game/controls/JoyStickManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/controls/ArrowController.h"
#include "game/controls/FixedJoystick.h"
#include "game/flow/PrefKeys.h"

namespace zk {
namespace {

constexpr size_t kStickChildren = 5;

// The in-game control screen with its four controls, everything hidden and
// every joystick child hidden, as the layout selection finds them.
struct ControlsRig {
  // The canvas stays inactive here so that a test can still store preferences or destroy parts
  // before the first activation makes the choice.
  ControlsRig() {
    Log::SetStderr(false);
    canvas = scene.CreateObject("InGameJoystickCanvas", nullptr, false);
    manager = canvas->AddComponent<JoyStickManager>();
    manager->leftJoyStick = Stick("LeftJoystick");
    manager->rightJoyStick = Stick("RightJoystick");
    manager->leftArrowController = Arrow("LeftArrowArea");
    manager->rightArrowController = Arrow("RightArrowArea");
    manager->arrowImage = scene.CreateObject("arrowImage", canvas, false);
  }
  ~ControlsRig() { Log::SetStderr(true); }

  // The parts are added in index order, which is the order in which Children() spells them out.
  // They start hidden, so a '1' there means that the activation showed the part.
  FixedJoystick* Stick(const char* name) {
    SceneObject* object = scene.CreateObject(name, canvas, false);
    for (size_t i = 0; i < kStickChildren; ++i) scene.CreateObject("part" + std::to_string(i), object, false);
    auto* stick = object->AddComponent<FixedJoystick>();
    // All three start true, so the test can see that being selected clears them.
    stick->hideOnRelease = stick->moveBase = stick->snapToFinger = true;
    return stick;
  }
  ArrowController* Arrow(const char* name) {
    return scene.CreateObject(name, canvas, false)->AddComponent<ArrowController>();
  }
  // "01101": which children of a joystick are shown.
  static std::string Children(const OnScreenJoystick* stick) {
    std::string shown;
    // Expects five living parts, since GetChild's result is used unchecked; do not call it once a
    // part has been destroyed. activeSelf is the part's own switch, so a part can count as shown
    // under a hidden joystick.
    for (size_t i = 0; i < kStickChildren; ++i) shown += stick->gameObject().GetChild(i)->activeSelf() ? '1' : '0';
    return shown;
  }

  Scene scene{1};
  SceneObject* canvas = nullptr;
  JoyStickManager* manager = nullptr;
};

// The five flags and the two strings are the whole expected screen, so a row also fails when a
// control shows that should be hidden.
struct LayoutCase {
  const char* what;
  std::optional<int> mode, hand;  // nullopt: never stored
  bool leftStick, rightStick, leftArrow, rightArrow, image;
  const char* leftChildren;
  const char* rightChildren;
};

// For example, mode 1 with hand 0 shows the left stick with parts 2 to 4 ("00111"), while mode 1
// with hand 1 shows the right stick with all five. Mode 7 with hand -3 gives that same right-hand
// layout, because only zero or non-zero counts. The missing-value row must match mode 1 with hand
// 0.
TEST(JoyStickManagerTest, ActivationShowsOneOfTheFourLayouts) {
  const LayoutCase cases[] = {
      {"fresh install: fixed, right hand", std::nullopt, std::nullopt, true, false, false, false, false, "00111", "00000"},
      {"fixed, right hand", 1, 0, true, false, false, false, false, "00111", "00000"},
      {"fixed, left hand", 1, 1, false, true, false, false, false, "00000", "11111"},
      {"free, right hand", 0, 0, false, false, true, false, true, "00000", "00000"},
      {"free, left hand", 0, 1, false, false, false, true, true, "00000", "00000"},
      {"odd stored values count as non-zero", 7, -3, false, true, false, false, false, "00000", "11111"},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    ControlsRig rig;
    if (c.mode) Write(rig.scene.prefs(), Keys::PREFS_JOYSTICK_CONTROL_MODE, *c.mode);
    if (c.hand) Write(rig.scene.prefs(), Keys::PREFS_JOYSTICK_CONTROL_HAND, *c.hand);
    rig.canvas->SetActive(true);
    JoyStickManager& m = *rig.manager;
    EXPECT_EQ(m.leftJoyStick->gameObject().activeSelf(), c.leftStick);
    EXPECT_EQ(m.rightJoyStick->gameObject().activeSelf(), c.rightStick);
    EXPECT_EQ(m.leftArrowController->gameObject().activeSelf(), c.leftArrow);
    EXPECT_EQ(m.rightArrowController->gameObject().activeSelf(), c.rightArrow);
    EXPECT_EQ(m.arrowImage->activeSelf(), c.image);
    EXPECT_EQ(ControlsRig::Children(m.leftJoyStick.get()), c.leftChildren);
    EXPECT_EQ(ControlsRig::Children(m.rightJoyStick.get()), c.rightChildren);
    // The arrow layouts skip this block: they select no joystick whose flags could be checked.
    if (c.leftStick || c.rightStick) {
      const OnScreenJoystick* selected = m.selectedJoyStick.get();
      ASSERT_NE(selected, nullptr);
      EXPECT_EQ(selected, c.leftStick ? m.leftJoyStick.get() : m.rightJoyStick.get());
      EXPECT_FALSE(selected->hideOnRelease);
      EXPECT_FALSE(selected->moveBase);
      EXPECT_FALSE(selected->snapToFinger);
    }
  }
}

// The settings take effect at the next activation, not before.
TEST(JoyStickManagerTest, ASettingsChangeShowsAtTheNextActivation) {
  ControlsRig rig;
  rig.canvas->SetActive(true);
  Write(rig.scene.prefs(), Keys::PREFS_JOYSTICK_CONTROL_MODE, 0);
  EXPECT_TRUE(rig.manager->leftJoyStick->gameObject().activeSelf());
  // Off and on again makes the manager read the settings anew. The hand was never stored, so mode
  // 0 now swaps the left stick for the left arrow area.
  rig.canvas->SetActive(false);
  rig.canvas->SetActive(true);
  EXPECT_FALSE(rig.manager->leftJoyStick->gameObject().activeSelf());
  EXPECT_TRUE(rig.manager->leftArrowController->gameObject().activeSelf());
}

// A joystick with too few children, or a control missing from the scene, is skipped.
TEST(JoyStickManagerTest, MissingPiecesAreSkipped) {
  ControlsRig rig;
  rig.scene.Destroy(rig.manager->leftJoyStick->gameObject().GetChild(4));
  rig.scene.Destroy(&rig.manager->rightArrowController->gameObject());
  // Lets the destruction take effect before the canvas comes on, so that the activation meets a
  // stick of four parts and an empty reference.
  rig.scene.Tick(1.0 / 60);
  rig.canvas->SetActive(true);
  EXPECT_TRUE(rig.manager->leftJoyStick->gameObject().GetChild(3)->activeSelf());
  EXPECT_EQ(rig.manager->rightArrowController.get(), nullptr);
}

}  // namespace
}  // namespace zk
