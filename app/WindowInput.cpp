#include "app/WindowInput.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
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

void WindowInput::PressPlay(Scene& scene) {
  (void)scene;
  GameManager* game = GameManager::instance.get();
  if (!game) return;
  // Until the screens have buttons: Enter replays on the result screen and plays from the menu.
  if (const SceneObject* result = game->gameOverCanvas.get(); result && result->activeInHierarchy()) {
    game->OnReplayButtonPressed();
  } else if (!game->IsPlayerActive()) {
    game->OnPlayButton();
  }
}

void WindowInput::Handle(const SDL_Event& event, Scene& scene) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A: Set(Left, down, scene); break;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D: Set(Right, down, scene); break;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W: Set(Up, down, scene); break;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S: Set(Down, down, scene); break;
        case SDL_SCANCODE_SPACE: Set(SprintA, down, scene); break;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: Set(SprintB, down, scene); break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
          if (down && !event.key.repeat) PressPlay(scene);
          break;
        case SDL_SCANCODE_ESCAPE:
          if (down) quit_ = true;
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
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) Set(SprintPad, down, scene);
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START && down) PressPlay(scene);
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
  scene.input().SetAxis("Horizontal", x);
  scene.input().SetAxis("Vertical", y);
}

}  // namespace zk
