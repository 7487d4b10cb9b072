// The autopilot plays on its own and ends with one summary line.
#include <gtest/gtest.h>

#include "ZembrakProcess.h"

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
}

TEST_F(AutopilotRunTest, ScriptAndAutopilotDoNotMix) {
  const auto script = WriteFile("s.txt", "wait 1\n");
  testing::ProcessResult r = Run({"--headless", "--autopilot", "--script", script.string()});
  EXPECT_EQ(r.exitCode, 64) << r.err;
}

}  // namespace
}  // namespace zk
