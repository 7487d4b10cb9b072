// Runs the built zembrak binary (ZEMBRAK_BIN) as a player or a script would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scene/SceneConfig.h"
#include "tests/app/ZembrakProcess.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

using RunResult = testing::ProcessResult;

// Adds the shipped scene data, parsed afresh at each call, so that a test can spoil its own copy
// without touching the file or another case.
class AppRunTest : public testing::ZembrakProcessTest {
 protected:
  static nlohmann::json ShippedSceneData() { return nlohmann::json::parse(ReadAll(DefaultSceneDataPath())); }
};

// Both cases must simulate the same five seconds, one by argument and one by default: 300 frames
// are 60 a second and 250 fixed steps are 50 a second. They differ in how the data folder is
// chosen, and so in where the save must appear.
TEST_F(AppRunTest, HeadlessRunPrintsOneJsonLineAndSaves) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    fs::path prefs;  // relative to the temporary folder
  };
  const std::vector<Case> cases = {
      {"--data-dir", {"--headless", "--seconds", "5", "--seed", "42", "--data-dir", (tmp_ / "data").string()},
       "data/prefs.json"},
      {"XDG_DATA_HOME", {"--headless", "--seed", "42"}, "xdg/zembrak/prefs.json"},  // 5 s by default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult r = Run(c.args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_FALSE(r.out.empty());
    // The first line break must also be the last character: for a three-character output it has to
    // be at index 2. A second line or a missing final break fails.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "exactly one line: " << r.out;
    // Parsing without exceptions turns bad output into a value that is not an object, so the next
    // check reports it with the text. The -1 defaults below make an absent field fail in the same
    // way.
    nlohmann::json line = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(line.is_object()) << r.out;
    EXPECT_EQ(line.value("frames", -1), 300);
    EXPECT_EQ(line.value("fixed_steps", -1), 250);
    EXPECT_NEAR(line.value("game_seconds", -1.0), 5.0, 1e-4);
    EXPECT_GE(line.value("wall_seconds", -1.0), 0.0);
    EXPECT_NE(r.err.find("Seed: 42"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(tmp_ / c.prefs));
  }
}

TEST_F(AppRunTest, BadSceneDataStopsBeforeTheSavedDataIsTouched) {
  struct Case {
    const char* what;
    std::function<std::string()> makeFile;  // returns the scene data path
    std::vector<std::string> expected;      // pieces of the message on stderr
    bool viaEnv = false;
  };
  // Returns a function, so the file is written only when its case runs. The name and the change
  // are captured by value because the parameters are gone by then.
  auto mutated = [this](const char* name, const std::function<void(nlohmann::json&)>& change) {
    return [this, name, change] {
      nlohmann::json data = ShippedSceneData();
      change(data);
      return WriteFile(name, data.dump(2)).string();
    };
  };
  const std::vector<Case> cases = {
      {"missing file", [this] { return (tmp_ / "none.json").string(); }, {"none.json", "not found"}},
      {"bad JSON",
       [this] { return WriteFile("broken.json", "{\n  \"app\": {\n    \"targetFrameRate\": 60,\n  }\n}").string(); },
       {"broken.json", "not valid JSON at line 4, column 3"}},
      {"wrong type", mutated("type.json", [](nlohmann::json& d) { d["app"]["targetFrameRate"] = "abc"; }),
       {"type.json", "field \"app.targetFrameRate\"", "got \"abc\""}},
      {"out of range", mutated("range.json", [](nlohmann::json& d) { d["physics"]["cellSize"] = -1; }),
       {"range.json", "field \"physics.cellSize\"", "got -1"}},
      {"missing field", mutated("gap.json", [](nlohmann::json& d) { d["camera"].erase("backgroundColor"); }),
       {"gap.json", "field \"camera.backgroundColor\"", "missing"}},
      {"named by ZEMBRAK_SCENE_DATA", mutated("env.json", [](nlohmann::json& d) { d["app"] = 3; }),
       {"env.json", "field \"app.targetFrameRate\""}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dataDir = tmp_ / "data";
    const std::string scene = c.makeFile();
    // The same kind of fault must be reported whether the file is named by the argument or by the
    // environment variable.
    RunResult r = c.viaEnv ? Run({"--headless", "--data-dir", dataDir.string()}, {}, {"ZEMBRAK_SCENE_DATA=" + scene})
                           : Run({"--headless", "--data-dir", dataDir.string(), "--scene-data", scene});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(r.out, "");
    for (const std::string& piece : c.expected) EXPECT_NE(r.err.find(piece), std::string::npos) << r.err;
    // The cases share one data folder, so a save left by an earlier case would show up here as
    // well.
    EXPECT_FALSE(fs::exists(dataDir / "prefs.json"));
  }
}

TEST_F(AppRunTest, BadSceneDataLeavesACorruptStoreWhereItIs) {
  // Opening the store would move a corrupt file aside; bad scene data must come first.
  const fs::path dataDir = tmp_ / "data";
  fs::create_directories(dataDir);
  std::ofstream(dataDir / "prefs.json") << "not json";
  // Valid JSON with an empty group: it parses, and fails only when the fields are read.
  const std::string scene = WriteFile("bad.json", R"({"app": {}})").string();
  // This run asks for a window and has no display either. Exit code 2, not the 1 of a missing
  // display, shows that the scene data is judged first.
  RunResult r = Run({"--data-dir", dataDir.string(), "--scene-data", scene}, {"DISPLAY", "WAYLAND_DISPLAY"});
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_EQ(ReadAll(dataDir / "prefs.json"), "not json");
  // A single entry, together with the unchanged text above, means that no renamed or extra file
  // was left beside the store.
  EXPECT_EQ(std::distance(fs::directory_iterator(dataDir), fs::directory_iterator()), 1);
}

// Without a display the program must stop with code 1, point to --headless and leave no save
// behind.
TEST_F(AppRunTest, WindowWithoutADisplaySaysSoAndStops) {
  const fs::path dataDir = tmp_ / "data";
  RunResult r =
      Run({"--seconds", "1", "--data-dir", dataDir.string()}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("zembrak: a display is needed to play in a window"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dataDir / "prefs.json"));
}

// Help succeeds and prints to stdout; a negative or non-numeric value, an unknown option and an
// empty folder name all end with 64.
TEST_F(AppRunTest, CommandLine) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string inOut;
  };
  const std::vector<Case> cases = {
      {{"--help"}, 0, "--scene-data"},
      {{"--headless", "--seconds", "-1"}, 64, ""},
      {{"--headless", "--seconds", "soon"}, 64, ""},
      {{"--headless", "--frobnicate"}, 64, ""},
      {{"--headless", "--seed", "-1"}, 64, ""},
      {{"--headless", "--data-dir", ""}, 64, ""},
  };
  for (const Case& c : cases) {
    // The label joins the middle and the last argument: three arguments give "--seconds -1", while
    // a lone "--help" appears twice.
    SCOPED_TRACE(c.args[c.args.size() / 2] + " " + c.args.back());
    RunResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // Searching for an empty string succeeds at position 0, so this checks the output of the help
    // case only.
    EXPECT_NE(r.out.find(c.inOut), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace zk
