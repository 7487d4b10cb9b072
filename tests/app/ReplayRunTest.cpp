// `zembrak --replay FILE` end to end: a match recorded by a headless run is
// re-run from its file and gives the same match line, with the data folder
// left exactly as it was; a damaged, cut or foreign file is refused with its
// reason and plays nothing.
#include <algorithm>
#include <map>

#include "tests/app/ZembrakProcess.h"

namespace zk {
namespace {

using testing::ProcessResult;
using testing::ZembrakProcessTest;
namespace fs = std::filesystem;

class ReplayRunTest : public ZembrakProcessTest {
 protected:
  static std::map<std::string, std::string> FolderBytes(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = ReadAll(entry.path());
    }
    return files;
  }

  // The replays an autopilot run of `seconds` left, oldest first.
  std::vector<fs::path> Record(int seconds) {
    const ProcessResult run = Run({"--headless", "--autopilot", "--seed", "5", "--seconds", std::to_string(seconds),
                                   "--data-dir", DataDir().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(DataDir() / "replays")) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }
};

TEST_F(ReplayRunTest, AReplayReRunsTheMatchAndChangesNothingInTheDataFolder) {
  const std::vector<fs::path> files = Record(60);
  ASSERT_FALSE(files.empty());
  const std::map<std::string, std::string> before = FolderBytes(DataDir());
  for (const fs::path& file : files) {
    const ProcessResult replay = Run({"--headless", "--replay", file.string(), "--data-dir", DataDir().string()});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    const std::vector<nlohmann::json> lines = replay.JsonLinesWith("replay");
    ASSERT_EQ(lines.size(), 1u) << replay.out;
    EXPECT_TRUE(lines[0]["matches_recording"].get<bool>()) << lines[0].dump();
    EXPECT_GT(lines[0]["points"].get<int>(), 0);
  }
  // No pay, no statistics, no achievement, no new replay: the folder is byte for byte as it was.
  EXPECT_EQ(FolderBytes(DataDir()), before);
}

TEST_F(ReplayRunTest, ADamagedCutOrForeignReplayIsRefusedWithItsReason) {
  const std::vector<fs::path> files = Record(40);
  ASSERT_FALSE(files.empty());
  const std::string good = ReadAll(files.front());
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x01;
  struct Case {
    std::string name;
    std::vector<std::string> args;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"flipped", {"--replay", WriteFile("flipped.zkr", flipped).string()}, "damaged"},
      {"cut", {"--replay", WriteFile("cut.zkr", good.substr(0, good.size() - 100)).string()}, "cut short"},
      {"other scene data", {"--replay", files.front().string(), "--scene-data", TinyArena()}, "other scene data"},
      {"a folder", {"--replay", DataDir().string()}, "is a folder, not a replay"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult run = Run(args);
    EXPECT_NE(run.exitCode, 0) << c.name;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.name << ": " << run.err;
    EXPECT_TRUE(run.JsonLinesWith("replay").empty()) << c.name;
  }
}

}  // namespace
}  // namespace zk
