// The script driver: what it refuses before the game runs, and what it does to the store.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PngPixels.h"
#include "ZembrakProcess.h"
#include "app/ReplayControls.h"
#include "app/ScriptDriver.h"
#include "scene/SceneConfig.h"

namespace zk {
namespace {

using testing::fs::exists;

TEST(ScriptDriverParse, ErrorsNameTheLine) {
  struct Case {
    const char* script;
    const char* message;  // the whole error after "script s.txt:"
  };
  const Case cases[] = {
      {"wait 1\nfly away\n", "2: unknown command 'fly'"},
      {"# a comment\n\n  call GameManager.NoSuchThing\n", "3: unknown operation 'GameManager.NoSuchThing'"},
      {"call GameManager.SnakeSpeedManager maybe", "1: 'GameManager.SnakeSpeedManager' takes true or false, not 'maybe'"},
      {"call GameManager.SnakeSpeedManager", "1: 'GameManager.SnakeSpeedManager' needs an argument: true or false"},
      {"call GameManager.UpdateCoin 1.5", "1: 'GameManager.UpdateCoin' takes an integer, not '1.5'"},
      {"call GameManager.OnPlayButton now", "1: 'GameManager.OnPlayButton' takes no argument, not 'now'"},
      {"call GameManager.UpdateCoin 1 2", "1: 'call' takes at most one argument"},
      {"frames 1\npref set bool Tutorial 1", "2: 'pref set' takes a type: int, float or text, not 'bool'"},
      {"pref set int Tutorial 99999999999", "1: 'pref set int' takes a 32-bit integer"},
      {"pref set float Volume loud", "1: 'pref set float' takes a number"},
      {"pref drop Tutorial", "1: 'pref' takes set or del, not 'drop'"},
      {"wait -1", "1: 'wait' takes a number of seconds, 0 or more"},
      {"axis Horizontal", "1: 'axis' takes a name and a number"},
      {"dump now", "1: 'dump' takes nothing, 'pellets', 'player' or 'layout'"},
      {"screenshot   ", "1: 'screenshot' needs a file name"},
      {"screen 9000 390", "1: 'screen' takes a width and a height in pixels, 320x240 to 4096x4096"},
      {"click  \t", "1: 'click' needs the name of a UI object"},
      {"watch 3 you kill a.png", "1: 'watch' takes a speed (0.5 1 2 4 8), you|leader|killer, seconds|kill|death and a file name"},
      {"watch 4 killer -1 a.png", "1: 'watch' takes a speed (0.5 1 2 4 8), you|leader|killer, seconds|kill|death and a file name"},
      {"watch 4 killer kill", "1: 'watch' takes a speed (0.5 1 2 4 8), you|leader|killer, seconds|kill|death and a file name"},
      {"screen 844", "1: 'screen' takes a width and a height in pixels, 320x240 to 4096x4096"},
      {"screen 100 100", "1: 'screen' takes a width and a height in pixels, 320x240 to 4096x4096"},
      // Stored changed (U+FFFD) once; now refused where it was written.
      {"wait 1\npref set text PlayerName Zo\xeb", "2: 'pref set text' takes UTF-8 text; this value is not UTF-8"},
      {"fly\x1b[2J", "1: unknown command 'fly\\x1b[2J'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string error;
    EXPECT_FALSE(ScriptDriver::Parse(c.script, "s.txt", error).has_value());
    EXPECT_EQ(error, std::string("script s.txt:") + c.message);
  }
}

TEST(ScriptDriverLoad, OnlySmallRegularFilesAreRead) {
  testing::fs::path dir = testing::fs::temp_directory_path() / ("zembrak-scripts-" + std::to_string(getpid()));
  testing::fs::create_directories(dir);
  const testing::fs::path fifo = dir / "fifo.zs";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const testing::fs::path huge = dir / "huge.zs";
  std::ofstream(huge) << "wait 1\n";
  testing::fs::resize_file(huge, kMaxScriptBytes + 1);
  const std::pair<testing::fs::path, const char*> cases[] = {
      {fifo, "is not a regular file"},  // once blocked for ever
      {"/dev/zero", "is not a regular file"},  // once grew to gigabytes
      {dir, "is a folder, not a file"},  // once ran as an empty script
      {huge, "more than the 4194304 allowed"},
  };
  for (const auto& [file, why] : cases) {
    SCOPED_TRACE(file.string());
    std::string error;
    EXPECT_FALSE(ScriptDriver::Load(file, error).has_value());
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
  testing::fs::remove_all(dir);
}

TEST(ScriptDriverParse, TextValuesKeepTheRestOfTheLine) {
  std::string error;
  auto driver = ScriptDriver::Parse("pref set text PlayerName   Zoë ’s  snake ▽  \r\nwait 0.5\n", "s.txt", error);
  ASSERT_TRUE(driver) << error;
  ASSERT_EQ(driver->commands().size(), 2u);
  EXPECT_EQ(driver->commands()[0].text, "Zoë ’s  snake ▽");
  EXPECT_EQ(driver->commands()[1].frames, 30);
}

class ScriptRunTest : public testing::ZembrakProcessTest {};

TEST_F(ScriptRunTest, AFailingScriptExitsWithTwoAndSavesNothing) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      // Found while reading: the game never starts.
      {"pref set int PlayerCoins 5\nwait 1\ncall GameManager.Nope\n", "script.txt:3: unknown operation 'GameManager.Nope'"},
      {"pref set int PlayerCoins 5\npref set long PlayerCoins 6\n", "script.txt:2: 'pref set' takes a type"},
      // Found while running: the arena scene, which binds the operations, loads after the loading screen.
      {"pref set int PlayerCoins 5\ncall GameManager.OnPlayButton\n", "script.txt:2: 'GameManager.OnPlayButton' is not bound"},
      {"pref set int PlayerCoins 5\nwait 1\ncall GameManager.OnPlayButton\n",
       "script.txt:3: 'GameManager.OnPlayButton' is not bound"},
      // A user could not click these: the result screen is hidden in the menu, a label is no button.
      {"pref set int PlayerCoins 5\nwait 1\nclick ReplayButton\n", "script.txt:5: click: 'ReplayButton' is hidden"},
      {"pref set int PlayerCoins 5\nwait 1\nclick CoinText\n",
       "script.txt:5: click: 'CoinText' is not clickable (it is not a button)"},
      {"pref set int PlayerCoins 5\nwait 1\nclick No Such Thing\n",
       "script.txt:5: click: no object named 'No Such Thing' in the scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The clicks come once the arena is there (two lines more in front of them).
    const std::string script(c.script);
    const bool clicks = script.find("click") != std::string::npos;
    testing::ProcessResult r = RunScript(clicks ? UntilArena() + script : script);
    EXPECT_EQ(r.exitCode, kExitScript) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // A script that fails while reading never starts the game; one that fails
    // later leaves the data as the game last flushed it (the look preview
    // writes its first-start look as soon as the arena is up).
    if (!clicks) {
      EXPECT_FALSE(exists(DataDir() / "prefs.json"));
    }
    remove_all(DataDir());
  }
}

TEST_F(ScriptRunTest, PrefSetDeleteAndDumpRoundTrip) {
  const std::string name = "Zoë ’s \"snake\" ▽";
  testing::ProcessResult r = RunScript(
      "pref set int Tutorial 1\n"
      "pref set float PREFS_SOUND_VOLUME 0.25\n"
      "pref set text PlayerName " + name + "\n"
      "pref set int Scratch 3\n"
      "dump\n"
      "pref del Scratch\n"
      "frames 2\n"
      "dump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = r.JsonLinesWith("prefs");
  ASSERT_EQ(dumps.size(), 2u) << r.out;
  EXPECT_EQ(dumps[0]["frame"], 0);
  EXPECT_EQ(dumps[0]["prefs"]["Scratch"], 3);
  EXPECT_EQ(dumps[0]["prefs"]["PlayerName"], name);
  EXPECT_EQ(dumps[1]["frame"], 2);
  EXPECT_FALSE(dumps[1]["prefs"].contains("Scratch"));
  EXPECT_EQ(dumps[1]["prefs"]["Tutorial"], 1);
  EXPECT_FLOAT_EQ(dumps[1]["prefs"]["PREFS_SOUND_VOLUME"].get<float>(), 0.25f);

  // The run's end saved the store: a second run reads it back.
  r = RunScript("dump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto again = r.JsonLinesWith("prefs");
  ASSERT_EQ(again.size(), 1u) << r.out;
  EXPECT_EQ(again[0]["prefs"]["PlayerName"], name);
  EXPECT_EQ(again[0]["prefs"]["Tutorial"], 1);
  EXPECT_FALSE(again[0]["prefs"].contains("Scratch"));
}

TEST_F(ScriptRunTest, AMatchIsLeftByClickingTheResultScreensButtons) {
  // A small crowded arena, so the player heading right dies within a minute (seed 7: about 45 s, then 20 s).
  const std::string arena = TinyArena();
  testing::ProcessResult r = RunScript(
      // A returning player: past the tutorial, the terms accepted long ago.
      "pref set int Tutorial 1\npref set int GDPR_Window 1\n" + UntilArena() +
      "wait 1\n"
      "call GameManager.OnPlayButton\n"
      "axis Horizontal 1\n"
      "wait 60\n"
      "dump\n"
      "click ReplayButton\n"
      "wait 1\n"
      "dump\n"
      "wait 40\n"
      "click GameOverPlayButton\n"
      // The teardown's loading screen stays 2.5 s after the last of some 30 rivals, one a frame.
      "wait 4\n"
      "dump\n",
      {"--scene-data", arena});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = r.JsonLinesWith("screens");
  ASSERT_EQ(dumps.size(), 3u) << r.out;
  const std::vector<std::string> result = {"gameOverCanvas", "CoinObject"};
  EXPECT_EQ(dumps[0]["screens"].get<std::vector<std::string>>(), result);
  EXPECT_EQ(dumps[1]["player"]["active"], true) << "the replay started a match";
  EXPECT_EQ(dumps[2]["screens"].get<std::vector<std::string>>(),
            (std::vector<std::string>{"mainMenuCanvas", "snakeLooknFellBoard", "CoinObject"}));
}

// WATCH headless: the viewer drawn at the death with the camera on the killer,
// lit as the choice; the result screen and the coins as they were after.
TEST_F(ScriptRunTest, WatchDrawsTheViewerOnTheKillerAndLeavesTheResultAsItWas) {
  const std::string arena = TinyArena();
  const std::string shot = (DataDir().parent_path() / "zembrak-watch-killer.png").string();
  const std::string alive = (DataDir().parent_path() / "zembrak-watch-alive.png").string();
  testing::ProcessResult early = RunScript(UntilArena() + "watch 4 you 5 " + shot + "\n", {"--scene-data", arena});
  EXPECT_EQ(early.exitCode, kExitScript);
  EXPECT_NE(early.err.find("watch: no replay asked for"), std::string::npos) << early.err;
  remove_all(DataDir());

  testing::ProcessResult r = RunScript(
      "pref set int Tutorial 1\npref set int GDPR_Window 1\n" + UntilArena() +
          "wait 1\ncall GameManager.OnPlayButton\naxis Horizontal 1\nwait 60\ndump\n"
          "click WatchButton\n"
          "watch 4 killer death " + shot + "\n"
          "watch 1 you 3 " + alive + "\n"
          "wait 0.5\ndump\n",
      {"--scene-data", arena});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = r.JsonLinesWith("screens");
  ASSERT_EQ(dumps.size(), 2u) << r.out;
  EXPECT_EQ(dumps[0]["screens"], dumps[1]["screens"]);
  EXPECT_EQ(dumps[0]["screens"].get<std::vector<std::string>>(), (std::vector<std::string>{"gameOverCanvas", "CoinObject"}));
  EXPECT_EQ(dumps[0]["coins"], dumps[1]["coins"]);
  EXPECT_EQ(dumps[0]["PlayerKills"], dumps[1]["PlayerKills"]);
  const testing::PngPixels png(shot);
  ASSERT_FALSE(png.empty());
  const ReplayControls c = LayOutReplayControls(png.width(), png.height(), 1.0f);
  const auto lit = [&](const SDL_Rect& b) {
    const uint8_t* p = png.at(b.x + 3, b.y + 3);
    return p[0] > 200 && p[1] > 160 && p[2] < 120;  // the choice's gold
  };
  EXPECT_TRUE(lit(c.cameras[static_cast<size_t>(ReplayCamera::Killer)])) << "the killer was known and followed";
  EXPECT_FALSE(lit(c.cameras[static_cast<size_t>(ReplayCamera::You)]));
  EXPECT_TRUE(lit(c.speeds[3])) << "4x";
  std::filesystem::remove(shot);
  // While the player plays, the match's own gold BOOST (bottom right) is not drawn under the viewer's controls.
  const testing::PngPixels playing(alive);
  ASSERT_FALSE(playing.empty());
  const int cx = playing.width() - 135 - 85, cy = playing.height() - 115 - 85;
  int gold = 0;
  for (const auto& [x, y] : {std::pair{cx, cy - 78}, std::pair{cx - 78, cy}, std::pair{cx + 78, cy}, std::pair{cx, cy + 78}}) {
    const uint8_t* p = playing.at(x, y);
    gold += p[0] > 200 && p[1] > 160 && p[2] < 120 ? 1 : 0;
  }
  EXPECT_EQ(gold, 0) << "BOOST's ring shows";
  std::filesystem::remove(alive);
}

// The progression screens as a player meets them, by clicks from the menu:
// a spin claimed, a day claimed (not twice), both service screens opened and closed.
TEST_F(ScriptRunTest, TheProgressionScreensAreReachedAndPaidByClicks) {
  // Every piece of the wheel 250 gold, so the spin's prize is known whatever it lands on.
  nlohmann::json data = nlohmann::json::parse(ReadAll(DefaultSceneDataPath()));
  for (auto& piece : data["wheel"]["pieces"]) {
    piece["category"] = "Gold";
    piece["amount"] = 250;
  }
  const std::string scene = WriteFile("gold-wheel.json", data.dump(2)).string();
  testing::ProcessResult r = RunScript(
      "pref set int Tutorial 1\npref set int GDPR_Window 1\n" + UntilArena() +
      "wait 8\n"
      "dump\n"
      "click WheelButton\nframes 2\nclick TurnButton\nwait 5.5\n"
      "click ClaimButton\nframes 2\nclick CloseWheelButton\nframes 2\n"
      "click DailyButton\nframes 2\nclick ClaimDayButton\nframes 2\ncall DailyCalendarView.Claim\n"
      "click CloseDailyButton\nframes 2\n"
      "click AchievementsButton\nwait 0.5\nclick AchievementsBackButton\nframes 2\n"
      "click LeaderboardButton\nwait 0.5\nclick LeaderboardBackButton\nframes 2\n"
      "dump\n",
      {"--scene-data", scene});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = r.JsonLinesWith("coins");
  ASSERT_EQ(dumps.size(), 2u) << r.out;
  const int paid = dumps[1]["coins"].get<int>() - dumps[0]["coins"].get<int>();
  EXPECT_EQ(paid, 250 + 50) << "the spin's 250 and day 1's 50, once";
  EXPECT_EQ(dumps[1]["prefs"]["DailyCalendar_NextDay"], 1);
  EXPECT_NE(r.err.find("Games service: achievements screen requested"), std::string::npos);
  EXPECT_NE(r.err.find("Games service: leaderboard"), std::string::npos);
  EXPECT_EQ(dumps[1]["screens"].get<std::vector<std::string>>(),
            (std::vector<std::string>{"mainMenuCanvas", "snakeLooknFellBoard", "CoinObject"}));
}

}  // namespace
}  // namespace zk

namespace zk {
namespace {

TEST_F(ScriptRunTest, DumpsShowRivalsTheBoardPelletsAndThePlayersPieces) {
  testing::ProcessResult r = RunScript("pref set int Tutorial 1\npref set int GDPR_Window 1\n" + UntilArena() +
                                       "wait 3\ncall GameManager.OnPlayButton\nwait 4\ndump\ndump player\ndump pellets\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<nlohmann::json> dumps = r.JsonLinesWith("screens");
  ASSERT_EQ(dumps.size(), 3u) << r.out;
  const nlohmann::json& summary = dumps[0];
  ASSERT_GE(summary["population"].size(), 2u);
  int players = 0;
  for (const nlohmann::json& snake : summary["population"]) {
    for (const char* key : {"position", "yaw", "scale", "points", "pieces", "class", "dying", "loaded", "noMask",
                            "colorTemplate", "mask", "crown"}) {
      EXPECT_TRUE(snake.contains(key)) << key << " in " << snake.dump();
    }
    players += snake["player"].get<bool>() ? 1 : 0;
  }
  EXPECT_EQ(players, 1);
  // The board lists the biggest first, and its leader wears the crown.
  const nlohmann::json& rows = summary["scoreboard"]["rows"];
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0][0], summary["scoreboard"]["leader"]);
  for (const nlohmann::json& snake : summary["population"]) {
    if (snake["crown"].get<bool>()) {
      EXPECT_EQ(snake["name"], summary["scoreboard"]["leader"]);
    }
  }
  for (const char* key : {"lastSnakePoints", "sprinting", "match", "pelletStates"}) EXPECT_TRUE(summary.contains(key));
  EXPECT_EQ(summary["pelletStates"]["placed"], summary["pellets"]);
  // The summary stays small: the long lists only come when asked for.
  EXPECT_FALSE(summary.contains("playerPieces"));
  EXPECT_FALSE(summary.contains("pelletList"));

  const nlohmann::json& pieces = dumps[1]["playerPieces"];
  ASSERT_EQ(pieces.size(), dumps[1]["player"]["pieces"]);
  for (const nlohmann::json& piece : pieces) {
    for (const char* key : {"position", "alpha", "color", "glow", "order"}) EXPECT_TRUE(piece.contains(key));
  }
  const nlohmann::json& pellets = dumps[2]["pelletList"];
  const nlohmann::json& states = dumps[2]["pelletStates"];
  EXPECT_EQ(pellets.size(), states["placed"].get<size_t>() + states["flying"].get<size_t>());
  ASSERT_FALSE(pellets.empty());
  EXPECT_GT(pellets[0]["value"].get<double>(), 0.0);
}

}  // namespace
}  // namespace zk
