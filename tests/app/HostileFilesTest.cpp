// Hostile files and command lines: none may stop the game or reach the
// terminal raw. The saved data is set aside or cleaned (and the game starts),
// bad scene data and bad options are refused with a clear message.
#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ZembrakProcess.h"
#include "engine/prefs/DataFolderLock.h"
#include "scene/SceneConfig.h"

namespace zk {
namespace {

using testing::fs::path;

// Starts the built program as a child process on prepared saved data, scene files and option
// lists, and judges it from outside: exit code, stderr, JSON lines on stdout and the files left in
// the data folder. Bad saved data must still end in exit code 0, bad scene data in 2, bad options
// in 64 and a data folder already in use in 1. Most runs are waited for one at a time; the last
// test keeps one instance alive in the background while others try the same folder, then kills it
// and tries again.
class HostileFilesTest : public testing::ZembrakProcessTest {
 protected:
  // Nested(3) gives "[[[]]]": the brackets balance, so depth is the only thing wrong with the
  // text.
  static std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

  // No line on stderr drives the terminal or floods it.
  static void ExpectTameOutput(const testing::ProcessResult& r) {
    // The escape byte opens terminal control sequences, so a single raw one anywhere in stderr
    // fails the run.
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    std::istringstream lines(r.err);
    // The limit holds for each line, not for the whole output; the failure message shows 200
    // characters so that it does not flood the terminal itself.
    for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 2200u) << line.substr(0, 200);
  }

  // A folder that cannot be opened gives an empty list instead of an exception, and the caller's
  // count then fails.
  std::vector<path> SetAside(const path& dir) const {
    std::vector<path> found;
    std::error_code ec;
    for (const auto& e : testing::fs::directory_iterator(dir, ec)) {
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(e.path());
    }
    return found;
  }
};

TEST_F(HostileFilesTest, HostileSavedDataNeverStopsTheGame) {
  struct Case {
    const char* what;
    const char* file;
    std::string text;
    bool wholeFileAside;  // else only the bad entries go
    int coins;            // what the game reads afterwards
  };
  // A sound entry that stands before the bad one in each prefs.json case. Reading 321 afterwards
  // shows that it outlived its bad neighbour, reading 0 that the whole file was dropped.
  const std::string coins = R"("PlayerCoins":{"int":321})";
  const std::string good =
      R"({"version":1,"notifications":[{"id":1,"fireAt":1800000000,"delaySeconds":5,"title":"t","message":"m",)"
      R"("backgroundColor":[1,2,3,4],"sound":true,"vibration":true,"lights":true,"largeIcon":"i","inexact":true}]})";
  const std::vector<Case> cases = {
      {"100,000 nested lists", "prefs.json", R"({"version":1,"values":{)" + coins + R"(,"x":{"int":)" + Nested(100000) + "}}}",
       true, 0},
      {"a number too large for a double", "prefs.json", R"({"version":1,"values":{)" + coins + R"(,"x":{"float":1e400}}})",
       true, 0},
      {"one wrongly shaped entry", "prefs.json", R"({"version":1,"values":{)" + coins + R"(,"x":{"int":5.0}}})", false,
       321},
      {"text that forges log lines", "prefs.json",
       R"({"version":1,"values":{)" + coins + R"(,"\u001b[2J\n[error] x":{"int":"\u001b]0;t\u0007)" +
           std::string(100000, 'v') + R"("}}})",
       false, 321},
      {"the smallest time in the notifications", "notifications.json",
       std::string(good).replace(good.find("1800000000"), 10, "-9223372036854775808"), true, 0},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    // Each case has its own folder, so files set aside by one are not counted for another.
    const path dir = tmp_ / ("data" + std::to_string(i));
    testing::fs::create_directories(dir);
    WriteFile("data" + std::to_string(i) + "/" + c.file, c.text);
    const path script = WriteFile("dump.zs", "frames 2\ndump\n");
    // Twice: the second launch must find a clean folder and start without a complaint.
    for (int launch = 0; launch < 2; ++launch) {
      SCOPED_TRACE(launch);
      const testing::ProcessResult r =
          Run({"--headless", "--seed", "1", "--data-dir", dir.string(), "--script", script.string()});
      EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
      // Leaves only the launch loop; the remaining cases still run.
      if (r.exitCode != 0) break;
      ExpectTameOutput(r);
      const std::vector<nlohmann::json> dumps = r.JsonLinesWith("coins");
      ASSERT_EQ(dumps.size(), 1u) << r.out.substr(0, 2000);
      EXPECT_EQ(dumps[0]["coins"], c.coins);
      // Holds after both launches: the first sets one file aside, and the second must not add
      // another.
      EXPECT_EQ(SetAside(dir).size(), 1u) << "the original is kept aside once";
      if (launch == 0) {
        EXPECT_NE(r.err.find(c.wholeFileAside ? "unusable" : "dropping key"), std::string::npos) << r.err;
      } else {
        EXPECT_EQ(r.err.find("unusable"), std::string::npos) << r.err;
      }
    }
  }
}

TEST_F(HostileFilesTest, HostileSceneDataExitsTwoNamingFileAndField) {
  const std::string shipped = ReadAll(DefaultSceneDataPath());
  // Works on a copy of the shipped text and replaces what lies between the field's colon and the
  // next comma, closing brace or line end: "targetFrameRate": 60, would become "targetFrameRate":
  // 1e400, and the rest stays valid. The field must exist and hold a plain number, since a value
  // with a comma inside would be cut short.
  auto replaceFirstNumber = [&shipped](const std::string& field, const std::string& by) {
    std::string text = shipped;
    const size_t at = text.find("\"" + field + "\"");
    const size_t colon = text.find(':', at);
    const size_t end = text.find_first_of(",}\n", colon);
    return text.replace(colon + 1, end - colon - 1, " " + by);
  };
  // A plain blocking open of a FIFO for reading waits until a writer comes, and none does here, so
  // the file's kind has to be noticed first.
  const path fifo = tmp_ / "fifo.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  struct Case {
    const char* what;
    path file;
    std::vector<std::string> pieces;
  };
  const std::vector<Case> cases = {
      {"100,000 nested lists", WriteFile("deep.json", replaceFirstNumber("targetFrameRate", Nested(100000))),
       {"deep.json", "nested deeper than 64 levels", "app.targetFrameRate"}},
      {"a number too large for a double", WriteFile("huge.json", replaceFirstNumber("targetFrameRate", "1e400")),
       {"huge.json", "field \"app.targetFrameRate\"", "1e400"}},
      {"a FIFO", fifo, {"fifo.json", "is not a regular file"}},
      {"an endless device", "/dev/zero", {"/dev/zero", "is not a regular file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::ProcessResult r = Run({"--headless", "--data-dir", DataDir().string(), "--scene-data", c.file});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    ExpectTameOutput(r);
    for (const std::string& piece : c.pieces) EXPECT_NE(r.err.find(piece), std::string::npos) << r.err;
    EXPECT_FALSE(testing::fs::exists(DataDir() / "prefs.json"));
  }
}

TEST_F(HostileFilesTest, BadOptionsAreRefusedWithSixtyFour) {
  const path folder = tmp_ / "a-folder";
  testing::fs::create_directories(folder);
  const path fifo = tmp_ / "script.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const path script = WriteFile("ok.zs", "frames 1\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // 18446744073709551616 is 2^64, one more than an unsigned 64-bit seed can hold; the run after
  // the loop uses the value just below it.
  const std::vector<Case> cases = {
      {{"--seconds", "nan"}, "--seconds: 'nan' is not a number"},
      {{"--seconds", "abc"}, "--seconds: 'abc' is not a number"},
      {{"--seconds", "inf"}, "not a number of seconds between 0 and"},
      {{"--screenshot", (tmp_ / "x.png").string(), "--at", "nan"}, "--at: 'nan' is not a number"},
      {{"--seed", "abc"}, "--seed: 'abc' is not a number"},
      {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616' is out of range"},
      {{"--script", folder.string()}, "is a folder, not a script"},
      {{"--script", fifo.string()}, "is not a regular file"},
      {{"--script", "/dev/zero"}, "is not a regular file"},
      {{"--screenshot", "/dev/full", "--at", "1"}, "'/dev/full' is not a regular file"},
      {{"--screenshot", (tmp_ / "missing" / "x.png").string(), "--at", "1"}, "/missing' does not exist"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--data-dir", DataDir().string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const testing::ProcessResult r = Run(args);
    EXPECT_EQ(r.exitCode, 64) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // Refusing the screenshot path must not create its missing parent folder on the way.
  EXPECT_FALSE(testing::fs::exists(tmp_ / "missing"));
  // The largest seed there is still runs.
  EXPECT_EQ(Run({"--headless", "--seconds", "0.1", "--seed", "18446744073709551615", "--data-dir", DataDir().string()})
                .exitCode,
            0);
}

TEST_F(HostileFilesTest, OneDataFolderHasOneWriter) {
  // So long a run that the first instance still holds the folder while the others try it.
  const std::vector<std::string> args = {"--headless", "--seconds", "100000", "--data-dir", DataDir().string()};
  const pid_t first = Spawn(args, "first");
  ASSERT_GT(first, 0);
  // The first instance writes its process id into the lock file once it holds it.
  const path lockFile = DataDir() / DataFolderLock::kFileName;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The comparison takes in the newline, so a partly written id does not end the wait. After 30
  // seconds the loop gives up and the assertion below reports what the file holds.
  while (ReadAll(lockFile) != std::to_string(first) + "\n" && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(ReadAll(lockFile), std::to_string(first) + "\n");

  const testing::ProcessResult second = Run({"--headless", "--seconds", "1", "--data-dir", DataDir().string()});
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.err.find("is in use by another zembrak (process " + std::to_string(first) + ")"),
            std::string::npos)
      << second.err;
  EXPECT_FALSE(testing::fs::exists(DataDir() / "prefs.json")) << "the second instance saved";
  // The lock is on the folder: deleting the file that names the holder frees nothing.
  ASSERT_TRUE(testing::fs::remove(lockFile));
  // The process id is no longer expected in the message, because the file that named the holder is
  // gone.
  const testing::ProcessResult blind = Run({"--headless", "--seconds", "1", "--data-dir", DataDir().string()});
  EXPECT_EQ(blind.exitCode, 1);
  EXPECT_NE(blind.err.find("is in use by another zembrak"), std::string::npos) << blind.err;
  EXPECT_FALSE(testing::fs::exists(DataDir() / "prefs.json")) << "an instance saved after the lock file was deleted";

  // The first one saves as before, and once it is gone the folder is free again, however it ended.
  kill(first, SIGKILL);
  // SIGKILL cannot be caught, so the first instance runs no clean-up of its own. Waiting for its
  // end keeps the third run from racing a process that still holds the lock.
  Wait(first, "first");
  const testing::ProcessResult third = Run({"--headless", "--seconds", "0.5", "--data-dir", DataDir().string()});
  EXPECT_EQ(third.exitCode, 0) << third.err;
  // Shows that a normal run does write prefs.json, which gives the checks for its absence above
  // their meaning.
  EXPECT_TRUE(testing::fs::exists(DataDir() / "prefs.json"));
}

}  // namespace
}  // namespace zk
