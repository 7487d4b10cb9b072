// zembrak: the command line, then the program.
// g++ 12 sees null dereferences in CLI11's inlined string code that cannot happen.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <CLI/CLI.hpp>
#pragma GCC diagnostic pop

#include <cstdint>
#include <exception>
#include <iostream>
#include <string>

#include "app/App.h"
#include "engine/data/SceneData.h"
#include "scene/SceneConfig.h"

namespace {

}  // namespace

int main(int argc, char** argv) {
  zk::AppOptions options;
  double seconds = 0.0;
  uint64_t seed = 0;
  std::string dataDir;
  std::string sceneData = zk::DefaultSceneDataPath().string();

  CLI::App cli{"Zembrak: a snake arena game against AI rivals."};
  cli.add_flag("--headless", options.headless, "Run without a window: frames of 1/60 s as fast as they go");
  CLI::Option* secondsOption =
      cli.add_option("--seconds", seconds, "Game seconds to run (default: 5 headless; in a window 0 = until closed)")
          ->check(CLI::Range(0.0, zk::kMaxRunSeconds));
  CLI::Option* seedOption = cli.add_option("--seed", seed, "Seed of the random generator (default: a fresh one)")
                                 ->check(CLI::NonNegativeNumber);
  const CLI::Validator notEmpty([](std::string& dir) { return dir.empty() ? "the folder name is empty" : ""; }, "DIR");
  CLI::Option* dataDirOption =
      cli.add_option("--data-dir", dataDir,
                     "Folder of the saved data (default: $XDG_DATA_HOME/zembrak or ~/.local/share/zembrak)")
          ->check(notEmpty);
  std::string script;
  CLI::Option* scriptOption =
      cli.add_option("--script", script, "Headless: run this script (wait, frames, call, axis, pref, dump, quit)")
          ->check(notEmpty);
  CLI::Option* autopilotOption =
      cli.add_flag("--autopilot", options.autopilot, "Headless: a simple bot plays match after match");
  scriptOption->excludes(autopilotOption);
  cli.add_flag("--ads-no-fill", options.adsNoFill, "The advertising stand-in has no advert to show: no video completes");
  cli.add_flag("--ads-wait-for-close", options.adsWaitForClose,
               "Headless: each advert stays on screen until a script clicks AdCloseButton, as in a window");
  cli.add_flag("--games-service-fails", options.gamesServiceFails,
               "The games-service stand-in answers every sign-in and achievement report with a failure");
  std::string screenshot;
  CLI::Option* screenshotOption =
      cli.add_option("--screenshot", screenshot,
                     "Write the frame at --at seconds of game time to this PNG (software renderer, no display needed)")
          ->check(notEmpty);
  CLI::Option* atOption = cli.add_option("--at", options.screenshotAt, "Game time of the --screenshot, in seconds")
                              ->check(CLI::Range(0.0, zk::kMaxRunSeconds));
  screenshotOption->needs(atOption);
  atOption->needs(screenshotOption);
  cli.add_flag("--measure-drawing", options.measureDrawing,
               "Headless: draw every frame with the software renderer and print what a frame costs");
  cli.add_option("--scene-data", sceneData, "Scene data file")->envname("ZEMBRAK_SCENE_DATA")->capture_default_str();
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);
    return code == 0 ? zk::kExitOk : zk::kExitUsage;
  }
  if (secondsOption->count() > 0) options.seconds = seconds;
  if (seedOption->count() > 0) options.seed = seed;
  if (dataDirOption->count() > 0) options.dataDir = dataDir;
  options.sceneData = sceneData;
  if (scriptOption->count() > 0) options.script = script;
  if (screenshotOption->count() > 0) options.screenshot = screenshot;
  if (options.screenshot && options.seconds && *options.seconds < options.screenshotAt) {
    std::cerr << "zembrak: --at is past the end of the run (--seconds)" << std::endl;
    return zk::kExitUsage;
  }
  if ((options.script || options.autopilot || options.measureDrawing) && !options.headless) {
    std::cerr << "zembrak: --script, --autopilot and --measure-drawing need --headless" << std::endl;
    return zk::kExitUsage;
  }

  try {
    return zk::RunApp(options);
  } catch (const zk::SceneDataError& e) {
    // A value read while the scene is built; the saved data is left as it was.
    zk::ReportFatal(e.what());
    return zk::kExitBadSceneData;
  } catch (const std::exception& e) {
    zk::ReportFatal(std::string("unexpected error: ") + e.what());
    return zk::kExitFailure;
  }
}
