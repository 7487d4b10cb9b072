#include "app/ReplayWindow.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <memory>

#include "app/App.h"
#include "app/FramePacer.h"
#include "app/ReplayRun.h"
#include "app/Window.h"
#include "app/render/UIRenderer.h"
#include "app/render/WorldRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "scene/SceneConfig.h"

namespace zk {
namespace {

constexpr std::array<double, 5> kSpeeds{0.5, 1.0, 2.0, 4.0, 8.0};
constexpr uint64_t kSeekFrames = 600;  // 10 s at 60 frames a second
constexpr int kTimelineHeight = 10;

struct Viewer {
  const SceneConfig& config;
  const ReplayFile& replay;
  std::unique_ptr<ReplayRun> run;
  size_t speed = 1;
  bool paused = false;

  // Back to the recording's start, then as fast as it goes up to `frame`.
  void SeekTo(uint64_t frame) {
    frame = std::clamp(frame, replay.header.matchStartFrame, replay.header.frameCount);
    if (!run || frame < run->player().frame()) run = std::make_unique<ReplayRun>(config, replay);
    run->player().RunTo(frame);
  }
};

void DrawTimeline(SDL_Renderer* r, int w, int h, const ReplayHeader& header, uint64_t frame) {
  const double span = static_cast<double>(std::max<uint64_t>(1, header.frameCount - header.matchStartFrame));
  const auto x = [&](uint64_t f) {
    return static_cast<int>(static_cast<double>(w) * static_cast<double>(f - header.matchStartFrame) / span);
  };
  const SDL_Rect back{0, h - kTimelineHeight, w, kTimelineHeight};
  SDL_SetRenderDrawColor(r, 20, 24, 48, 220);
  SDL_RenderFillRect(r, &back);
  const SDL_Rect done{0, h - kTimelineHeight, x(std::max(frame, header.matchStartFrame)), kTimelineHeight};
  SDL_SetRenderDrawColor(r, 92, 200, 255, 255);
  SDL_RenderFillRect(r, &done);
  // The death.
  const SDL_Rect death{x(header.matchEndFrame) - 2, h - kTimelineHeight - 6, 4, kTimelineHeight + 6};
  SDL_SetRenderDrawColor(r, 255, 80, 80, 255);
  SDL_RenderFillRect(r, &death);
}

}  // namespace

int RunReplayWindow(const SceneConfig& config, const ReplayFile& replay, const std::string& name) {
  std::string error;
  std::unique_ptr<Window> window = Window::Open(error);
  if (!window) {
    ReportFatal(error);
    return kExitFailure;
  }
  Viewer viewer{config, replay, nullptr};
  viewer.SeekTo(replay.header.matchStartFrame);
  WorldRenderer world;
  WorldRenderer::Style style;
  style.floor = config.backgroundColor;
  UIRenderer ui;
  bool draw = false;
  auto hook = [&] {
    if (!draw) return;
    Scene& scene = viewer.run->scene();
    int w = 0, h = 0;
    window->OutputSize(w, h);
    if (w <= 0 || h <= 0) return;
    // Drawn at the window's size; the game goes on with the recorded sizes.
    Camera* camera = world.FindCamera(scene);
    const vec2 cameraSize = camera ? camera->screenSize : vec2{};
    const vec2 canvasSize = Canvas::ScreenSizeOf(scene);
    const vec2 size{static_cast<float>(w), static_cast<float>(h)};
    if (camera) camera->screenSize = size;
    Canvas::SetScreenSize(scene, size);
    world.Draw(scene, window->renderer(), style);
    ui.Draw(scene, window->renderer(), w, h);
    DrawTimeline(window->renderer(), w, h, replay.header, viewer.run->player().frame());
    window->Present();
    if (camera) camera->screenSize = cameraSize;
    Canvas::SetScreenSize(scene, canvasSize);
  };
  double owed = 0.0;  // recorded seconds due on the screen
  double last = FramePacer::Now();
  bool open = true;
  while (open) {
    open = window->PumpEvents([&](const SDL_Event& e) {
      const uint64_t at = viewer.run->player().frame();
      if (e.type == SDL_KEYDOWN) {
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_ESCAPE) open = false;
        if (key >= SDLK_1 && key <= SDLK_5) viewer.speed = static_cast<size_t>(key - SDLK_1);
        if (key == SDLK_SPACE) viewer.paused = !viewer.paused;
        if (key == SDLK_RIGHT) viewer.SeekTo(at + kSeekFrames);
        if (key == SDLK_LEFT) viewer.SeekTo(at > kSeekFrames ? at - kSeekFrames : 0);
      }
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        int w = 0, h = 0;
        window->WindowSize(w, h);
        if (w > 0 && e.button.y >= h - 3 * kTimelineHeight) {
          const double t = std::clamp(static_cast<double>(e.button.x) / w, 0.0, 1.0);
          const ReplayHeader& hd = replay.header;
          viewer.SeekTo(hd.matchStartFrame + static_cast<uint64_t>(t * static_cast<double>(hd.frameCount - hd.matchStartFrame)));
        }
      }
    });
    if (!open) break;
    const double now = FramePacer::Now();
    if (!viewer.paused) owed += std::min(now - last, 0.25) * kSpeeds[viewer.speed];
    last = now;
    ReplayPlayer& player = viewer.run->player();
    viewer.run->scene().SetDrawHook(hook);
    // Frames of the recording until it caught up with the clock; only the last is drawn.
    draw = false;
    while (!player.done() && owed > 0.0) {
      owed -= std::max(1.0e-3, replay.header.headless ? 1.0 / 60.0 : 1.0 / 60.0);
      if (owed <= 0.0) draw = true;
      player.Step();
    }
    if (!draw) {
      // Paused or done: the last frame again.
      draw = true;
      hook();
    }
    draw = false;
    if (!player.error().empty()) {
      ReportFatal(fmt::format("the replay '{}' stopped: {}", name, player.error()));
      return kExitReplay;
    }
    FramePacer::WaitUntil(now + 1.0 / 60.0);
  }
  return kExitOk;
}

}  // namespace zk
