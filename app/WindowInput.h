#pragma once
// The keyboard and a gamepad in the window: arrows, WASD and the left stick
// set the "Horizontal" and "Vertical" axes; in a match space, shift or the
// south button sprint, and P or Start pause it. Escape (or east) presses the
// top screen's way back: the in-game home button, a dialog's close, the
// menu's quit question. Tab, Shift+Tab, the d-pad and, outside play, the
// arrows move the focus among the buttons of the top screen; Enter, Start
// (outside a match), and outside play space or south press it. F11 and
// Alt+Enter ask for the other window mode. The window losing the focus
// pauses a match. With mouse steering chosen in the settings, the head turns
// towards the pointer in a match and the left button sprints there.
// The mouse and touches become pointer events in output pixels; typing goes
// to the focused input field, which then has the keyboard to itself.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/input/InputAxes.h"
#include <utility>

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
  // Where the player's head is on the screen this frame (top-left origin,
  // output pixels); none outside a match. Mouse steering aims from there.
  void SetPlayerOnScreen(std::optional<vec2> head) { head_ = head; }
  // After the UI took its presses: with mouse steering, the mouse's other
  // presses sprint instead of reaching the on-screen controls.
  void TakeMousePresses(Scene& scene);
  // F11 or Alt+Enter since the last call.
  bool TakeFullscreenToggle() { return std::exchange(fullscreenAsked_, false); }
  // The UI that typed text goes to (may be null).
  void SetUI(UIEventSystem* ui) { ui_ = ui; }
  // Output pixels per window unit, and the output size, for pointer positions.
  void SetOutput(float pixelsPerUnitX, float pixelsPerUnitY, float width, float height);

 private:
  // Closer than this (output pixels) the pointer gives no direction.
  static constexpr float kMouseDeadZone = 8.0f;

  enum Key { Left, Right, Up, Down, SprintA, SprintB, SprintPad, SprintMouse, KeyCount };
  std::array<bool, KeyCount> held_{};
  float stickX_ = 0.0f, stickY_ = 0.0f;
  float lastX_ = 0.0f, lastY_ = 0.0f;  // the direction the keys and the stick gave last frame
  bool sprinting_ = false;
  bool fullscreenAsked_ = false;
  bool mouseSteering_ = false;  // chosen and in play, as of the last Apply
  bool mouseSeen_ = false;
  vec2 mouse_{0.0f};
  vec2 mouseAim_{0.0f};  // the last direction to the pointer: kept while it rests on the head
  std::optional<vec2> head_;
  std::vector<PointerEvent> keep_;
  SDL_GameController* pad_ = nullptr;
  UIEventSystem* ui_ = nullptr;
  float pixelX_ = 1.0f, pixelY_ = 1.0f, outputW_ = 1280.0f, outputH_ = 720.0f;

  bool HandleTyping(const SDL_Event& event);
  void HandlePointer(const SDL_Event& event, Scene& scene);

  void Set(Key key, bool down, Scene& scene);
  void UpdateSprint(Scene& scene);
  void PressFocused(Scene& scene);
  void PressBack(Scene& scene);
  void LoseFocus(Scene& scene);
  void MoveFocus(Scene& scene, int step);
  void MoveFocusToward(Scene& scene, vec2 direction);
};

}  // namespace zk
