#include "app/WindowRunner.h"

#include <SDL.h>

#include <cmath>

#include "app/Window.h"
#include "app/WindowInput.h"
#include "app/render/FrameShots.h"
#include "app/render/UIRenderer.h"
#include "app/render/WorldRenderer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIEventSystem.h"

namespace zk {

bool LeavesTheForeground(const SDL_Event& e) {
  if (e.type == SDL_APP_WILLENTERBACKGROUND) return true;
  if (e.type != SDL_WINDOWEVENT) return false;
  return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
         e.window.event == SDL_WINDOWEVENT_HIDDEN;
}

void RunWindow(Scene& scene, Window& window, const SceneConfig& config, double seconds, FrameShots* shots) {
  WorldRenderer world;
  WorldRenderer::Style style;
  style.floor = config.backgroundColor;
  UIRenderer uiDrawing;
  UIEventSystem ui;
  WindowInput input;
  input.SetUI(&ui);
  scene.SetDrawHook([&] {
    // The camera sees as many pixels as the window holds, high-DPI ones included.
    int w = 0, h = 0;
    window.OutputSize(w, h);
    if (Camera* camera = world.FindCamera(scene); camera && w > 0 && h > 0) {
      camera->screenSize = {static_cast<float>(w), static_cast<float>(h)};
    }
    if (w > 0 && h > 0 && uiDrawing.CoversScreen(scene)) {
      world.Clear(window.renderer(), style);
    } else {
      world.Draw(scene, window.renderer(), style);
    }
    if (w > 0 && h > 0) uiDrawing.Draw(scene, window.renderer(), w, h, ui.KeyboardFocus(scene));
    window.Present();
    if (shots) shots->AfterFrame(scene);
  });
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  auto output = [&] {
    int w = 0, h = 0, ww = 0, wh = 0;
    window.OutputSize(w, h);
    window.WindowSize(ww, wh);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    input.SetOutput(ww > 0 ? fw / static_cast<float>(ww) : 1.0f, wh > 0 ? fh / static_cast<float>(wh) : 1.0f, fw, fh);
    return vec2{fw, fh};
  };
  for (;;) {
    output();  // pointer positions are scaled as the window is now
    const bool open = window.PumpEvents([&](const SDL_Event& e) {
      if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) world.ForgetFloor();
      // A window left behind may be closed or killed without a word: save first.
      if (LeavesTheForeground(e)) scene.prefs().Flush();
      input.Handle(e, scene);
    });
    if (!open || input.quitAsked()) break;
    input.Apply(scene);
    // The UI takes the presses that land on it; the game's controls read the rest during the frame.
    ui.Process(scene, output());
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    scene.Tick(static_cast<double>(frameStart - last) / frequency);
    scene.input().ClearPointerEvents();
    last = frameStart;
    if (seconds > 0.0 && scene.time().time >= seconds) break;
    if (scene.targetFrameRate > 0) {
      const double budget = 1.0 / scene.targetFrameRate;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  scene.SetDrawHook(nullptr);
}

}  // namespace zk
