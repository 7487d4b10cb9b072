// The first launch from an empty data folder, as a player meets it: the
// loading screen, the terms window over the menu, the menu once accepted, a
// name typed and a match under that name; then a second launch that
// remembers both the name and the accepted terms.

#include <gtest/gtest.h>

#include <string>

#include "PngPixels.h"
#include "ZembrakProcess.h"
#include "app/ScriptDriver.h"
#include "game/flow/PrefKeys.h"

namespace zk {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;

class FirstLaunchTest : public testing::ZembrakProcessTest {};

using testing::Rgb;
struct Box {
  int x0, y0, x1, y1;
};

// The share of pixels in `box` within `tolerance` of `colour`; -1 when the file is no picture.
double ShareNear(const fs::path& file, Box box, Rgb colour, int tolerance = 40) {
  const testing::PngPixels png(file);
  if (png.empty()) return -1.0;
  size_t near = 0, total = 0;
  for (int y = box.y0; y < box.y1 && y < png.height(); ++y) {
    for (int x = box.x0; x < box.x1 && x < png.width(); ++x) {
      const Rgb p = png.rgb(x, y);
      near += std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                      std::abs(p.b - colour.b) <= tolerance
                  ? 1
                  : 0;
      ++total;
    }
  }
  return total ? static_cast<double>(near) / static_cast<double>(total) : 0.0;
}

constexpr Rgb kTitleGreen{158, 245, 122};
constexpr Rgb kButtonGreen{56, 199, 107};
constexpr Rgb kHeadingGold{255, 214, 77};

TEST_F(FirstLaunchTest, LoadingTermsMenuSettingsAndAMatchUnderTheTypedName) {
  const fs::path loading = tmp_ / "loading.png", terms = tmp_ / "terms.png", menu = tmp_ / "menu.png";
  const std::string name = "Zoë’s";
  const std::string script = "wait 1.5\n"
                             "screenshot " + loading.string() + "\n" + UntilArena() +
                             "wait 1.8\n"  // the menu is up; the terms window 1.5 s after the arena
                             "screenshot " + terms.string() + "\n"
                             "click AcceptTermsButton\n"
                             "wait 0.5\n"
                             "screenshot " + menu.string() + "\n"
                             "click RateButton\n"
                             // Settings on the way to the first match: the free joystick chosen.
                             "click SettingsButton\n"
                             "wait 0.6\n"
                             "click ControlsTab\n"
                             "click FreeJoystickButton\n"
                             "click MoreTab\n"
                             "click SettingsCloseButton\n"
                             "wait 0.2\n"
                             "call MainMenuGUI.OnNameEnter " + name + "\n"
                             "call GameManager.OnPlayButton\n"
                             "wait 1\n"
                             "dump\n";
  ProcessResult r = RunScript(script);
  ASSERT_EQ(r.exitCode, 0) << r.err;

  // The title on the loading screen; the window's heading and its accept
  // button; then the menu's title and play button, the window gone.
  EXPECT_GT(ShareNear(loading, {300, 200, 980, 320}, kTitleGreen), 0.15);
  EXPECT_GT(ShareNear(terms, {470, 220, 810, 268}, kHeadingGold), 0.1);
  EXPECT_GT(ShareNear(terms, {670, 440, 870, 494}, kButtonGreen), 0.3);
  EXPECT_GT(ShareNear(menu, {380, 40, 900, 130}, kTitleGreen), 0.1);
  EXPECT_GT(ShareNear(menu, {500, 496, 780, 576}, kButtonGreen), 0.3);
  EXPECT_LT(ShareNear(menu, {470, 220, 810, 268}, kHeadingGold), 0.01);
  // Headless, the rate button's link is only logged.
  EXPECT_NE(r.err.find("Links: open requested: https://zembrak.example/games"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("logged only"), std::string::npos) << r.err;

  const auto dumps = r.JsonLinesWith("population");
  ASSERT_EQ(dumps.size(), 1u) << r.out;
  ASSERT_EQ(dumps[0]["population"].size(), 1u);
  EXPECT_EQ(dumps[0]["population"][0]["name"], name) << "the snake and its scoreboard row wear the name";
  EXPECT_EQ(dumps[0]["prefs"][std::string(Keys::GDPR_Window.name)], 1);
  EXPECT_EQ(dumps[0]["prefs"][std::string(Keys::PREFS_JOYSTICK_CONTROL_MODE.name)], 0) << "the free joystick";

  // The next launch: the name is back, the terms window stays away.
  r = RunScript(UntilArena() + "wait 3\ncall GameManager.OnPlayButton\nwait 1\ndump\nclick AcceptTermsButton\n");
  EXPECT_EQ(r.exitCode, kExitScript);
  EXPECT_NE(r.err.find("'AcceptTermsButton' is hidden"), std::string::npos) << r.err;
  const auto again = r.JsonLinesWith("population");
  ASSERT_EQ(again.size(), 1u) << r.out;
  EXPECT_EQ(again[0]["prefs"][std::string(Keys::PlayerName.name)], name);
  ASSERT_FALSE(again[0]["population"].empty());
  EXPECT_EQ(again[0]["population"][0]["name"], name);
}

}  // namespace
}  // namespace zk
