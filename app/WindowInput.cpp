#include "app/WindowInput.h"

#include "app/DevToolsInput.h"

#include <SDL.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIEventSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/MatchPause.h"
#include "game/flow/PrefKeys.h"

namespace zk {
namespace {

// The window acts on the game by the operations' names, as its buttons do, so
// that a recording of the run sees each act; a scene without them (a bare
// test scene) is acted on directly.
template <typename Direct>
void CallGame(Scene& scene, std::string_view name, std::optional<std::string_view> argument, Direct direct) {
  if (scene.operations().Has(name)) {
    scene.operations().Call(name, argument);
  } else {
    direct();
  }
}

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
  const bool want = held_[SprintA] || held_[SprintB] || held_[SprintPad] || held_[SprintMouse];
  if (want == sprinting_) return;
  sprinting_ = want;
  // The sprint button's press and release.
  CallGame(scene, "GameManager.SnakeSpeedManager", want ? "true" : "false", [want] {
    if (GameManager* game = GameManager::instance.get()) game->SnakeSpeedManager(want);
  });
}

namespace {

bool InMatch() {
  const GameManager* game = GameManager::instance.get();
  if (!game || !game->IsPlayerActive()) return false;
  // A duel's result screen keeps the player in the match until it is left; its buttons take the keys.
  const SceneObject* duelResult = game->gameOverDuelCanvas.get();
  return !(duelResult && duelResult->activeInHierarchy());
}

bool Paused() {
  const MatchPause* pause = MatchPause::instance.get();
  return pause && pause->paused();
}

// The keys steer and sprint only while a match runs; paused, they walk the overlay.
bool InPlay() { return InMatch() && !Paused(); }

void TogglePause(Scene& scene) {
  CallGame(scene, "MatchPause.Toggle", std::nullopt, [] {
    if (MatchPause* pause = MatchPause::instance.get()) pause->Toggle();
  });
}

}  // namespace

void WindowInput::PressFocused(Scene& scene) {
  if (ui_) ui_->ClickFocused(scene);
}

void WindowInput::PressBack(Scene& scene) {
  // The top screen's way back: a dialog closes, a match is left once its MENU
  // shows, the menu asks before quitting. A screen without one (the terms
  // window, a loading screen) stays.
  if (ui_) ui_->ClickCancel(scene);
}

void WindowInput::MoveFocus(Scene& scene, int step) {
  if (ui_) ui_->MoveFocus(scene, step);
}

void WindowInput::MoveFocusToward(Scene& scene, vec2 direction) {
  if (ui_) ui_->MoveFocusToward(scene, direction);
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
  // Escape, the window's keys and the ways out of the field (Tab, Up, Down)
  // still work; every other key belongs to the field.
  if (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_F11 || key == SDL_SCANCODE_TAB || key == SDL_SCANCODE_UP ||
      key == SDL_SCANCODE_DOWN) {
    return false;
  }
  if ((key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) != 0) {
    return false;
  }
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
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      mouse_ = {static_cast<float>(event.motion.x) * pixelX_, static_cast<float>(event.motion.y) * pixelY_};
      mouseSeen_ = true;
      if ((event.motion.state & SDL_BUTTON_LMASK) == 0) return;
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
      // Outside play the arrows walk the buttons too (steering then has nothing to steer).
      if (down && !InPlay()) {
        const SDL_Scancode k = event.key.keysym.scancode;
        if (k == SDL_SCANCODE_UP) MoveFocusToward(scene, {0.0f, -1.0f});
        if (k == SDL_SCANCODE_DOWN) MoveFocusToward(scene, {0.0f, 1.0f});
        if (k == SDL_SCANCODE_LEFT) MoveFocusToward(scene, {-1.0f, 0.0f});
        if (k == SDL_SCANCODE_RIGHT) MoveFocusToward(scene, {1.0f, 0.0f});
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
          if (!down || InPlay() || held_[SprintA]) {
            Set(SprintA, down, scene);
          } else if (!event.key.repeat) {
            PressFocused(scene);
          }
          break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
          if (!down || event.key.repeat) break;
          if ((event.key.keysym.mod & KMOD_ALT) != 0) {
            fullscreenAsked_ = true;
          } else {
            PressFocused(scene);
          }
          break;
        case SDL_SCANCODE_F11:
          if (down && !event.key.repeat) fullscreenAsked_ = true;
          break;
        case SDL_SCANCODE_P:
          if (down && !event.key.repeat && InMatch()) TogglePause(scene);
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
        if (!down || InPlay() || held_[SprintPad]) {
          Set(SprintPad, down, scene);
        } else {
          PressFocused(scene);
        }
      }
      // Start pauses a match (it has no other use there) and presses a button elsewhere.
      if (button == SDL_CONTROLLER_BUTTON_START && down) {
        if (InMatch()) {
          TogglePause(scene);
        } else {
          PressFocused(scene);
        }
      }
      if (button == SDL_CONTROLLER_BUTTON_B && down) PressBack(scene);
      if (down && button == SDL_CONTROLLER_BUTTON_DPAD_UP) MoveFocusToward(scene, {0.0f, -1.0f});
      if (down && button == SDL_CONTROLLER_BUTTON_DPAD_DOWN) MoveFocusToward(scene, {0.0f, 1.0f});
      if (down && button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) MoveFocusToward(scene, {-1.0f, 0.0f});
      if (down && button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) MoveFocusToward(scene, {1.0f, 0.0f});
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
          event.window.event == SDL_WINDOWEVENT_HIDDEN) {
        LoseFocus(scene);
      }
      break;
    default: break;
  }
}

void WindowInput::TakeMousePresses(Scene& scene) {
  if (!mouseSteering_) return;
  InputAxes& input = scene.input();
  keep_.clear();
  for (const PointerEvent& e : input.pointerEvents()) {
    if (e.pointerId != 0) {
      keep_.push_back(e);
    } else if (e.phase == PointerPhase::Press) {
      Set(SprintMouse, true, scene);
    } else if (e.phase == PointerPhase::Release) {
      Set(SprintMouse, false, scene);
    }
  }
  if (keep_.size() == input.pointerEvents().size()) return;
  input.ClearPointerEvents();
  for (const PointerEvent& e : keep_) input.PushPointer(e);
}

void WindowInput::LoseFocus(Scene& scene) {
  // Keys held now never see their release here: the snake must not keep turning or sprinting.
  held_.fill(false);
  UpdateSprint(scene);
  CallGame(scene, "MatchPause.Pause", std::nullopt, [] {
    if (MatchPause* pause = MatchPause::instance.get()) pause->Pause();
  });
}

void WindowInput::Apply(Scene& scene) {
  float x = (held_[Right] ? 1.0f : 0.0f) - (held_[Left] ? 1.0f : 0.0f);
  float y = (held_[Up] ? 1.0f : 0.0f) - (held_[Down] ? 1.0f : 0.0f);
  if (std::hypot(stickX_, stickY_) > kStickDeadZone) {
    x = std::clamp(stickX_, -1.0f, 1.0f);
    y = std::clamp(stickY_, -1.0f, 1.0f);
  }
  // The device's own axes: at rest (0) they leave the on-screen controls' direction in force.
  const bool letGo = (lastX_ != 0.0f || lastY_ != 0.0f) && x == 0.0f && y == 0.0f;
  lastX_ = x;
  lastY_ = y;
  // Steering with the keys or the stick, then letting go, is the first tutorial hint's task too.
  if (letGo && InMatch()) {
    GameManager* game = GameManager::instance.get();
    if (game && game->Tutorial1 && game->Tutorial1->activeSelf()) CallGame(scene, "GameManager.Tutorial1Complete", std::nullopt, [game] { game->Tutorial1Complete(); });
  }
  mouseSteering_ = InPlay() && Read(scene.prefs(), Keys::PREFS_MOUSE_STEERING) != 0;
  if (!mouseSteering_ && held_[SprintMouse]) Set(SprintMouse, false, scene);
  // Keys or the stick in use win over the pointer.
  if (mouseSteering_ && x == 0.0f && y == 0.0f && mouseSeen_ && head_) {
    const vec2 d = mouse_ - *head_;
    const float length = glm::length(d);
    if (length > kMouseDeadZone) mouseAim_ = {d.x / length, -d.y / length};  // the screen's y grows downwards
    x = mouseAim_.x;
    y = mouseAim_.y;
  } else {
    mouseAim_ = vec2{0.0f};
  }
  scene.input().SetAxis("Horizontal", x);
  scene.input().SetAxis("Vertical", y);
}

}  // namespace zk
