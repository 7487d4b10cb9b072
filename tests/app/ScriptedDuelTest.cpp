// Duels played through the menu's DUEL button as a player would, headless: one
// won on points when a short timer runs out, one lost on points to a rival that
// ate while the player only ran along the view's edge; screenshots of the
// countdown, the fight and both result screens.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PngPixels.h"
#include "ZembrakProcess.h"
#include "scene/SceneConfig.h"

namespace zk {
namespace {

using nlohmann::json;

class ScriptedDuelTest : public testing::ZembrakProcessTest {
 protected:
  // The shipped scene data with another length of the duel's timer; with
  // pellets too small to reach, nobody eats and the points stay even.
  std::string WithTimer(double seconds, bool eating = true) const {
    json data = json::parse(ReadAll(DefaultSceneDataPath()));
    data["duel"]["timerCount"] = seconds;
    if (!eating) data["food"]["colliderRadius"] = 0.001;
    return WriteFile("duel.json", data.dump(2)).string();
  }
  // Up to the DUEL button in the menu, rivals roaming behind it.
  static std::string ToTheMenu() {
    return "pref set int Tutorial 1\npref set int GDPR_Window 1\n" + UntilArena() + "wait 5\n";
  }
  std::string Shot(const char* name) const { return (tmp_ / name).string(); }
};

std::vector<std::string> Screens(const json& dump) { return dump["screens"].get<std::vector<std::string>>(); }
bool Has(const std::vector<std::string>& screens, const char* name) {
  for (const std::string& s : screens) {
    if (s == name) return true;
  }
  return false;
}

// A point of the result picture: the cup's bowl is gold, the heart red.
testing::Rgb PicturePoint(const std::string& file, int x, int y) {
  testing::PngPixels png(file);
  if (png.empty()) return {};
  return png.rgb(x, y);
}

TEST_F(ScriptedDuelTest, WonOnPointsWhenTheTimerEnds) {
  // A timer of 1.2 s leaves a fifth of a second to fight, with nothing to eat: all four still at 250, and a tie is won.
  const std::string script = ToTheMenu() +
                             "click DuelButton\n"
                             "wait 0.5\n"
                             "dump\n"  // 0: searching
                             "wait 3.6\n"
                             "dump\n"  // 1: the ready countdown
                             "screenshot " + Shot("countdown.png") + "\n"
                             "wait 3\n"
                             "dump\n"  // 2: won
                             "screenshot " + Shot("won.png") + "\n"
                             "click DuelMenuButton\n"
                             "wait 1\n"
                             "dump\n"  // 3: the menu
                             "quit\n";
  testing::ProcessResult r = RunScript(script, {"--scene-data", WithTimer(1.2, false)});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<json> dumps = r.JsonLinesWith("screens");
  ASSERT_EQ(dumps.size(), 4u) << r.out;

  EXPECT_TRUE(dumps[0]["duel"]["on"]);
  EXPECT_TRUE(dumps[0]["population"].empty()) << "the arena's rivals are gone while searching";
  EXPECT_EQ(dumps[0]["pellets"], 60);
  EXPECT_EQ(dumps[1]["duel"]["countdown"].is_string(), true);
  EXPECT_EQ(dumps[1]["population"].size(), 4u);
  EXPECT_EQ(dumps[1]["camera"]["size"], json::parse(ReadAll(DefaultSceneDataPath()))["duel"]["orthographicSize"]);

  EXPECT_EQ(dumps[2]["duel"]["result"], "won");
  EXPECT_TRUE(Has(Screens(dumps[2]), "gameOverDuelCanvas"));
  EXPECT_EQ(dumps[2]["prefs"]["PlayerWon"], 1);
  EXPECT_EQ(dumps[2]["factory"]["used"], 0) << "the rivals are destroyed";

  EXPECT_EQ(Screens(dumps[3]), (std::vector<std::string>{"mainMenuCanvas", "snakeLooknFellBoard", "CoinObject"}));
  EXPECT_FALSE(dumps[3]["duel"]["on"]);
  EXPECT_EQ(dumps[3]["pellets"], 600);
  EXPECT_EQ(dumps[3]["coins"], dumps[0]["coins"]);

  const testing::Rgb cup = PicturePoint(Shot("won.png"), 452, 211);
  EXPECT_GT(cup.r, 180);
  EXPECT_GT(cup.g, 120);
  EXPECT_LT(cup.b, 140);
  EXPECT_FALSE(testing::PngPixels(Shot("countdown.png")).empty());
}

TEST_F(ScriptedDuelTest, LostOnPointsToARivalThatAteThenReplayed) {
  // Seed 6's duel: a rival eats before the timer ends, the player, heading
  // west into the margin and turned back there, eats nothing by the first dump.
  const std::string script = ToTheMenu() +
                             "click DuelButton\n"
                             "wait 6.5\n"
                             "axis Horizontal -1\n"
                             "wait 3\n"
                             "dump\n"  // 0: the fight
                             "screenshot " + Shot("fight.png") + "\n"
                             "wait 6\n"
                             "dump\n"  // 1: lost
                             "screenshot " + Shot("lost.png") + "\n"
                             "click DuelReplayButton\n"
                             "wait 2\n"
                             "dump\n"  // 2: a new duel placed
                             "quit\n";
  testing::ProcessResult r = RunScript(script, {"--scene-data", WithTimer(8.0)}, 6);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<json> dumps = r.JsonLinesWith("screens");
  ASSERT_EQ(dumps.size(), 3u) << r.out;

  EXPECT_TRUE(dumps[0]["duel"]["fighting"]);
  EXPECT_TRUE(dumps[0]["duel"]["timer"].is_string());
  EXPECT_EQ(dumps[0]["player"]["points"], 250);

  EXPECT_EQ(dumps[1]["duel"]["result"], "lost");
  EXPECT_EQ(dumps[1]["prefs"]["PlayerWon"], 0);
  EXPECT_FALSE(dumps[1]["player"]["active"]);
  // Only the leader stays on the field beside the player (and a rival eaten
  // before the end, listed with 0); the used list keeps the others' places.
  const json& listed = dumps[1]["population"];
  ASSERT_GE(listed.size(), 2u);
  EXPECT_GT(listed[0]["points"], 250);
  int players = 0;
  for (size_t i = 1; i < listed.size(); ++i) {
    if (listed[i]["name"] == "You") {
      ++players;
    } else {
      EXPECT_EQ(listed[i]["points"], 0) << listed[i]["name"];
    }
  }
  EXPECT_EQ(players, 1);
  EXPECT_NE(r.err.find("Inside else decision"), std::string::npos);

  EXPECT_TRUE(dumps[2]["duel"]["on"]);
  EXPECT_EQ(dumps[2]["factory"]["used"], 3);
  EXPECT_TRUE(dumps[2]["prefs"].contains("KEY_LAST_SCORE")) << "a replay stores the duel's statistics";

  const testing::Rgb heart = PicturePoint(Shot("lost.png"), 395, 229);  // beside the crack
  EXPECT_GT(heart.r, 150);
  EXPECT_LT(heart.g, 120);
  EXPECT_FALSE(testing::PngPixels(Shot("fight.png")).empty());
}

}  // namespace
}  // namespace zk
