#pragma once
// The main loop in a window: real frame times, capped at the scene's target
// frame rate, until the window is closed or `seconds` of game time have run.
#include <functional>

#include "scene/SceneConfig.h"

union SDL_Event;

namespace zk {

class FrameShots;
class Scene;
class Window;

// Focus lost, minimised, hidden or sent to the background: the game saves then.
bool LeavesTheForeground(const SDL_Event& e);
// The stored window mode (fullscreen or not) applied at start-up, and F11's
// toggle, stored at once.
void ApplyStoredFullscreen(Scene& scene, Window& window);
void ToggleFullscreen(Scene& scene, Window& window);

// seconds <= 0: until the window is closed. `shots` (may be null) takes a screenshot when due.
// `betweenFrames` runs after each frame; true when it took the window for a
// while (a replay watched), so the next frame's delta starts afresh.
void RunWindow(Scene& scene, Window& window, const SceneConfig& config, double seconds, FrameShots* shots = nullptr,
               const std::function<bool()>& betweenFrames = {});

}  // namespace zk
