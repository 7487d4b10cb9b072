// A whole session without a window, from an empty data folder: the tutorial's
// match left through the home button, then a match to the death, the result
// screen, a replay to a second death, and back to the menu; the store after.
// A small crowded arena makes both deaths come within seconds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ZembrakProcess.h"
#include "scene/SceneConfig.h"

namespace zk {
namespace {

using nlohmann::json;

class ScriptedMatchTest : public testing::ZembrakProcessTest {};

std::vector<std::string> Screens(const json& dump) { return dump["screens"].get<std::vector<std::string>>(); }
int Pref(const json& dump, const char* key) { return dump["prefs"].value(key, -1); }
int Label(const json& dump, const char* label) { return std::stoi(dump["labels"][label].get<std::string>()); }

TEST_F(ScriptedMatchTest, TutorialMatchDeathResultReplayDeathMenu) {
  // The player heads right all along; the rim turns it back into the crowd.
  const std::string script =
      UntilArena() +
      "wait 2\n"
      "dump\n"  // 0: the menu after start-up
      "call GameManager.OnPlayButton\n"
      "axis Horizontal 1\n"
      "wait 1\n"
      "dump\n"  // 1: the tutorial's first hint
      "call GameManager.Tutorial1Complete\n"
      "call GameManager.SnakeSpeedManager true\n"
      "wait 0.5\n"
      "call GameManager.SnakeSpeedManager false\n"
      "wait 3\n"
      "dump\n"  // 2: tasks done, home button up
      "call GameManager.OnGameOverPlayButton\n"
      "wait 6\n"
      "dump\n"  // 3: the menu again, rivals roaming behind it
      "call GameManager.OnPlayButton\n"
      "wait 25\n"
      "dump\n"  // 4: the first result screen
      "call GameManager.OnReplayButtonPressed\n"
      "wait 1\n"
      "dump\n"  // 5: the replay's match
      "wait 25\n"
      "dump\n"  // 6: the second result screen
      "call GameManager.OnGameOverPlayButton\n"
      "wait 4\n"
      "dump\n"  // 7: the menu
      "quit\n";
  testing::ProcessResult r = RunScript(script, {"--scene-data", TinyArena()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<json> dumps = r.JsonLinesWith("screens");
  ASSERT_EQ(dumps.size(), 8u) << r.out;
  const std::vector<std::string> menu = {"mainMenuCanvas", "snakeLooknFellBoard", "CoinObject"};
  const std::vector<std::string> result = {"gameOverCanvas", "CoinObject"};

  // Start-up: the first-start coins, no rival made for the tutorial's match.
  EXPECT_EQ(Screens(dumps[0]), menu);
  EXPECT_EQ(dumps[0]["coins"], 7500);
  EXPECT_EQ(Label(dumps[0], "CoinText"), 7500);
  EXPECT_EQ(dumps[0]["factory"]["used"], 0);
  EXPECT_TRUE(dumps[0]["population"].empty()) << "the idle player's snake is not listed";

  const std::vector<std::string> tutorial = {"InGameCanvas", "InGameJoystickCanvas", "scoreboardCanvas", "Tutorial1"};
  EXPECT_EQ(Screens(dumps[1]), tutorial);
  ASSERT_EQ(dumps[1]["population"].size(), 1u);
  EXPECT_EQ(dumps[1]["population"][0]["name"], "You");
  EXPECT_GE(dumps[1]["player"]["points"].get<int>(), 250) << "lifted to the floor at once";
  const std::vector<std::string> tasksDone = {"InGameCanvas", "InGameJoystickCanvas", "inGameJoystickHomeButton",
                                              "scoreboardCanvas", "SpeedBtn", "TutorialComplete"};
  EXPECT_EQ(Screens(dumps[2]), tasksDone);
  const int tutorialFood = dumps[2]["FoodPoints"];

  // Home from the tutorial's match: the tutorial is over, its pellets are paid.
  EXPECT_EQ(Screens(dumps[3]), menu);
  EXPECT_EQ(Pref(dumps[3], "Tutorial"), 1);
  EXPECT_EQ(dumps[3]["coins"], 7500 + tutorialFood);
  EXPECT_EQ(dumps[3]["isPlayerActive"], false);
  EXPECT_GE(dumps[3]["factory"]["used"].get<int>(), 5) << "rivals roam behind the menu";

  // Two deaths, each on its result screen with the pellets of its match.
  int coins = dumps[3]["coins"];
  for (const json* shown : {&dumps[4], &dumps[6]}) {
    const json& d = *shown;
    EXPECT_EQ(Screens(d), result);
    EXPECT_FALSE(d["player"]["active"].get<bool>());
    const int food = d["FoodPoints"];
    EXPECT_EQ(Label(d, "FinalCoins"), food);
    EXPECT_EQ(Label(d, "Final2xCoins"), 2 * food);
    EXPECT_EQ(Label(d, "GameOverLenghtText"), d["player"]["points"].get<int>());
    EXPECT_EQ(d["coins"], coins) << "nothing is paid before the screen is left";
    coins += food;
  }
  EXPECT_GT(dumps[4]["FoodPoints"].get<int>() + dumps[6]["FoodPoints"].get<int>(), 0);
  // The replay paid the first match and started the next one at once.
  EXPECT_EQ(dumps[5]["coins"], dumps[3]["coins"].get<int>() + dumps[4]["FoodPoints"].get<int>());
  EXPECT_EQ(dumps[5]["player"]["active"], true);

  // Back in the menu: paid once more, and the last match's figures stored.
  const json& last = dumps[7];
  EXPECT_EQ(Screens(last), menu);
  EXPECT_EQ(last["coins"], coins);
  EXPECT_EQ(Label(last, "CoinText"), coins);
  EXPECT_EQ(Pref(last, "KEY_LAST_SCORE"), dumps[6]["player"]["points"].get<int>());
  EXPECT_EQ(Pref(last, "KEY_LAST_KILLS"), dumps[6]["PlayerKills"].get<int>());
  const int best = std::max({dumps[2]["player"]["points"].get<int>(), dumps[4]["player"]["points"].get<int>(),
                             dumps[6]["player"]["points"].get<int>()});
  EXPECT_EQ(Pref(last, "KEY_BEST_SCORE"), best);
  EXPECT_GT(std::stoll(last["prefs"]["KEY_LAST_SURVIVAL_TIME"].get<std::string>()), 0);

  // The store on disk holds what the game showed last.
  const json stored = json::parse(ReadAll(DataDir() / "prefs.json"), nullptr, false);
  ASSERT_TRUE(stored.is_object());
  EXPECT_NE(stored.dump().find("\"PlayerCoins\""), std::string::npos);
  EXPECT_NE(stored.dump().find(std::to_string(coins)), std::string::npos);
}

}  // namespace
}  // namespace zk
