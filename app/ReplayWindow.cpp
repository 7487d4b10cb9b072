#include "app/ReplayWindow.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <memory>
#include <vector>

#include "app/App.h"
#include "app/FramePacer.h"
#include "app/ReplayRun.h"
#include "app/SingletonShelf.h"
#include "app/Window.h"
#include "app/render/UIRenderer.h"
#include "app/render/WorldRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "scene/SceneConfig.h"

namespace zk {
namespace {

constexpr std::array<double, 5> kSpeeds{0.5, 1.0, 2.0, 4.0, 8.0};
constexpr uint64_t kSeekFrames = 600;  // 10 s at 60 frames a second
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kTimelineHeight = 14;
constexpr int kTapBand = 48;  // the timeline takes presses this far above the bottom

struct Viewer {
  const SceneConfig& config;
  const ReplayFile& replay;
  std::unique_ptr<ReplayRun> run;
  size_t speed = 1;
  bool paused = false;
  bool followLeader = false;

  const ReplayHeader& header() const { return replay.header; }
  // Back to the recording's start when behind, then as fast as it goes up to `frame`.
  void SeekTo(uint64_t frame) {
    frame = std::clamp(frame, header().matchStartFrame, header().frameCount);
    if (!run || frame < run->player().frame()) {
      // The old run goes first: the new scene must find none of its singletons.
      run.reset();
      SingletonShelf::Clear();
      run = std::make_unique<ReplayRun>(config, replay);
    }
    run->player().RunTo(frame);
  }
  void SeekBy(int64_t frames) {
    const uint64_t at = run->player().frame();
    SeekTo(frames < 0 && static_cast<uint64_t>(-frames) > at ? 0 : at + static_cast<uint64_t>(frames));
  }
  void SeekToShare(double t) {
    const double span = static_cast<double>(header().frameCount - header().matchStartFrame);
    SeekTo(header().matchStartFrame + static_cast<uint64_t>(std::clamp(t, 0.0, 1.0) * span));
  }
};

void Fill(SDL_Renderer* r, int x, int y, int w, int h, SDL_Color c) {
  const SDL_Rect rect{x, y, w, h};
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(r, &rect);
}

}  // namespace

void DrawReplayControls(SDL_Renderer* r, int w, int h, const ReplayHeader& hd, uint64_t frame, size_t speed,
                        bool paused, bool followLeader) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  const double span = static_cast<double>(std::max<uint64_t>(1, hd.frameCount - hd.matchStartFrame));
  const auto x = [&](uint64_t f) {
    const uint64_t from = std::max(f, hd.matchStartFrame) - hd.matchStartFrame;
    return static_cast<int>(static_cast<double>(w) * static_cast<double>(from) / span);
  };
  const int top = h - kTimelineHeight;
  Fill(r, 0, top, w, kTimelineHeight, {20, 24, 48, 220});
  for (size_t i = 0; i + 1 < hd.topFrames.size(); i += 2) {
    Fill(r, x(hd.topFrames[i]), top, std::max(1, x(hd.topFrames[i + 1]) - x(hd.topFrames[i])), kTimelineHeight,
         {60, 200, 110, 160});
  }
  Fill(r, 0, top + kTimelineHeight / 2 - 2, x(frame), 4, {92, 200, 255, 255});
  for (const uint64_t k : hd.killFrames) Fill(r, x(k) - 2, top - 8, 4, kTimelineHeight + 8, {255, 205, 60, 255});
  Fill(r, x(hd.matchEndFrame) - 3, top - 12, 6, kTimelineHeight + 12, {255, 80, 80, 255});
  // The speeds, the chosen one lit, and a paused sign.
  for (size_t i = 0; i < kSpeeds.size(); ++i) {
    const SDL_Color c = i == speed ? SDL_Color{255, 255, 255, 240} : SDL_Color{255, 255, 255, 70};
    Fill(r, 12 + static_cast<int>(i) * 22, top - 40, 16, 10 + static_cast<int>(i) * 4, c);
  }
  if (paused) {
    Fill(r, w / 2 - 22, h / 2 - 30, 14, 60, {255, 255, 255, 200});
    Fill(r, w / 2 + 8, h / 2 - 30, 14, 60, {255, 255, 255, 200});
  }
  // The camera's choice at the top right: one block for you, two for the leader.
  Fill(r, w - 40, 16, 20, 20, {255, 255, 255, 200});
  if (followLeader) Fill(r, w - 66, 16, 20, 20, {255, 205, 60, 220});
}

namespace {

// The leader's head, for the camera that follows it.
const SnakeHead* LeaderHead(Scene& scene, std::vector<Snake*>& snakes) {
  snakes.clear();
  scene.FindObjectsOfType(snakes);
  const Snake* best = nullptr;
  for (const Snake* s : snakes) {
    if (!s->dieing && s->snakeHead && (!best || s->points > best->points)) best = s;
  }
  return best ? best->snakeHead.get() : nullptr;
}

}  // namespace

int WatchReplay(Window& window, const SceneConfig& config, const ReplayFile& replay, const std::string& name,
                bool& quit) {
  Viewer viewer{config, replay, nullptr};
  viewer.SeekTo(replay.header.matchStartFrame);
  WorldRenderer world;
  WorldRenderer::Style style;
  style.floor = config.backgroundColor;
  UIRenderer ui;
  std::vector<Snake*> snakes;
  bool draw = false;
  auto hook = [&] {
    if (!draw) return;
    Scene& scene = viewer.run->scene();
    int w = 0, h = 0;
    window.OutputSize(w, h);
    if (w <= 0 || h <= 0) return;
    // Drawn at the window's size and where the viewer looks; the game goes on as recorded.
    Camera* camera = world.FindCamera(scene);
    const vec2 cameraSize = camera ? camera->screenSize : vec2{};
    const vec3 cameraAt = camera ? camera->transform().position() : vec3{};
    const vec2 canvasSize = Canvas::ScreenSizeOf(scene);
    const vec2 size{static_cast<float>(w), static_cast<float>(h)};
    if (camera) {
      camera->screenSize = size;
      const SnakeHead* leader = viewer.followLeader ? LeaderHead(scene, snakes) : nullptr;
      if (leader) {
        const vec3 p = leader->transform().position();
        camera->transform().SetPosition({p.x, cameraAt.y, p.z});
      }
    }
    Canvas::SetScreenSize(scene, size);
    world.Draw(scene, window.renderer(), style);
    ui.Draw(scene, window.renderer(), w, h);
    DrawReplayControls(window.renderer(), w, h, viewer.header(), viewer.run->player().frame(), viewer.speed,
                       viewer.paused, viewer.followLeader);
    window.Present();
    if (camera) {
      camera->screenSize = cameraSize;
      camera->transform().SetPosition(cameraAt);
    }
    Canvas::SetScreenSize(scene, canvasSize);
  };
  auto press = [&](float px, float py) {
    int w = 0, h = 0;
    window.WindowSize(w, h);
    if (w <= 0 || h <= 0) return;
    if (py >= static_cast<float>(h - kTapBand)) {
      viewer.SeekToShare(static_cast<double>(px) / w);
    } else if (py >= static_cast<float>(h - kTapBand - 60) && px < 130.0f) {
      viewer.speed = std::min(kSpeeds.size() - 1, static_cast<size_t>(std::max(0.0f, px - 12.0f) / 22.0f));
    } else if (px > static_cast<float>(w - 90) && py < 60.0f) {
      viewer.followLeader = !viewer.followLeader;
    } else {
      viewer.paused = !viewer.paused;
    }
  };
  double owed = 0.0;  // recorded seconds due on the screen
  double last = FramePacer::Now();
  bool open = true;
  while (open) {
    const bool alive = window.PumpEvents([&](const SDL_Event& e) {
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) open = false;
        if (key >= SDLK_1 && key <= SDLK_5) viewer.speed = static_cast<size_t>(key - SDLK_1);
        if (key == SDLK_SPACE || key == SDLK_p) viewer.paused = !viewer.paused;
        if (key == SDLK_RIGHT) viewer.SeekBy(static_cast<int64_t>(kSeekFrames));
        if (key == SDLK_LEFT) viewer.SeekBy(-static_cast<int64_t>(kSeekFrames));
        if (key == SDLK_f) viewer.followLeader = !viewer.followLeader;
      }
      if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        switch (e.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_B: open = false; break;
          case SDL_CONTROLLER_BUTTON_A: viewer.paused = !viewer.paused; break;
          case SDL_CONTROLLER_BUTTON_Y: viewer.followLeader = !viewer.followLeader; break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: viewer.SeekBy(static_cast<int64_t>(kSeekFrames)); break;
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT: viewer.SeekBy(-static_cast<int64_t>(kSeekFrames)); break;
          case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: viewer.speed = viewer.speed > 0 ? viewer.speed - 1 : 0; break;
          case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: viewer.speed = std::min(kSpeeds.size() - 1, viewer.speed + 1); break;
          default: break;
        }
      }
      // A touch comes as a mouse press too (SDL's default), so one path serves both.
      if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        press(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      }
    });
    if (!alive) quit = true;
    if (!alive || !open) break;
    const double now = FramePacer::Now();
    if (!viewer.paused) owed += std::min(now - last, 0.25) * kSpeeds[viewer.speed];
    last = now;
    ReplayPlayer& player = viewer.run->player();
    viewer.run->scene().SetDrawHook(hook);
    // The recorded frames due by now; only the last is drawn.
    draw = false;
    bool drawn = false;
    while (!player.done() && owed > 0.0) {
      owed -= kFrameSeconds;
      draw = owed <= 0.0;
      drawn = drawn || draw;
      player.Step();
    }
    if (player.done()) owed = 0.0;
    if (!drawn) {
      // Paused, done, or not yet due: the last frame again.
      draw = true;
      hook();
    }
    draw = false;
    if (!player.error().empty()) {
      Log::Error("The replay {} stopped: {}", name, player.error());
      return kExitReplay;
    }
    FramePacer::WaitUntil(now + kFrameSeconds);
  }
  return kExitOk;
}

int RunReplayWindow(const SceneConfig& config, const ReplayFile& replay, const std::string& name) {
  std::string error;
  std::unique_ptr<Window> window = Window::Open(error);
  if (!window) {
    ReportFatal(error);
    return kExitFailure;
  }
  bool quit = false;
  const int code = WatchReplay(*window, config, replay, name, quit);
  if (code != kExitOk) ReportFatal(fmt::format("the replay '{}' stopped short; see the log", name));
  return code;
}

}  // namespace zk
