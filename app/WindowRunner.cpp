#include "app/WindowRunner.h"

#include <SDL.h>

#include <cmath>

#include "app/Window.h"
#include "app/WindowInput.h"
#include "app/render/FrameShots.h"
#include "app/render/WorldRenderer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace zk {

void RunWindow(Scene& scene, Window& window, const SceneConfig& config, double seconds, FrameShots* shots) {
  WorldRenderer world;
  WorldRenderer::Style style;
  style.floor = config.backgroundColor;
  WindowInput input;
  scene.SetDrawHook([&] {
    // The camera sees as many pixels as the window holds, high-DPI ones included.
    int w = 0, h = 0;
    window.OutputSize(w, h);
    if (Camera* camera = world.FindCamera(scene); camera && w > 0 && h > 0) {
      camera->screenSize = {static_cast<float>(w), static_cast<float>(h)};
    }
    world.Draw(scene, window.renderer(), style);
    window.Present();
    if (shots) shots->AfterFrame(scene);
  });
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (window.PumpEvents([&](const SDL_Event& e) { input.Handle(e, scene); }) && !input.quitAsked()) {
    input.Apply(scene);
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    scene.Tick(static_cast<double>(frameStart - last) / frequency);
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
