// The developer tools through the script driver: opened and closed by calls,
// the sign-in failure on the debug label in the dump, and a build without them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ZembrakProcess.h"
#include "scene/SceneConfig.h"

namespace zk {
namespace {

using nlohmann::json;

// Runs the built game as a separate process under a script and judges it by its exit code, its
// error output and the JSON lines it dumps. One test compares a start whose sign-in fails with one
// that works; the other switches the tools off in the scene data.
class DevToolsRunTest : public testing::ZembrakProcessTest {};

TEST_F(DevToolsRunTest, ScriptsOpenAndCloseTheToolsAndReadTheDebugLabel) {
  const std::string script = UntilArena() +
                             "dump\n"
                             "call DevTools.Open\n"
                             "frames 2\n"
                             "dump\n"
                             "call DevTools.Close\n"
                             "frames 2\n"
                             "dump\n";
  // The same script runs twice, and only this flag differs, so a change in the label comes from
  // the sign-in.
  const testing::ProcessResult failing = RunScript(script, {"--games-service-fails"});
  ASSERT_EQ(failing.exitCode, 0) << failing.err;
  const std::vector<json> dumps = failing.JsonLinesWith("devtools");
  ASSERT_EQ(dumps.size(), 3u);
  // Expected state at each dump, in script order: before Open, after Open and after Close.
  const bool open[] = {false, true, false};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(dumps[i]["devtools"]["present"].get<bool>());
    EXPECT_EQ(dumps[i]["devtools"]["open"].get<bool>(), open[i]) << i;
    EXPECT_EQ(dumps[i]["devtools"]["debugLabel"], "Authentication failed") << "the start-up sign-in failed";
  }
  EXPECT_TRUE(dumps[1]["devtools"]["debugLabelShown"].get<bool>());

  const testing::ProcessResult working = RunScript(script);
  ASSERT_EQ(working.exitCode, 0) << working.err;
  for (const json& dump : working.JsonLinesWith("devtools")) EXPECT_EQ(dump["devtools"]["debugLabel"], "");
}

TEST_F(DevToolsRunTest, TheSceneDataCanLeaveTheToolsOut) {
  json data = json::parse(ReadAll(DefaultSceneDataPath()));
  // Edits a copy of the default scene data, so everything but this switch stays as in a normal
  // run.
  data["devtools"]["enabled"] = false;
  const std::string file = WriteFile("no-tools.json", data.dump(2)).string();
  const testing::ProcessResult shown = RunScript(UntilArena() + "dump\n", {"--scene-data", file});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  const std::vector<json> dumps = shown.JsonLinesWith("devtools");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_FALSE(dumps[0]["devtools"]["present"].get<bool>());
  // A run of its own, because the refused call ends the script with exit code 2, while the dump
  // above needs a run that ends with 0.
  const testing::ProcessResult refused = RunScript(UntilArena() + "call DevTools.Open\n", {"--scene-data", file});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("there is no DevTools in the scene"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace zk
