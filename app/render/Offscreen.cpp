/*
 * Draws a scene into a surface in memory with SDL's software renderer and can save the result as a
 * PNG. Save calls Draw, which has Prepare provide a surface of the right size and then paints the
 * world, the UI and the optional overlay, each over the last. Surface and renderer are kept
 * between calls and replaced when the size changes, so a pointer from surface() must not be held
 * across drawings. Failures return false with the reason in `error`.
 */
#include "app/render/Offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "app/render/PngFile.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/render/Camera.h"

namespace zk {
namespace {

constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;

// Not finite or below 1 gives the fallback; the rest is rounded and clamped, so 719.6 gives 720, 5
// gives 16 and 20000 gives 8192.
int Side(float v, int fallback) {
  if (!std::isfinite(v) || v < 1.0f) return fallback;
  return std::clamp(static_cast<int>(std::lround(v)), kMinSide, kMaxSide);
}

}  // namespace

// The renderer draws into the surface, so it is destroyed first.
Offscreen::~Offscreen() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool Offscreen::Prepare(int width, int height, std::string& error) {
  if (surface_ && surface_->w == width && surface_->h == height) return true;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error = std::string("cannot draw offscreen (SDL: ") + SDL_GetError() + ")";
    if (surface_) SDL_FreeSurface(surface_);
    // Both pointers are null after a failure, so a kept surface implies a renderer and the early
    // return above can rely on it.
    surface_ = nullptr;
    return false;
  }
  return true;
}

bool Offscreen::Draw(Scene& scene, const WorldRenderer::Style& style, std::string& error) {
  // The picture is the camera's screen; a tampered or missing size falls back to the default.
  const Camera* camera = world_.FindCamera(scene);
  const int width = camera ? Side(camera->screenSize.x, kDefaultWidth) : kDefaultWidth;
  const int height = camera ? Side(camera->screenSize.y, kDefaultHeight) : kDefaultHeight;
  if (!Prepare(width, height, error)) return false;
  const auto start = std::chrono::steady_clock::now();
  // Behind a full-screen cover only the clear colour: the world would be drawn for nothing.
  if (ui_.CoversScreen(scene)) {
    world_.Clear(renderer_, style);
  } else {
    world_.Draw(scene, renderer_, style);
  }
  lastWorldMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  ui_.Draw(scene, renderer_, width, height);
  if (overlay) overlay(renderer_, width, height);
  // SDL may queue drawing until the present, so this comes before the time is taken and before the
  // pixels are read.
  SDL_RenderPresent(renderer_);
  lastMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return true;
}

bool Offscreen::Save(Scene& scene, const WorldRenderer::Style& style, const std::filesystem::path& file,
                     std::string& error) {
  std::error_code ec;
  // Tested before drawing, so a missing folder does not cost a frame.
  if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec)) {
    error = "cannot write the screenshot " + file.string() + ": the folder " + file.parent_path().string() +
            " does not exist";
    return false;
  }
  if (!Draw(scene, style, error)) return false;
  // Encoded in memory, then written with every error checked: through stdio a
  // full disk would go unnoticed.
  std::string png;
  if (!EncodePng(surface_, png)) {
    error = "cannot encode the screenshot " + file.string() + " (" + IMG_GetError() + ")";
    return false;
  }
  if (const std::string why = WriteWholeFile(file, png); !why.empty()) {
    error = "cannot write the screenshot: " + why;
    return false;
  }
  const WorldDrawStats& s = world_.stats();
  Log::Info("Screenshot {}: {}x{}, {} of {} sprites, {} names, {} triangles, drawn in {:.2f} ms", file.string(),
            surface_->w, surface_->h, s.drawn, s.renderers, s.names, s.triangles, lastMs_);
  return true;
}

}  // namespace zk
