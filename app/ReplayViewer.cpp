#include "app/ReplayViewer.h"

#include <algorithm>
#include <array>

#include "app/ReplayRun.h"
#include "app/SingletonShelf.h"
#include "app/Window.h"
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

ReplayViewer::ReplayViewer(Window& window, const SceneConfig& config, ReplayFile replay, std::string name)
    : window_(window), config_(config), replay_(std::move(replay)), name_(std::move(name)) {
  style_.floor = config.backgroundColor;
  SeekTo(replay_.header.matchStartFrame);
}

ReplayViewer::~ReplayViewer() = default;

uint64_t ReplayViewer::frame() const { return run_->player().frame(); }
bool ReplayViewer::done() const { return run_->player().done(); }
Scene& ReplayViewer::scene() { return run_->scene(); }

void ReplayViewer::SeekTo(uint64_t frame) {
  frame = std::clamp(frame, header().matchStartFrame, header().frameCount);
  if (!run_ || frame < run_->player().frame()) {
    // The old run goes first: the new scene must find none of its singletons.
    run_.reset();
    SingletonShelf::Clear();
    run_ = std::make_unique<ReplayRun>(config_, replay_);
  }
  run_->player().RunTo(frame);
}

void ReplayViewer::SeekBy(int64_t frames) {
  const uint64_t at = run_->player().frame();
  SeekTo(frames < 0 && static_cast<uint64_t>(-frames) > at ? 0 : at + static_cast<uint64_t>(frames));
}

void ReplayViewer::SeekToShare(double t) {
  const double span = static_cast<double>(header().frameCount - header().matchStartFrame);
  SeekTo(header().matchStartFrame + static_cast<uint64_t>(std::clamp(t, 0.0, 1.0) * span));
}

void ReplayViewer::Draw() {
  Scene& scene = run_->scene();
  int w = 0, h = 0;
  window_.OutputSize(w, h);
  if (w <= 0 || h <= 0) return;
  // Drawn at the window's size and where the viewer looks; the game goes on as recorded.
  Camera* camera = world_.FindCamera(scene);
  const vec2 cameraSize = camera ? camera->screenSize : vec2{};
  const vec3 cameraAt = camera ? camera->transform().position() : vec3{};
  const vec2 canvasSize = Canvas::ScreenSizeOf(scene);
  const vec2 size{static_cast<float>(w), static_cast<float>(h)};
  // Learned whichever camera is on, so that KILLER lights as soon as the death is played.
  const SnakeHead* killer = KillerHead(scene, snakes_, killerName_);
  if (camera) {
    camera->screenSize = size;
    const SnakeHead* followed = camera_ == ReplayCamera::Leader   ? LeaderHead(scene, snakes_)
                                : camera_ == ReplayCamera::Killer ? killer
                                                                  : nullptr;
    if (followed) {
      const vec3 p = followed->transform().position();
      camera->transform().SetPosition({p.x, cameraAt.y, p.z});
    }
  }
  Canvas::SetScreenSize(scene, size);
  world_.Draw(scene, window_.renderer(), style_);
  // The match's own MENU, pause, BOOST and joystick would lie under the viewer's controls; its score and leaders show.
  const GameManager* game = GameManager::instance.get();
  ui_.LeaveOut(game ? game->InGameJoystickCanvas.get() : nullptr);
  ui_.Draw(scene, window_.renderer(), w, h);
  const ReplayControlsState shown{run_->player().frame(), speed_, paused_, camera_, !killerName_.empty()};
  DrawReplayControls(window_.renderer(), controlTexts_, w, h, PixelRatioOf(window_), header(), shown);
  window_.Present();
  if (camera) {
    camera->screenSize = cameraSize;
    camera->transform().SetPosition(cameraAt);
  }
  Canvas::SetScreenSize(scene, canvasSize);
}

void ReplayViewer::Press(float px, float py) {
  int w = 0, h = 0;
  window_.OutputSize(w, h);
  if (w <= 0 || h <= 0) return;
  // The pointer comes in the window's points; the controls are laid out in its pixels.
  const float ratio = PixelRatioOf(window_);
  const ReplayControls controls = LayOutReplayControls(w, h, ratio);
  const ReplayPress p = ReplayPressAt(controls, w, px * ratio, py * ratio);
  switch (p.kind) {
    case ReplayPress::Kind::Back: open_ = false; break;
    case ReplayPress::Kind::Speed: speed_ = std::min(p.index, kSpeeds.size() - 1); break;
    case ReplayPress::Kind::Pause: paused_ = !paused_; break;
    case ReplayPress::Kind::Camera: camera_ = static_cast<ReplayCamera>(p.index); break;
    case ReplayPress::Kind::Seek: SeekToShare(p.share); break;
    case ReplayPress::Kind::None: break;
  }
}

void ReplayViewer::Handle(const SDL_Event& e) {
  if (!open_) return;
  if (e.type == SDL_KEYDOWN && !e.key.repeat) {
    const SDL_Keycode key = e.key.keysym.sym;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) open_ = false;
    if (key >= SDLK_1 && key <= SDLK_5) speed_ = static_cast<size_t>(key - SDLK_1);
    if (key == SDLK_SPACE || key == SDLK_p) paused_ = !paused_;
    if (key == SDLK_RIGHT) SeekBy(static_cast<int64_t>(kSeekFrames));
    if (key == SDLK_LEFT) SeekBy(-static_cast<int64_t>(kSeekFrames));
    if (key == SDLK_f) camera_ = NextCamera(camera_);
  }
  if (e.type == SDL_CONTROLLERBUTTONDOWN) {
    switch (e.cbutton.button) {
      case SDL_CONTROLLER_BUTTON_B: open_ = false; break;
      case SDL_CONTROLLER_BUTTON_A: paused_ = !paused_; break;
      case SDL_CONTROLLER_BUTTON_Y: camera_ = NextCamera(camera_); break;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: SeekBy(static_cast<int64_t>(kSeekFrames)); break;
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT: SeekBy(-static_cast<int64_t>(kSeekFrames)); break;
      case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: speed_ = speed_ > 0 ? speed_ - 1 : 0; break;
      case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: speed_ = std::min(kSpeeds.size() - 1, speed_ + 1); break;
      default: break;
    }
  }
  // A touch comes as a mouse press too (SDL's default), so one path serves both.
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
    Press(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
  }
}

bool ReplayViewer::Frame(double now) {
  if (!open_ || !error_.empty()) return false;
  if (!paused_ && last_ >= 0.0) owed_ += std::min(now - last_, 0.25) * kSpeeds[speed_];
  last_ = now;
  ReplayPlayer& player = run_->player();
  run_->scene().SetDrawHook([this] {
    if (draw_) Draw();
  });
  // The recorded frames due by now; only the last is drawn.
  draw_ = false;
  bool drawn = false;
  while (!player.done() && owed_ > 0.0) {
    owed_ -= kFrameSeconds;
    draw_ = owed_ <= 0.0;
    drawn = drawn || draw_;
    player.Step();
  }
  if (player.done()) owed_ = 0.0;
  draw_ = false;
  // Paused, done, or not yet due: the last frame again.
  if (!drawn) Draw();
  if (!player.error().empty()) {
    error_ = player.error();
    Log::Error("The replay {} stopped: {}", name_, error_);
    return false;
  }
  return true;
}

}  // namespace zk
