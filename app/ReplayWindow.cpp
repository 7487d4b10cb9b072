#include "app/ReplayWindow.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <memory>
#include <vector>

#include "app/App.h"
#include "app/FramePacer.h"
#include "app/ReplayControls.h"
#include "app/ReplayRun.h"
#include "app/SingletonShelf.h"
#include "app/Window.h"
#include "app/render/UIRenderer.h"
#include "app/render/UITextCache.h"
#include "app/render/WorldRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/flow/GameManager.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "scene/SceneConfig.h"

namespace zk {
namespace {

constexpr std::array<double, 5> kSpeeds{0.5, 1.0, 2.0, 4.0, 8.0};
constexpr uint64_t kSeekFrames = 600;  // 10 s at 60 frames a second
constexpr double kFrameSeconds = 1.0 / 60.0;

struct Viewer {
  const SceneConfig& config;
  const ReplayFile& replay;
  std::unique_ptr<ReplayRun> run;
  size_t speed = 1;
  bool paused = false;
  ReplayCamera camera = ReplayCamera::You;
  // The killer's name, once a pass of the run has seen the death: a seek back still knows whom to follow.
  std::string killerName;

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

}  // namespace

namespace {

// The window's pixels per point (a high-DPI screen's), 1 when unknown.
float PixelRatioOf(const Window& window) {
  int w = 0, h = 0, ww = 0, wh = 0;
  window.OutputSize(w, h);
  window.WindowSize(ww, wh);
  return ww > 0 && w > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
}

ReplayCamera NextCamera(ReplayCamera c) {
  return static_cast<ReplayCamera>((static_cast<size_t>(c) + 1) % ReplayControls::kCameraCount);
}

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

// The head of the snake that killed the player, while it lives: the one the
// match names once the death is played, before that the one of the name an
// earlier pass learned (`name` is kept up to date).
const SnakeHead* KillerHead(Scene& scene, std::vector<Snake*>& snakes, std::string& name) {
  const GameManager* game = GameManager::instance.get();
  if (const Snake* killer = game ? game->playerKiller.get() : nullptr) {
    name = killer->snakeName;
    return !killer->dieing ? killer->snakeHead.get() : nullptr;
  }
  if (name.empty()) return nullptr;
  snakes.clear();
  scene.FindObjectsOfType(snakes);
  for (const Snake* s : snakes) {
    if (!s->dieing && !s->isPlayer && s->snakeHead && s->snakeName == name) return s->snakeHead.get();
  }
  return nullptr;
}

}  // namespace

int WatchReplay(Window& window, const SceneConfig& config, const ReplayFile& replay, const std::string& name,
                bool& quit) {
  Viewer viewer{config, replay, nullptr, 1, false, ReplayCamera::You, {}};
  viewer.SeekTo(replay.header.matchStartFrame);
  WorldRenderer world;
  WorldRenderer::Style style;
  style.floor = config.backgroundColor;
  UIRenderer ui;
  UITextCache controlTexts;
  std::vector<Snake*> snakes;
  bool draw = false;
  bool open = true;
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
    // Learned whichever camera is on, so that KILLER lights as soon as the death is played.
    const SnakeHead* killer = KillerHead(scene, snakes, viewer.killerName);
    if (camera) {
      camera->screenSize = size;
      const SnakeHead* followed = viewer.camera == ReplayCamera::Leader   ? LeaderHead(scene, snakes)
                                  : viewer.camera == ReplayCamera::Killer ? killer
                                                                          : nullptr;
      if (followed) {
        const vec3 p = followed->transform().position();
        camera->transform().SetPosition({p.x, cameraAt.y, p.z});
      }
    }
    Canvas::SetScreenSize(scene, size);
    world.Draw(scene, window.renderer(), style);
    ui.Draw(scene, window.renderer(), w, h);
    ReplayControlsState shown{viewer.run->player().frame(), viewer.speed, viewer.paused, viewer.camera,
                              !viewer.killerName.empty()};
    DrawReplayControls(window.renderer(), controlTexts, w, h, PixelRatioOf(window), viewer.header(), shown);
    window.Present();
    if (camera) {
      camera->screenSize = cameraSize;
      camera->transform().SetPosition(cameraAt);
    }
    Canvas::SetScreenSize(scene, canvasSize);
  };
  auto press = [&](float px, float py) {
    int w = 0, h = 0;
    window.OutputSize(w, h);
    if (w <= 0 || h <= 0) return;
    // The pointer comes in the window's points; the controls are laid out in its pixels.
    const float ratio = PixelRatioOf(window);
    const ReplayControls controls = LayOutReplayControls(w, h, ratio);
    const ReplayPress p = ReplayPressAt(controls, w, px * ratio, py * ratio);
    switch (p.kind) {
      case ReplayPress::Kind::Back: open = false; break;
      case ReplayPress::Kind::Speed: viewer.speed = std::min(p.index, kSpeeds.size() - 1); break;
      case ReplayPress::Kind::Pause: viewer.paused = !viewer.paused; break;
      case ReplayPress::Kind::Camera: viewer.camera = static_cast<ReplayCamera>(p.index); break;
      case ReplayPress::Kind::Seek: viewer.SeekToShare(p.share); break;
      case ReplayPress::Kind::None: break;
    }
  };
  double owed = 0.0;  // recorded seconds due on the screen
  double last = FramePacer::Now();
  while (open) {
    const bool alive = window.PumpEvents([&](const SDL_Event& e) {
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) open = false;
        if (key >= SDLK_1 && key <= SDLK_5) viewer.speed = static_cast<size_t>(key - SDLK_1);
        if (key == SDLK_SPACE || key == SDLK_p) viewer.paused = !viewer.paused;
        if (key == SDLK_RIGHT) viewer.SeekBy(static_cast<int64_t>(kSeekFrames));
        if (key == SDLK_LEFT) viewer.SeekBy(-static_cast<int64_t>(kSeekFrames));
        if (key == SDLK_f) viewer.camera = NextCamera(viewer.camera);
      }
      if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        switch (e.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_B: open = false; break;
          case SDL_CONTROLLER_BUTTON_A: viewer.paused = !viewer.paused; break;
          case SDL_CONTROLLER_BUTTON_Y: viewer.camera = NextCamera(viewer.camera); break;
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
