#pragma once
// The game's window and its SDL renderer. The only place besides the window
// loop that knows about SDL.
#include <array>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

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

  // Hands every pending event to `handle`; false once the player has closed the window.
  bool PumpEvents(const std::function<void(const SDL_Event&)>& handle = {});
  // Desktop fullscreen or a window; false (and logged) when SDL refuses.
  bool SetFullscreen(bool on);
  bool fullscreen() const;
  // Whether presenting waits for the display (vsync), and the display's refresh rate (0: unknown).
  bool vsync() const { return vsync_; }
  int refreshRate() const;
  void Clear(const std::array<float, 3>& rgb);
  void Present();
  SDL_Renderer* renderer() const { return renderer_; }
  // The drawable size in pixels (larger than the window's size on a high-DPI screen).
  void OutputSize(int& width, int& height) const;
  // The window's size in its own units, the ones mouse positions come in.
  void WindowSize(int& width, int& height) const;

 private:
  Window(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
      : window_(window), renderer_(renderer), vsync_(vsync) {}

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool vsync_;
};

}  // namespace zk
