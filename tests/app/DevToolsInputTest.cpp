// The window's ways to the developer tools: F1, five quick presses in the
// top-right corner, and Back with both shoulders on a gamepad.
#include "app/DevToolsInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/WindowInput.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIEventSystem.h"
#include "game/devtools/DevTools.h"

namespace zk {
namespace {

// Feeds hand-made SDL events to the input code and checks whether the developer tools open or
// close. Rig builds a small scene holding the tools and a WindowInput wired to a UI event system.
// The keyboard and mouse tests send events through WindowInput::Handle, while the gamepad test
// calls HandleDevToolsInput directly, backed by a virtual pad. Logging to stderr is off for as
// long as a Rig lives.
struct Rig {
  Rig() {
    Log::SetStderr(false);
    SceneObject* root = scene.CreateObject("DevTools", nullptr, false);
    tools = root->AddComponent<DevTools>();
    tools->toolsPanel = scene.CreateObject("Panel", root, false);
    // Activated only once toolsPanel is set, so the component never becomes active without its
    // panel.
    root->SetActive(true);
    input.SetUI(&ui);
  }
  ~Rig() { Log::SetStderr(true); }

  Scene scene{1};
  DevTools* tools = nullptr;
  // Declared before input, which is given its address; members are destroyed in reverse order, so
  // input goes first.
  UIEventSystem ui;
  WindowInput input;
};

SDL_Event Key(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
}

TEST(DevToolsInputTest, F1TogglesEvenWhileAFieldHasTheKeyboard) {
  Rig rig;
  rig.input.Handle(Key(SDL_SCANCODE_F1, true), rig.scene);
  rig.input.Handle(Key(SDL_SCANCODE_F1, false), rig.scene);
  EXPECT_TRUE(rig.tools->isOpen());
  // A field with focus takes every other key; F1 still reaches the tools.
  SceneObject* fieldObject = rig.scene.CreateObject("Field");
  auto* field = fieldObject->AddComponent<InputField>();
  field->SetFocused(true);
  SDL_Event repeat = Key(SDL_SCANCODE_F1, true);
  // Only the repeat flag sets this event apart from a fresh press, and it must not toggle the
  // tools shut.
  repeat.key.repeat = 1;
  rig.input.Handle(repeat, rig.scene);
  EXPECT_TRUE(rig.tools->isOpen()) << "a held key's repeats do nothing";
  rig.input.Handle(Key(SDL_SCANCODE_F1, true), rig.scene);
  EXPECT_FALSE(rig.tools->isOpen());
  // Escape closes the open tools rather than leaving the game.
  rig.input.Handle(Key(SDL_SCANCODE_F1, true), rig.scene);
  rig.input.Handle(Key(SDL_SCANCODE_ESCAPE, true), rig.scene);
  EXPECT_FALSE(rig.tools->isOpen());
  EXPECT_FALSE(rig.scene.quitAsked());
}

TEST(DevToolsInputTest, FiveQuickClicksInTheTopRightCornerToggle) {
  Rig rig;
  rig.input.SetOutput(2.0f, 2.0f, 1280.0f, 720.0f);  // a high-DPI window of 640×360 units
  for (Uint32 i = 0; i < 5; ++i) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // Positions are in window units, not output pixels: 635 of 640 across is 5 units from the
    // right edge. Read as pixels of 1280 it would be near the middle.
    e.button.x = 635;
    e.button.y = 4;
    // The presses carry their own times, 1000 to 1600 ms, so the test does not depend on how fast
    // it runs.
    e.button.timestamp = 1000 + 150 * i;
    rig.input.Handle(e, rig.scene);
  }
  EXPECT_TRUE(rig.tools->isOpen());
  EXPECT_EQ(rig.scene.input().pointerEvents().size(), 5u) << "the presses still go on to the game";
}

TEST(DevToolsInputTest, BackWithBothShouldersOnAGamepadToggles) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_GameController* pad = SDL_GameControllerOpen(device);
  ASSERT_NE(pad, nullptr) << SDL_GetError();
  SDL_Joystick* joystick = SDL_GameControllerGetJoystick(pad);
  Rig rig;
  auto press = [&](SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(joystick, b, 1);
    // Brings the controller's state up to date before the event is handled. No button is released,
    // so both shoulders are still down when Back arrives.
    SDL_GameControllerUpdate();
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = SDL_JoystickInstanceID(joystick);
    e.cbutton.button = static_cast<Uint8>(b);
    // Neither the scene nor the tools are passed in, so the Rig has to exist before the first
    // press.
    return HandleDevToolsInput(e, {});
  };
  EXPECT_FALSE(press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  EXPECT_FALSE(press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
  EXPECT_FALSE(rig.tools->isOpen()) << "the shoulders alone are for play";
  EXPECT_TRUE(press(SDL_CONTROLLER_BUTTON_BACK));
  EXPECT_TRUE(rig.tools->isOpen());
  // Undone in reverse order: the pad is closed before its device is detached, and the subsystem
  // goes last.
  SDL_GameControllerClose(pad);
  SDL_JoystickDetachVirtual(device);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace zk
