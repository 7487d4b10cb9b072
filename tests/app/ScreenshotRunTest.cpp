// Screenshots from the command line and from a script: PNG files of the
// camera's screen, drawn without a display.

#include <set>

#include "PngPixels.h"
#include "ZembrakProcess.h"
#include "game/flow/PrefKeys.h"
#include "scene/SceneConfig.h"

namespace zk {
namespace {

using testing::ProcessResult;
using testing::ZembrakProcessTest;
class ScreenshotRunTest : public ZembrakProcessTest {};
namespace fs = std::filesystem;

// Distinct colours (coarsely binned) and the share of pixels unlike the top-left one.
struct Picture {
  int w = 0, h = 0;
  size_t colours = 0;
  double notBackground = 0.0;
};

Picture Inspect(const fs::path& file) {
  Picture pic;
  const testing::PngPixels png(file);
  if (png.empty()) return pic;
  pic.w = png.width();
  pic.h = png.height();
  std::set<uint32_t> bins;
  size_t other = 0, total = 0;
  const uint32_t first = png.word(0, 0);
  for (int y = 0; y < png.height(); y += 2) {
    for (int x = 0; x < png.width(); x += 2) {
      const uint32_t p = png.word(x, y);
      bins.insert((p & 0xf0f0f0u));
      other += p != first ? 1 : 0;
      ++total;
    }
  }
  pic.colours = bins.size();
  pic.notBackground = static_cast<double>(other) / static_cast<double>(total);
  return pic;
}

TEST_F(ScreenshotRunTest, MenuAndMatchScreenshotsAreWrittenAndShowTheArena) {
  const fs::path menu = tmp_ / "shots" / "menu.png";
  const fs::path match = tmp_ / "match.png";
  fs::create_directories(menu.parent_path());  // a missing folder is refused, not made
  const std::string script = "pref set int " + std::string(Keys::Tutorial.name) + " 1\n" + "pref set int " +
                             std::string(Keys::GDPR_Window.name) + " 1\n" + UntilArena() +
                             "wait 6\n"
                             "call GameManager.OnPlayButton\n"
                             "wait 4\n"
                             "screenshot " + match.string() + "\n";
  const ProcessResult run = RunScript(script, {"--screenshot", menu.string(), "--at", std::to_string(ArenaTime(5.0))});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const fs::path& file : {menu, match}) {
    SCOPED_TRACE(file.string());
    const Picture pic = Inspect(file);
    EXPECT_EQ(pic.w, 1280);
    EXPECT_EQ(pic.h, 720);
    EXPECT_GE(pic.colours, 8u);
    EXPECT_GT(pic.notBackground, 0.02);
  }
}

TEST_F(ScreenshotRunTest, AScreenshotTheRunNeverReachesIsAnError) {
  const fs::path shot = tmp_ / "late.png";
  const ProcessResult run = RunScript("wait 1\n", {"--screenshot", shot.string(), "--at", "30"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("before the screenshot"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(shot));
}

// The result screen of a seeded match, then the double-coins video through
// the advert overlay as a player closes it: the picture of each is written and
// not blank, and the video pays twice the pellets only once it is closed after its watch.
TEST_F(ScreenshotRunTest, TheResultScreenAndTheDoubleCoinsVideoAsAPlayerSeesThem) {
  // A small crowded arena, so the player heading right dies within a minute (seed 7: about 45 s).
  const std::string arena = TinyArena();
  const fs::path result = tmp_ / "result.png";
  const fs::path advert = tmp_ / "advert.png";
  const ProcessResult run = RunScript("pref set int Tutorial 1\n"
                                      "pref set int GDPR_Window 1\n" +
                                      UntilArena() +
                                      "wait 1\n"
                                      "click AdCloseButton\n"  // the app-open advert of the loading screen
                                      "call GameManager.OnPlayButton\n"
                                      "axis Horizontal 1\n"
                                      "wait 60\n"
                                      "click AdCloseButton\n"  // the interstitial after the game over
                                      "wait 0.2\n"
                                      "screenshot " + result.string() + "\n"
                                      "dump\n"
                                      "click DoubleCoinsButton\n"
                                      "wait 2\n"
                                      "screenshot " + advert.string() + "\n"
                                      "dump\n"
                                      "click AdCloseButton\n"
                                      "wait 0.5\n"
                                      "dump\n",
                                      {"--scene-data", arena, "--ads-wait-for-close"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const fs::path& file : {result, advert}) {
    SCOPED_TRACE(file.string());
    const Picture pic = Inspect(file);
    EXPECT_EQ(pic.w, 1280);
    EXPECT_GE(pic.colours, 8u);
    EXPECT_GT(pic.notBackground, 0.02);
  }
  const auto dumps = run.JsonLinesWith("coins");
  ASSERT_EQ(dumps.size(), 3u) << run.out;
  EXPECT_EQ(dumps[0]["screens"].get<std::vector<std::string>>(),
            (std::vector<std::string>{"gameOverCanvas", "CoinObject"}));
  const int coins = dumps[0]["coins"];
  const int pellets = dumps[0]["FoodPoints"];
  EXPECT_EQ(dumps[1]["coins"], coins) << "nothing before the video is closed";
  EXPECT_EQ(dumps[2]["coins"], coins + 2 * pellets);
  EXPECT_NE(dumps[2]["screens"].get<std::vector<std::string>>(), dumps[0]["screens"].get<std::vector<std::string>>());
}

}  // namespace
}  // namespace zk
