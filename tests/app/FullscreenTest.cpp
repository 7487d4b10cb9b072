// F11's choice is stored at once and comes back at the next start. SDL's
// dummy video driver stands in for a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Window.h"
#include "app/WindowRunner.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/flow/PrefKeys.h"

namespace zk {
namespace {

TEST(FullscreenTest, TheToggleIsStoredAndComesBackAtTheNextStart) {
  Log::SetStderr(false);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Scene scene(1);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first start" : "next start");
    std::string error;
    std::unique_ptr<Window> window = Window::Open(error);
    ASSERT_NE(window, nullptr) << error;
    ApplyStoredFullscreen(scene, *window);
    EXPECT_EQ(window->fullscreen(), run == 1);
    if (run == 0) {
      ToggleFullscreen(scene, *window);
      EXPECT_TRUE(window->fullscreen());
      EXPECT_EQ(Read(scene.prefs(), Keys::PREFS_FULLSCREEN), 1);
    }
  }
  std::string error;
  std::unique_ptr<Window> window = Window::Open(error);
  ASSERT_NE(window, nullptr) << error;
  ApplyStoredFullscreen(scene, *window);
  ToggleFullscreen(scene, *window);  // back to a window
  EXPECT_FALSE(window->fullscreen());
  EXPECT_EQ(Read(scene.prefs(), Keys::PREFS_FULLSCREEN), 0);
  unsetenv("SDL_VIDEODRIVER");
  Log::SetStderr(true);
}

}  // namespace
}  // namespace zk
