/*
 * Runs the viewer's loop of events, draw and wait until the viewer closes, a frame reports the end
 * or the window goes, then turns the viewer's error text into an exit code.
 */
#include "app/ReplayWindow.h"

#include <SDL.h>

#include <fmt/format.h>
#include <memory>

#include "app/App.h"
#include "app/FramePacer.h"
#include "app/ReplayViewer.h"
#include "app/Window.h"
#include "engine/core/Log.h"
#include "scene/SceneConfig.h"

namespace zk {

int WatchReplay(Window& window, const SceneConfig& config, const ReplayFile& replay, const std::string& name,
                bool& quit) {
  ReplayViewer viewer(window, config, replay, name);
  for (;;) {
    const bool alive = window.PumpEvents([&viewer](const SDL_Event& e) { viewer.Handle(e); });
    // Set here but not cleared, so the caller passes it in as false; leaving the viewer alone does
    // not touch it.
    if (!alive) quit = true;
    if (!alive || !viewer.open()) break;
    const double now = FramePacer::Now();
    if (!viewer.Frame(now)) break;
    // Counted from before the draw: 5 ms spent drawing leaves about 11.7 ms to wait.
    FramePacer::WaitUntil(now + 1.0 / 60.0);
  }
  return viewer.error().empty() ? kExitOk : kExitReplay;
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
