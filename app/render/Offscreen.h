#pragma once
// Drawing without a display: the world renderer on SDL's software renderer,
// into an RGBA surface the size of the camera's screen, saved as PNG.
#include <filesystem>
#include <functional>
#include <string>

#include "app/render/UIRenderer.h"
#include "app/render/WorldRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace zk {

class Offscreen {
 public:
  Offscreen() = default;
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  // Draws the current frame; false with `error` set when there is nothing to draw into.
  bool Draw(Scene& scene, const WorldRenderer::Style& style, std::string& error);
  // Draws the current frame and writes it to `file` (folders made as needed).
  bool Save(Scene& scene, const WorldRenderer::Style& style, const std::filesystem::path& file, std::string& error);
  // Drawn over each frame after the UI (a replay's timeline), at the picture's size.
  std::function<void(SDL_Renderer* renderer, int width, int height)> overlay;

  // The last drawing, RGBA32 rows from the top; null before the first.
  const SDL_Surface* surface() const { return surface_; }
  const WorldRenderer& world() const { return world_; }
  UIRenderer& ui() { return ui_; }
  double lastMilliseconds() const { return lastMs_; }
  double lastWorldMilliseconds() const { return lastWorldMs_; }  // of that, the world

 private:
  bool Prepare(int width, int height, std::string& error);

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  WorldRenderer world_;
  UIRenderer ui_;
  double lastMs_ = 0.0;
  double lastWorldMs_ = 0.0;
};

}  // namespace zk
