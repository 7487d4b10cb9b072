#include "app/WindowInput.h"

#include "app/DevToolsInput.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIEventSystem.h"
#include "game/flow/GameManager.h"

namespace zk {
namespace {

constexpr float kStickDeadZone = 0.2f;
constexpr float kStickRange = 32767.0f;

}  // namespace

WindowInput::~WindowInput() {
  if (pad_) SDL_GameControllerClose(pad_);
}

void WindowInput::Set(Key key, bool down, Scene& scene) {
  held_[static_cast<size_t>(key)] = down;
  UpdateSprint(scene);
}

void WindowInput::UpdateSprint(Scene& scene) {
  (void)scene;
  const bool want = held_[SprintA] || held_[SprintB] || held_[SprintPad];
  if (want == sprinting_) return;
  sprinting_ = want;
  // The sprint button's press and release.
  if (GameManager* game = GameManager::instance.get()) game->SnakeSpeedManager(want);
}

namespace {

bool InMatch() {
  const GameManager* game = GameManager::instance.get();
  return game && game->IsPlayerActive();
}

}  // namespace

void WindowInput::PressFocused(Scene& scene) {
  if (ui_) ui_->ClickFocused(scene);
}

void WindowInput::PressBack(Scene& scene) {
  // In a match: the in-game home button, once it shows. Elsewhere: quit.
  GameManager* game = GameManager::instance.get();
  if (!game || !game->IsPlayerActive()) {
    quit_ = true;
    return;
  }
  SceneObject* home = game->inGameJoystickHomeButton.get();
  if (!home || !ui_) return;
  std::string why;
  ui_->Click(scene, *home, why);
}

void WindowInput::MoveFocus(Scene& scene, int step) {
  if (ui_) ui_->MoveFocus(scene, step);
}

void WindowInput::SetOutput(float pixelsPerUnitX, float pixelsPerUnitY, float width, float height) {
  pixelX_ = std::isfinite(pixelsPerUnitX) && pixelsPerUnitX > 0.0f ? pixelsPerUnitX : 1.0f;
  pixelY_ = std::isfinite(pixelsPerUnitY) && pixelsPerUnitY > 0.0f ? pixelsPerUnitY : 1.0f;
  outputW_ = width;
  outputH_ = height;
}

bool WindowInput::HandleTyping(const SDL_Event& event) {
  if (!ui_ || !ui_->focused()) return false;
  if (event.type == SDL_TEXTINPUT) return ui_->TypeText(event.text.text);
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
  const SDL_Scancode key = event.key.keysym.scancode;
  // Escape still quits; every other key belongs to the field while it has focus.
  if (key == SDL_SCANCODE_ESCAPE) return false;
  if (event.type == SDL_KEYDOWN) {
    if (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) ui_->PressKey(UIEventSystem::Key::Enter);
    if (key == SDL_SCANCODE_BACKSPACE) ui_->PressKey(UIEventSystem::Key::Backspace);
  }
  return true;
}

void WindowInput::HandlePointer(const SDL_Event& event, Scene& scene) {
  InputAxes& input = scene.input();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches come as finger events too: SDL's copies of them as mouse events are skipped.
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return;
      input.PushPointer({event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Press : PointerPhase::Release,
                         {static_cast<float>(event.button.x) * pixelX_, static_cast<float>(event.button.y) * pixelY_},
                         0});
      return;
    case SDL_MOUSEMOTION:
      if ((event.motion.state & SDL_BUTTON_LMASK) == 0 || event.motion.which == SDL_TOUCH_MOUSEID) return;
      input.PushPointer({PointerPhase::Drag,
                         {static_cast<float>(event.motion.x) * pixelX_, static_cast<float>(event.motion.y) * pixelY_},
                         0});
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const PointerPhase phase = event.type == SDL_FINGERDOWN   ? PointerPhase::Press
                                 : event.type == SDL_FINGERUP ? PointerPhase::Release
                                                              : PointerPhase::Drag;
      // Fingers after the mouse's 0; positions come normalised to the window.
      const int id = 1 + static_cast<int>(static_cast<uint64_t>(event.tfinger.fingerId) % 1000u);
      input.PushPointer({phase, {event.tfinger.x * outputW_, event.tfinger.y * outputH_}, id});
      return;
    }
    default: return;
  }
}

void WindowInput::Handle(const SDL_Event& event, Scene& scene) {
  // The developer tools' key and chord come first, even while a field has the keyboard.
  if (HandleDevToolsInput(event, {pixelX_, pixelY_, outputW_, outputH_})) return;
  if (HandleTyping(event)) return;
  HandlePointer(event, scene);
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      // Outside a match the arrows walk the buttons too (steering then has nothing to steer).
      if (down && !InMatch()) {
        const SDL_Scancode k = event.key.keysym.scancode;
        if (k == SDL_SCANCODE_UP || k == SDL_SCANCODE_LEFT) MoveFocus(scene, -1);
        if (k == SDL_SCANCODE_DOWN || k == SDL_SCANCODE_RIGHT) MoveFocus(scene, +1);
      }
      switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A: Set(Left, down, scene); break;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D: Set(Right, down, scene); break;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W: Set(Up, down, scene); break;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S: Set(Down, down, scene); break;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: Set(SprintB, down, scene); break;
        case SDL_SCANCODE_SPACE:
          // Sprints in a match; elsewhere it presses the focused button.
          if (!down || InMatch() || held_[SprintA]) {
            Set(SprintA, down, scene);
          } else if (!event.key.repeat) {
            PressFocused(scene);
          }
          break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
          if (down && !event.key.repeat) PressFocused(scene);
          break;
        case SDL_SCANCODE_TAB:
          if (down) MoveFocus(scene, (event.key.keysym.mod & KMOD_SHIFT) != 0 ? -1 : +1);
          break;
        case SDL_SCANCODE_ESCAPE:
          if (down && !event.key.repeat) PressBack(scene);
          break;
        default: break;
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (!pad_) {
        pad_ = SDL_GameControllerOpen(event.cdevice.which);
        if (pad_) Log::Info("Gamepad: {}", SDL_GameControllerName(pad_));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == event.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        stickX_ = stickY_ = 0.0f;
        Set(SprintPad, false, scene);
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const float v = static_cast<float>(event.caxis.value) / kStickRange;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = v;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -v;  // the pad's y grows downwards
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      const auto button = event.cbutton.button;
      if (button == SDL_CONTROLLER_BUTTON_A) {
        if (!down || InMatch() || held_[SprintPad]) {
          Set(SprintPad, down, scene);
        } else {
          PressFocused(scene);
        }
      }
      if (button == SDL_CONTROLLER_BUTTON_START && down) PressFocused(scene);
      if (button == SDL_CONTROLLER_BUTTON_B && down && InMatch()) PressBack(scene);
      if (down && (button == SDL_CONTROLLER_BUTTON_DPAD_UP || button == SDL_CONTROLLER_BUTTON_DPAD_LEFT)) {
        MoveFocus(scene, -1);
      }
      if (down && (button == SDL_CONTROLLER_BUTTON_DPAD_DOWN || button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) {
        MoveFocus(scene, +1);
      }
      break;
    }
    default: break;
  }
}

void WindowInput::Apply(Scene& scene) {
  float x = (held_[Right] ? 1.0f : 0.0f) - (held_[Left] ? 1.0f : 0.0f);
  float y = (held_[Up] ? 1.0f : 0.0f) - (held_[Down] ? 1.0f : 0.0f);
  if (std::hypot(stickX_, stickY_) > kStickDeadZone) {
    x = std::clamp(stickX_, -1.0f, 1.0f);
    y = std::clamp(stickY_, -1.0f, 1.0f);
  }
  // Only changes are written, so keys at rest never overwrite a drag on the
  // on-screen controls; the last one to change steers.
  if (x == lastX_ && y == lastY_) return;
  lastX_ = x;
  lastY_ = y;
  scene.input().SetAxis("Horizontal", x);
  scene.input().SetAxis("Vertical", y);
}

}  // namespace zk
