// zembrak: the command line, then the program.
// g++ 12 sees null dereferences in CLI11's inlined string code that cannot happen.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <CLI/CLI.hpp>
#pragma GCC diagnostic pop

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/App.h"
#include "app/DataPaths.h"
#include "app/IconFiles.h"
#include "engine/data/SceneData.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole text as one number or gives nothing. from_chars ignores the locale and takes
// neither a leading space nor a plus sign, and ptr must reach the end: "1e3" gives 1000, while
// "5s" stops at the s and gives nullopt. The words "nan" and "inf" do parse, so a caller that
// needs a finite value has to test for it.
std::optional<double> ToDouble(const std::string& text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Game seconds: a finite number in [0, kMaxRunSeconds]; "nan" and "inf" are refused.
CLI::Validator SecondsCheck() {
  // An empty string returned from a validator means the value is accepted; any other text becomes
  // the error shown to the user.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const std::optional<double> value = ToDouble(text);
        // NaN is caught here to get the plain message. Infinity passes this line and fails the
        // range test below.
        if (!value || std::isnan(*value)) return "'" + text + "' is not a number";
        if (!(*value >= 0.0 && *value <= zk::kMaxRunSeconds)) {
          return "'" + text + "' is not a number of seconds between 0 and " + std::to_string(std::llround(zk::kMaxRunSeconds));
        }
        return {};
      },
      "");
}

// Accepts decimal digits that fit 64 bits and nothing else, which is what lets main call
// std::stoull without a handler. "007" passes, "1.5" is not a number, and 18446744073709551616,
// one past the largest, is out of range.
CLI::Validator SeedCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        uint64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        if (ec == std::errc::result_out_of_range || (!text.empty() && text[0] == '-' && ToDouble(text))) {
          return "'" + text + "' is out of range (a whole number from 0 to 18446744073709551615)";
        }
        if (!digits || ec != std::errc() || ptr != end) return "'" + text + "' is not a number";
        return {};
      },
      "");
}

// A script or a replay is a regular file: a folder, a device or a FIFO is refused here.
CLI::Validator RegularFileCheck(std::string kind) {
  // The lambda keeps its own copy of `kind`, because the parser runs it long after this function
  // has returned.
  return CLI::Validator(
      [kind](std::string& file) -> std::string {
        std::error_code ec;
        // With an error_code a failed lookup shows up in the status instead of throwing out of the
        // parser. Links are followed, so a link to a regular file passes.
        const fs::file_status status = fs::status(file, ec);
        if (file.empty()) return "the file name is empty";
        if (!fs::exists(status)) return "'" + file + "' does not exist";
        if (fs::is_directory(status)) return "'" + file + "' is a folder, not a " + kind;
        if (!fs::is_regular_file(status)) return "'" + file + "' is not a regular file";
        return {};
      },
      "");
}

// The picture's folder must be there: a mistyped folder is not made anew.
CLI::Validator PictureFileCheck() {
  // The file itself need not exist yet. "shots/a.png" needs the folder shots, while a bare "a.png"
  // has an empty parent path and means the current folder.
  return CLI::Validator(
      [](std::string& file) -> std::string {
        if (file.empty()) return "the file name is empty";
        const fs::path parent = fs::path(file).parent_path();
        std::error_code ec;
        // A folder that cannot be looked up counts as missing: is_directory then gives false and
        // sets `ec`.
        if (!parent.empty() && !fs::is_directory(parent, ec)) {
          return "the folder '" + parent.string() + "' does not exist";
        }
        // A device or a FIFO is no picture file; a write error on a real file is caught when it is written.
        const fs::file_status status = fs::status(file, ec);
        if (fs::exists(status) && !fs::is_regular_file(status)) return "'" + file + "' is not a regular file";
        return {};
      },
      "");
}

}  // namespace

// Numbers and paths are first bound to local strings, so the validators see the text as typed, and
// are moved into `options` only after the parse has succeeded. The count() tests leave the
// defaults of AppOptions alone for whatever was not given. Flags write straight into `options`.
int main(int argc, char** argv) {
  zk::AppOptions options;
  std::string seconds;
  std::string seed;
  std::string at;
  std::string dataDir;
  // Set before the option is declared, since capture_default_str shows the value held at that
  // moment in the help. The environment variable replaces it only when --scene-data is not on the
  // command line.
  std::string sceneData = zk::ShippedSceneData(zk::RunningBinary()).string();

  CLI::App cli{"Zembrak: a snake arena game against AI rivals."};
  CLI::Option* headlessOption = cli.add_flag("--headless", options.headless, "Run without a window: frames of 1/60 s as fast as they go");
  CLI::Option* secondsOption =
      cli.add_option("--seconds", seconds, "Game seconds to run (default: 5 headless; in a window 0 = until closed)")
          ->type_name("SECONDS")->check(SecondsCheck());
  CLI::Option* seedOption = cli.add_option("--seed", seed, "Seed of the random generator (default: a fresh one)")
                                 ->type_name("N")->check(SeedCheck());
  // Shared by --data-dir and --write-icons. An empty name is refused here, before it could be
  // taken for a path.
  const CLI::Validator notEmpty([](std::string& dir) { return dir.empty() ? "the folder name is empty" : ""; }, "DIR");
  CLI::Option* dataDirOption =
      cli.add_option("--data-dir", dataDir,
                     "Folder of the saved data (default: $XDG_DATA_HOME/zembrak or ~/.local/share/zembrak)")
          ->check(notEmpty);
  std::string script;
  CLI::Option* scriptOption =
      cli.add_option("--script", script,
                     "Headless: run this script (commands: wait, frames, call, click, axis, pref, dump, screen, "
                     "screenshot, quit)")
          ->type_name("FILE")->check(RegularFileCheck("script"));
  CLI::Option* autopilotOption =
      cli.add_flag("--autopilot", options.autopilot, "Headless: a simple bot plays match after match");
  // An exclusion works both ways. With the two on --replay below, at most one of script, autopilot
  // and replay can be given.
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
          ->type_name("FILE")->check(PictureFileCheck());
  CLI::Option* atOption =
      cli.add_option("--at", at, "Game time of the --screenshot, in seconds")->type_name("SECONDS")->check(SecondsCheck());
  // needs() works in one direction only, so both calls are required: --screenshot or --at alone is
  // a usage error, and a screenshot request has a time that was typed in.
  screenshotOption->needs(atOption);
  atOption->needs(screenshotOption);
  cli.add_flag("--measure-drawing", options.measureDrawing,
               "Headless: draw every frame with the software renderer and print what a frame costs");
  std::string iconDir;
  CLI::Option* iconsOption =
      cli.add_option("--write-icons", iconDir, "Draw the game's icons into this folder as PNGs and a favicon, then end")
          ->type_name("DIR")->check(notEmpty);
  std::string recordSound;
  CLI::Option* recordOption =
      cli.add_option("--record-sound", recordSound,
                     "Headless: render the run's music and sound effects offline into this WAV file (mono, 16-bit)")
          ->type_name("FILE");
  recordOption->needs(headlessOption);
  std::string recordFrom;
  CLI::Option* recordFromOption =
      cli.add_option("--record-from", recordFrom, "Game seconds into the run at which the --record-sound WAV begins")
          ->type_name("SECONDS")->check(SecondsCheck());
  // The needs form a chain: --record-from requires --record-sound, which in turn requires
  // --headless.
  recordFromOption->needs(recordOption);
  std::string replay;
  CLI::Option* replayOption =
      cli.add_option("--replay", replay,
                     "Play this recorded match (headless: re-run it and print its match line; nothing is saved)")
          ->type_name("FILE")->check(RegularFileCheck("replay"));
  replayOption->excludes(scriptOption);
  replayOption->excludes(autopilotOption);
  cli.add_option("--scene-data", sceneData, "Scene data file")->envname("ZEMBRAK_SCENE_DATA")->capture_default_str();
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for help arrives as a ParseError too. exit() prints the help or the error and
    // returns 0 for help; the library's various other codes are folded into kExitUsage.
    const int code = cli.exit(e);
    return code == 0 ? zk::kExitOk : zk::kExitUsage;
  }
  // Icon writing ends the program before the checks below and before RunApp, so other options
  // given with it must still parse but have no further effect.
  if (iconsOption->count() > 0) {
    if (const std::string error = zk::WriteIcons(iconDir); !error.empty()) {
      zk::ReportFatal(error);
      return zk::kExitFailure;
    }
    return zk::kExitOk;
  }
  // The checks above passed, so these read.
  if (secondsOption->count() > 0) options.seconds = ToDouble(seconds).value_or(0.0);
  // value_or only unwraps the optional; the validator has already refused any text that would
  // leave it empty.
  if (atOption->count() > 0) options.screenshotAt = ToDouble(at).value_or(0.0);
  if (seedOption->count() > 0) options.seed = std::stoull(seed);
  if (dataDirOption->count() > 0) options.dataDir = dataDir;
  // Copied without a count() test because the string holds a usable path in each case: typed, from
  // the environment, or the shipped default.
  options.sceneData = sceneData;
  if (scriptOption->count() > 0) options.script = script;
  if (screenshotOption->count() > 0) options.screenshot = screenshot;
  if (recordOption->count() > 0) options.recordSound = recordSound;
  if (recordFromOption->count() > 0) options.recordFrom = ToDouble(recordFrom).value_or(0.0);
  if (replayOption->count() > 0) options.replay = replay;
  // A shot later than the end would not be reached: --seconds 10 with --at 12 is refused, --at 10
  // is allowed. Nothing is compared when no run length is set.
  if (options.screenshot && options.seconds && *options.seconds < options.screenshotAt) {
    std::cerr << "zembrak: --at is past the end of the run (--seconds)" << std::endl;
    return zk::kExitUsage;
  }
  // Checked by hand after the parse, with one message for all three. The same need of
  // --record-sound was already enforced by needs().
  if ((options.script || options.autopilot || options.measureDrawing) && !options.headless) {
    std::cerr << "zembrak: --script, --autopilot and --measure-drawing need --headless" << std::endl;
    return zk::kExitUsage;
  }

  // Handlers are tried from top to bottom, so the scene data case stays ahead of the general one
  // to keep its own exit code.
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
