/*
 * Drives a scene in an SDL window, one pass of the loop per frame. Each pass refreshes the pointer
 * scale, feeds SDL events to the input, writes the steering axes, lets the UI take its presses,
 * ticks the scene and waits for the next start. Drawing sits apart in a hook handed to the scene,
 * which shares the renderers, UI and window with the loop by reference. That order matters, since
 * each step reads what the one before it left.
 */
#include "app/WindowRunner.h"

#include <SDL.h>

#include <cmath>
#include <optional>

#include "app/FramePacer.h"
#include "app/Window.h"
#include "app/WindowInput.h"
#include "app/render/FrameShots.h"
#include "app/render/UIRenderer.h"
#include "app/render/WorldRenderer.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEventSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"

namespace zk {
namespace {

// The player's head in output pixels from the top left, while a match runs.
std::optional<vec2> PlayerOnScreen(const Camera* camera) {
  const GameManager* game = GameManager::instance.get();
  const Snake* player = Snake::player.get();
  const SnakeHead* head = player ? player->snakeHead.get() : nullptr;
  if (!camera || !game || !game->IsPlayerActive() || !head) return std::nullopt;
  const vec3 p = camera->WorldToScreenPoint(head->transform().position());
  // WorldToScreenPoint counts y upwards, pointer positions count it downwards: on a 720-pixel
  // screen, y 500 becomes 220.
  return vec2{p.x, camera->screenSize.y - p.y};
}

}  // namespace

void ApplyStoredFullscreen(Scene& scene, Window& window) {
  if (Read(scene.prefs(), Keys::PREFS_FULLSCREEN) != 0) window.SetFullscreen(true);
}

void ToggleFullscreen(Scene& scene, Window& window) {
  // When SDL refuses the switch, the stored preference stays as it was.
  if (!window.SetFullscreen(!window.fullscreen())) return;
  PreferenceStore& store = scene.prefs();
  Write(store, Keys::PREFS_FULLSCREEN, window.fullscreen() ? 1 : 0);
  store.Flush();
}

bool LeavesTheForeground(const SDL_Event& e) {
  if (e.type == SDL_APP_WILLENTERBACKGROUND) return true;
  // The window member of the event union holds meaningful data only for this type, so the type is
  // tested before it is read.
  if (e.type != SDL_WINDOWEVENT) return false;
  return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
         e.window.event == SDL_WINDOWEVENT_HIDDEN;
}

void RunWindow(Scene& scene, Window& window, const SceneConfig& config, double seconds, FrameShots* shots,
               const std::function<bool()>& betweenFrames) {
  WorldRenderer world;
  WorldRenderer::Style style;
  style.floor = config.backgroundColor;
  UIRenderer uiDrawing;
  UIEventSystem ui;
  WindowInput input;
  input.SetUI(&ui);
  ApplyStoredFullscreen(scene, window);
  scene.SetDrawHook([&] {
    // The camera sees as many pixels as the window holds, high-DPI ones included.
    int w = 0, h = 0;
    window.OutputSize(w, h);
    if (Camera* camera = world.FindCamera(scene); camera && w > 0 && h > 0) {
      camera->screenSize = {static_cast<float>(w), static_cast<float>(h)};
    }
    // When the UI hides the whole world, clearing to the floor colour saves drawing it.
    if (w > 0 && h > 0 && uiDrawing.CoversScreen(scene)) {
      world.Clear(window.renderer(), style);
    } else {
      world.Draw(scene, window.renderer(), style);
    }
    if (w > 0 && h > 0) uiDrawing.Draw(scene, window.renderer(), w, h, ui.KeyboardFocus(scene));
    window.Present();
    if (shots) shots->AfterFrame(scene);
  });
  auto output = [&] {
    int w = 0, h = 0, ww = 0, wh = 0;
    window.OutputSize(w, h);
    window.WindowSize(ww, wh);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // With a 2560-pixel output on a 1280-unit window the scale is 2, so a mouse x of 100 becomes
    // 200. A zero window size falls back to 1 instead of dividing by zero.
    input.SetOutput(ww > 0 ? fw / static_cast<float>(ww) : 1.0f, wh > 0 ? fh / static_cast<float>(wh) : 1.0f, fw, fh);
    // The window's logical size is its points: a high-DPI window is laid out as its points say.
    DisplayMetrics display;
    display.pixelRatio = ww > 0 ? fw / static_cast<float>(ww) : 1.0f;
    Canvas::SetDisplay(scene, display);
    return vec2{fw, fh};
  };
  FramePacer pacer(scene.targetFrameRate, window.vsync(), window.refreshRate());
  FrameTimes times;
  double last = FramePacer::Now();
  for (;;) {
    output();  // pointer positions are scaled as the window is now
    const bool open = window.PumpEvents([&](const SDL_Event& e) {
      if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) world.ForgetFloor();
      // A window left behind may be closed or killed without a word: save first.
      if (LeavesTheForeground(e)) scene.prefs().Flush();
      input.Handle(e, scene);
    });
    if (!open || scene.quitAsked()) break;
    // Toggling comes before the second output() call below, so the UI works with the new size in
    // this same pass.
    if (input.TakeFullscreenToggle()) ToggleFullscreen(scene, window);
    // Apply aims the mouse steering from this point, so it has to be set first.
    input.SetPlayerOnScreen(PlayerOnScreen(world.FindCamera(scene)));
    input.Apply(scene);
    // The UI takes the presses that land on it; the game's controls read the rest during the frame.
    ui.Process(scene, output());
    input.TakeMousePresses(scene);
    const double frameStart = FramePacer::Now();
    const double delta = frameStart - last;
    // The first delta also spans the setup before the loop, so it is kept out of the statistics.
    if (scene.time().frameCount > 0) times.Add(delta);
    scene.Tick(delta);
    // Left in place, this frame's presses would be seen again in the next.
    scene.input().ClearPointerEvents();
    // Deltas run from start to start, so they include the wait.
    last = frameStart;
    if (betweenFrames && betweenFrames()) {
      last = FramePacer::Now();
      pacer = FramePacer(scene.targetFrameRate, window.vsync(), window.refreshRate());
      if (scene.quitAsked()) break;
      continue;
    }
    if (seconds > 0.0 && scene.time().time >= seconds) break;
    FramePacer::WaitUntil(pacer.NextStart(frameStart, FramePacer::Now()));
  }
  // The hook refers to locals of this function and must be detached before they are destroyed;
  // every break leads here.
  scene.SetDrawHook(nullptr);
  Log::Info("Frame times: {} frames, median {:.2f} ms, p99 {:.2f} ms", times.count(), times.Quantile(0.5) * 1000.0,
            times.Quantile(0.99) * 1000.0);
}

}  // namespace zk
