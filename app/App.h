#pragma once
// The program: loads the scene data, opens the player's saved data, builds
// the scene and runs it in a window or headless.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace zk {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // no display, a failed save, an unexpected error
inline constexpr int kExitBadSceneData = 2;
inline constexpr int kExitReplay = 3;   // a replay that does not read, does not fit this game or went astray
inline constexpr int kExitUsage = 64;  // a bad command line

inline constexpr double kDefaultHeadlessSeconds = 5.0;
// Long enough for any real run; bounded so the frame count cannot overflow.
inline constexpr double kMaxRunSeconds = 1.0e7;

struct AppOptions {
  bool headless = false;
  // Game seconds to run; unset: kDefaultHeadlessSeconds headless, until closed in a window.
  std::optional<double> seconds;
  std::optional<uint64_t> seed;  // unset: a fresh seed, logged so a run can be repeated
  std::optional<std::filesystem::path> dataDir;
  std::filesystem::path sceneData;
  std::optional<std::filesystem::path> script;  // headless: the script driver runs it, then the run ends
  bool autopilot = false;                       // headless: the bot plays
  bool adsNoFill = false;                       // the advertising stand-in shows nothing, pays nothing
  bool adsWaitForClose = false;                 // headless: adverts stay until closed, as in a window
  bool gamesServiceFails = false;               // sign-ins and achievement reports complete with failure
  // A PNG of the frame at game time `screenshotAt`, drawn by the software renderer.
  std::optional<std::filesystem::path> screenshot;
  double screenshotAt = 0.0;
  bool measureDrawing = false;  // headless: draw every frame offscreen and report the cost
  // Headless: the mix of music and effects, rendered offline, written to this WAV.
  std::optional<std::filesystem::path> recordSound;
  double recordFrom = 0.0;  // seconds into the run the WAV begins
  // Play this recorded match instead of a new run: headless it is re-run and its match line printed.
  std::optional<std::filesystem::path> replay;
};

int RunApp(const AppOptions& options);

// One plain line on stderr (no timestamp, so it reads well at a prompt), also kept in the log ring.
void ReportFatal(std::string_view message);

}  // namespace zk
