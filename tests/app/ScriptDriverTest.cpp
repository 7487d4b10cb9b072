// The script driver: what it refuses before the game runs, and what it does to the store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ZembrakProcess.h"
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
      {"dump now", "1: 'dump' takes no argument"},
      {"screenshot   ", "1: 'screenshot' needs a file name"},
      {"click  \t", "1: 'click' needs the name of a UI object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string error;
    EXPECT_FALSE(ScriptDriver::Parse(c.script, "s.txt", error).has_value());
    EXPECT_EQ(error, std::string("script s.txt:") + c.message);
  }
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
  nlohmann::json data = nlohmann::json::parse(ReadAll(DefaultSceneDataPath()));
  data["arena"]["spawnCircleLenght"] = 22;
  data["arena"]["playerSpawnPoints"] = nlohmann::json::array({nlohmann::json::array({0, 0, 0})});
  data["population"]["minimalSpawnDistanceToPlayer"] = 8;
  const std::string arena = WriteFile("tiny-arena.json", data.dump(2)).string();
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

}  // namespace
}  // namespace zk
