#include "app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "scene/art/IconArt.h"

namespace zk {
namespace {

constexpr const char* kTitle = "Zembrak";
// The window's class (X11) and app id (Wayland): the desktop entry's name and
// StartupWMClass, so the task bar shows that entry's name and icon.
constexpr const char* kAppId = ZEMBRAK_APP_ID;
constexpr int kIconPixels = 128;
constexpr const char* kNeedDisplay = "a display is needed to play in a window";
constexpr const char* kTryHeadless = "; run with --headless to play without one";

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to an empty string counts as not set.
  return value && *value;
}

// The task bar's and the window switcher's picture, drawn by the art code.
void SetIcon(SDL_Window* window) {
  const Image icon = art::Icon(kIconPixels);
  // A packed ABGR8888 word is the art's 0xAABBGGRR on either byte order.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.pixels.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) {
    Log::Warning("Window: no icon ({})", SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
}

// Clamping comes first so that the cast stays within 0 to 255; 0.5 gives 127.5, which rounds to
// 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::unique_ptr<Window> Window::Open(std::string& error) {
  // Without a chosen video driver SDL would probe the console and fail with a
  // less helpful message; a chosen one (offscreen, say) is left to SDL.
  if (!EnvSet("SDL_VIDEODRIVER") && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
    error = std::string(kNeedDisplay) + " (no DISPLAY or WAYLAND_DISPLAY found)" + kTryHeadless;
    return nullptr;
  }
  // SDL reads these when video starts; a value the player set is kept.
  setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, kTitle);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0 && SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string(kNeedDisplay) + " (SDL: " + SDL_GetError() + ")" + kTryHeadless;
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = std::string("could not open the window (SDL: ") + SDL_GetError() + ")" + kTryHeadless;
    SDL_Quit();
    return nullptr;
  }
  SetIcon(window);
  // The accelerated renderer where there is one, else software; sprites are sampled smoothly.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Presenting in step with the display where the driver can; the frame pacer
  // checks that it really waits.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = std::string("could not make a renderer (SDL: ") + SDL_GetError() + ")" + kTryHeadless;
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  SDL_RendererInfo info{};
  const bool vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  Log::Info("Window: renderer {}{}", info.name ? info.name : "?", vsync ? " with vsync" : ", no vsync");
  return std::unique_ptr<Window>(new Window(window, renderer, vsync));
}

Window::~Window() {
  // The renderer belongs to the window, so it goes first.
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool Window::PumpEvents(const std::function<void(const SDL_Event&)>& handle) {
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Quitting is only noted: the queue is still drained, and `handle` gets the quit event and
    // those after it.
    if (event.type == SDL_QUIT) open = false;
    if (handle) handle(event);
  }
  return open;
}

bool Window::SetFullscreen(bool on) {
  if (on == fullscreen()) return true;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("Window: cannot switch to {} ({})", on ? "fullscreen" : "a window", SDL_GetError());
    return false;
  }
  return true;
}

// SDL's desktop flag includes the plain fullscreen bit, so either kind of fullscreen counts here.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

int Window::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void Window::OutputSize(int& width, int& height) const {
  // Falls back to window units; the result can still be 0, which the callers have to check.
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) {
    SDL_GetWindowSize(window_, &width, &height);
  }
}

void Window::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void Window::Clear(const std::array<float, 3>& rgb) {
  SDL_SetRenderDrawColor(renderer_, Channel(rgb[0]), Channel(rgb[1]), Channel(rgb[2]), SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
}

void Window::Present() { SDL_RenderPresent(renderer_); }

}  // namespace zk
