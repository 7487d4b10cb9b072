#pragma once
// The keyboard and a gamepad in the window: arrows, WASD and the left stick
// set the "Horizontal" and "Vertical" axes; space, shift or the south button
// sprint; Enter stands in for the play and replay buttons; Escape quits.
#include <array>
#include <cstdint>

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace zk {

class Scene;

class WindowInput {
 public:
  WindowInput() = default;
  ~WindowInput();
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  void Handle(const SDL_Event& event, Scene& scene);
  // Writes the axes once a frame, before the scene ticks.
  void Apply(Scene& scene);
  bool quitAsked() const { return quit_; }

 private:
  enum Key { Left, Right, Up, Down, SprintA, SprintB, SprintPad, KeyCount };
  std::array<bool, KeyCount> held_{};
  float stickX_ = 0.0f, stickY_ = 0.0f;
  bool sprinting_ = false;
  bool quit_ = false;
  SDL_GameController* pad_ = nullptr;

  void Set(Key key, bool down, Scene& scene);
  void UpdateSprint(Scene& scene);
  static void PressPlay(Scene& scene);
};

}  // namespace zk
