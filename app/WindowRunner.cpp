#include "app/WindowRunner.h"

#include <SDL.h>

#include "app/Window.h"
#include "engine/scene/Scene.h"

namespace zk {

void RunWindow(Scene& scene, Window& window, const SceneConfig& config, double seconds) {
  scene.SetDrawHook([&window, &config] {
    window.Clear(config.backgroundColor);
    window.Present();
  });
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (window.PumpEvents()) {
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
