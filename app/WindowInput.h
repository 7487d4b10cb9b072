#pragma once
// The keyboard and a gamepad in the window: arrows, WASD and the left stick
// set the "Horizontal" and "Vertical" axes; in a match space, shift or the
// south button sprint and Escape (or east) is the in-game home button.
// Tab, Shift+Tab, the d-pad and, outside a match, the arrows move the focus
// among the buttons of the top screen; Enter, Start, and outside a match
// space or south press it. Until the menu marks a button, Enter there starts
// a match. Escape outside a match quits.
// The mouse and touches become pointer events in output pixels; typing goes
// to the focused input field, which then has the keyboard to itself.
#include <array>
#include <cstdint>

#include "engine/core/MathUtil.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace zk {

class Scene;
class UIEventSystem;

class WindowInput {
 public:
  WindowInput() = default;
  ~WindowInput();
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  void Handle(const SDL_Event& event, Scene& scene);
  // Writes the device's axes before the scene ticks.
  void Apply(Scene& scene);
  bool quitAsked() const { return quit_; }
  // The UI that typed text goes to (may be null).
  void SetUI(UIEventSystem* ui) { ui_ = ui; }
  // Output pixels per window unit, and the output size, for pointer positions.
  void SetOutput(float pixelsPerUnitX, float pixelsPerUnitY, float width, float height);

 private:
  enum Key { Left, Right, Up, Down, SprintA, SprintB, SprintPad, KeyCount };
  std::array<bool, KeyCount> held_{};
  float stickX_ = 0.0f, stickY_ = 0.0f;
  float lastX_ = 0.0f, lastY_ = 0.0f;  // the direction the keys and the stick gave last frame
  bool sprinting_ = false;
  bool quit_ = false;
  SDL_GameController* pad_ = nullptr;
  UIEventSystem* ui_ = nullptr;
  float pixelX_ = 1.0f, pixelY_ = 1.0f, outputW_ = 1280.0f, outputH_ = 720.0f;

  bool HandleTyping(const SDL_Event& event);
  void HandlePointer(const SDL_Event& event, Scene& scene);

  void Set(Key key, bool down, Scene& scene);
  void UpdateSprint(Scene& scene);
  void PressFocused(Scene& scene);
  void PressBack(Scene& scene);
  void MoveFocus(Scene& scene, int step);
  void MoveFocusToward(Scene& scene, vec2 direction);
};

}  // namespace zk
