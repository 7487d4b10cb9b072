#pragma once
// The game's window and its SDL renderer. The only place besides the window
// loop that knows about SDL.
#include <array>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace zk {

class Window {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  // Opens the window, or says in `error` why there is none (no display above all).
  static std::unique_ptr<Window> Open(std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles the pending events; false once the player has closed the window.
  bool PumpEvents();
  void Clear(const std::array<float, 3>& rgb);
  void Present();

 private:
  Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

  SDL_Window* window_;
  SDL_Renderer* renderer_;
};

}  // namespace zk
