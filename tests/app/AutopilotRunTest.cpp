// The autopilot plays on its own and ends with one summary line.
#include <gtest/gtest.h>

#include "ZembrakProcess.h"

namespace zk {
namespace {

class AutopilotRunTest : public testing::ZembrakProcessTest {};

TEST_F(AutopilotRunTest, PlaysAndSummarises) {
  testing::ProcessResult r =
      Run({"--headless", "--autopilot", "--seconds", "30", "--seed", "1", "--data-dir", DataDir().string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto summaries = r.JsonLinesWith("best_points");
  ASSERT_EQ(summaries.size(), 1u) << r.out;
  const auto& summary = summaries[0];
  EXPECT_GE(summary["matches"].get<int>(), 1) << "the bot presses play from the menu";
  const auto matchLines = r.JsonLinesWith("survival_seconds");
  EXPECT_EQ(matchLines.size(), summary["deaths"].get<size_t>());
  EXPECT_GE(summary["coins"].get<int>(), 0);
}

TEST_F(AutopilotRunTest, ScriptAndAutopilotDoNotMix) {
  const auto script = WriteFile("s.txt", "wait 1\n");
  testing::ProcessResult r = Run({"--headless", "--autopilot", "--script", script.string()});
  EXPECT_EQ(r.exitCode, 64) << r.err;
}

}  // namespace
}  // namespace zk
