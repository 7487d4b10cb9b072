// The autopilot plays on its own and ends with one summary line.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ZembrakProcess.h"
#include "scene/SceneConfig.h"

namespace zk {
namespace {

class AutopilotRunTest : public testing::ZembrakProcessTest {};

int Deaths(const std::vector<nlohmann::json>& matchLines) {
  int deaths = 0;
  for (const auto& line : matchLines) deaths += line["ended"] == "death" ? 1 : 0;
  return deaths;
}

TEST_F(AutopilotRunTest, PlaysAndSummarises) {
  testing::ProcessResult r =
      Run({"--headless", "--autopilot", "--seconds", "30", "--seed", "1", "--data-dir", DataDir().string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto summaries = r.JsonLinesWith("best_points");
  ASSERT_EQ(summaries.size(), 1u) << r.out;
  const auto& summary = summaries[0];
  EXPECT_GE(summary["matches"].get<int>(), 1) << "the bot presses play from the menu";
  const auto matchLines = r.JsonLinesWith("survival_seconds");
  EXPECT_EQ(Deaths(matchLines), summary["deaths"].get<int>());
  EXPECT_GE(summary["coins"].get<int>(), 0);
}

TEST_F(AutopilotRunTest, TwoMinutesPlayTheTutorialAndAMatchToItsEnd) {
  testing::ProcessResult r =
      Run({"--headless", "--autopilot", "--seconds", "120", "--seed", "1", "--data-dir", DataDir().string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto summaries = r.JsonLinesWith("best_points");
  ASSERT_EQ(summaries.size(), 1u) << r.out;
  const auto& summary = summaries[0];
  EXPECT_GE(summary["matches"].get<int>(), 2) << r.out;
  const auto matchLines = r.JsonLinesWith("survival_seconds");
  ASSERT_GE(matchLines.size(), 2u) << r.out;
  // The tutorial's match has no rivals: the bot leaves it through the home button.
  EXPECT_EQ(matchLines[0]["ended"], "home");
  EXPECT_GE(Deaths(matchLines), 1) << r.out;
  EXPECT_EQ(Deaths(matchLines), summary["deaths"].get<int>());
  // The pellets eaten were paid on the way out of each match.
  EXPECT_GT(summary["coins"].get<int>(), 7500) << r.out;
  // Each match tells what the player saw and ate of the food.
  for (const auto& line : matchLines) {
    EXPECT_GT(line["pellets_in_view_start"].get<int>(), 0) << line;
    EXPECT_GT(line["pellets_in_view_mean"].get<double>(), 0.0) << line;
    EXPECT_GT(line["pellet_pixels_mean"].get<double>(), 1.0) << line;
    EXPECT_GE(line["eaten"].get<int>(), 0) << line;
    EXPECT_LE(line["eaten"].get<int>(), line["coins"].get<int>()) << line;
  }
}

TEST_F(AutopilotRunTest, WalksEveryScreenFirstWithoutAFailedClick) {
  // A duel of 8 s, so that four minutes hold the tutorial's match, one more
  // and the walk's first pass over every stop, back to back: the wheel spun (a prize
  // claimed, one through a video) and closed; the duel played to its result
  // screen and left through its MENU; the shops and the rest after them.
  nlohmann::json data = nlohmann::json::parse(ReadAll(DefaultSceneDataPath()));
  data["duel"]["timerCount"] = 8;
  const std::string scene = WriteFile("duel.json", data.dump()).string();
  testing::ProcessResult r = Run({"--headless", "--autopilot", "--seconds", "240", "--seed", "1", "--data-dir",
                                  DataDir().string(), "--scene-data", scene});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto summaries = r.JsonLinesWith("screen_stops");
  ASSERT_EQ(summaries.size(), 1u) << r.out;
  const auto& summary = summaries[0];
  EXPECT_EQ(summary["walk_failures"].get<int>(), 0) << r.err;
  ASSERT_TRUE(summary["first_pass_minutes"].is_number()) << "the first pass never ended\n" << r.out;
  EXPECT_LT(summary["first_pass_minutes"].get<double>(), 4.0);
  std::map<std::string, int> stops;  // failed clicks by stop
  for (const auto& line : r.JsonLinesWith("stop")) stops[line["stop"].get<std::string>()] += line["failures"].get<int>();
  for (const char* stop : {"fortune wheel", "duel", "masks", "characters", "faces shop", "quit question", "tips"}) {
    ASSERT_TRUE(stops.count(stop)) << stop << " was not walked\n" << r.out;
    EXPECT_EQ(stops[stop], 0) << stop;
  }
  // The duel is counted apart from the matches and ended in a result.
  const auto duels = r.JsonLinesWith("duel");
  ASSERT_GE(duels.size(), 1u) << r.out;
  const int duelCount = summary["duels"].get<int>();
  EXPECT_TRUE(static_cast<int>(duels.size()) == duelCount || static_cast<int>(duels.size()) + 1 == duelCount)
      << "the last duel may still be on";
  for (const auto& duel : duels) EXPECT_TRUE(duel["result"] == "won" || duel["result"] == "lost") << duel;
  const int matchLines = static_cast<int>(r.JsonLinesWith("survival_seconds").size());
  const int matches = summary["matches"].get<int>();
  EXPECT_TRUE(matchLines == matches || matchLines + 1 == matches) << "the last match may still be on";
}

// On the duel's one small screen the bot plays for the timer: it outlives the
// cramped fights long enough to win some. Bots that hunted there or ran into
// the margin lasted under 22 s on these seeds and won none.
TEST_F(AutopilotRunTest, HoldsItsOwnInTheDuel) {
  int duels = 0, won = 0;
  double seconds = 0.0;
  // Both ten-minute runs at once: they share nothing but the machine.
  const std::vector<std::string> seeds = {"1", "2"};
  std::vector<pid_t> runs;
  for (const std::string& seed : seeds) {
    std::string error;
    runs.push_back(Spawn({"--headless", "--autopilot", "--seconds", "600", "--seed", seed, "--data-dir",
                          (DataDir() / seed).string()},
                         "seed" + seed, {}, {}, &error));
    ASSERT_GT(runs.back(), 0) << error;
  }
  std::vector<testing::ProcessResult> results;
  for (std::size_t i = 0; i < seeds.size(); ++i) results.push_back(Wait(runs[i], "seed" + seeds[i]));
  for (const testing::ProcessResult& r : results) {
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const auto& duel : r.JsonLinesWith("duel")) {
      ++duels;
      won += duel["result"] == "won" ? 1 : 0;
      seconds += duel["seconds"].get<double>();
    }
  }
  ASSERT_GE(duels, 4);
  EXPECT_GE(won, 1) << won << " of " << duels;
  EXPECT_GE(seconds / duels, 28.0) << "mean duel seconds";
}

TEST_F(AutopilotRunTest, ScriptAndAutopilotDoNotMix) {
  const auto script = WriteFile("s.txt", "wait 1\n");
  testing::ProcessResult r = Run({"--headless", "--autopilot", "--script", script.string()});
  EXPECT_EQ(r.exitCode, 64) << r.err;
}

}  // namespace
}  // namespace zk
