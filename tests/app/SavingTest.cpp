// A killed game keeps what was played: the store reaches the disk when a match
// ends and when the result screen is left, not only at quit. SIGTERM and
// SIGINT end a headless run the ordinary way, with the flush at quit.
#include <signal.h>

#include <chrono>
#include <thread>

#include "ZembrakProcess.h"
#include "engine/prefs/PreferenceStore.h"
#include "scene/SceneConfig.h"

namespace zk {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class SavingTest : public testing::ZembrakProcessTest {
 protected:
  // Starts a headless run of `script`; its output goes to files in the temporary folder.
  pid_t Start(const std::string& script) {
    const fs::path file = WriteFile("script.txt", script);
    std::vector<std::string> argv = {bin_,     "--headless",      "--seed",   "7", "--data-dir", DataDir().string(),
                                     "--script", file.string(), "--scene-data", TinyArena()};
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    const std::string home = "HOME=" + (tmp_ / "home").string();
    const std::string xdg = "XDG_DATA_HOME=" + (tmp_ / "xdg").string();
    std::vector<char*> env = {const_cast<char*>(home.c_str()), const_cast<char*>(xdg.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (tmp_ / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (tmp_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, bin_.c_str(), &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
  }

  // The first `dump` line the run printed, waiting for it up to a minute.
  json WaitForDump() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      std::istringstream out(ReadAll(tmp_ / "stdout.txt"));
      for (std::string line; std::getline(out, line);) {
        json j = json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("prefs")) return j;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return json();
  }

  static int Stop(pid_t pid, int signal) {
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }

  // The values in the store's file, as the dump shows the store's: {"key": value}.
  json Stored() const {
    json file = json::parse(ReadAll(DataDir() / PreferenceStore::kFileName), nullptr, false);
    json out = json::object();
    if (!file.is_object() || !file["values"].is_object()) return out;
    for (const auto& [key, typed] : file["values"].items()) {
      for (const auto& [type, value] : typed.items()) out[key] = value;
    }
    return out;
  }

  static std::string Match() {
    return "pref set int Tutorial 1\n"
           "pref set int GDPR_Window 1\n" +
           UntilArena() +
           "call GameManager.OnPlayButton\n"
           "axis Horizontal 1\n"
           "wait 30\n";
  }
};

TEST_F(SavingTest, AKilledGameKeepsTheMatchItEndedAndTheResultScreenItLeft) {
  struct Case {
    const char* what;
    const char* afterDeath;
    std::vector<const char*> keys;  // must be on disk with the dump's values
  };
  const Case cases[] = {
      {"killed on the result screen", "", {"FirstTimePlay", "PlayerCoins", "Tutorial"}},
      {"killed after REPLAY", "call GameManager.OnReplayButtonPressed\nwait 1\n",
       {"KEY_LAST_SCORE", "KEY_BEST_SCORE", "KEY_LAST_SURVIVAL_TIME", "PlayerCoins"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(DataDir(), ec);
    const pid_t pid = Start(Match() + c.afterDeath + "dump\nwait 100000\n");
    ASSERT_GT(pid, 0);
    const json dump = WaitForDump();
    const int status = Stop(pid, SIGKILL);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it was still running";
    ASSERT_TRUE(dump.is_object()) << ReadAll(tmp_ / "stderr.txt");
    if (std::string(c.afterDeath).empty()) {
      ASSERT_EQ(dump["screens"].front(), "gameOverCanvas") << "dead by then";
    }
    const json stored = Stored();
    for (const char* key : c.keys) {
      ASSERT_TRUE(dump["prefs"].contains(key)) << key;
      EXPECT_EQ(stored.value(key, json()), dump["prefs"][key]) << key;
    }
    EXPECT_EQ(stored, dump["prefs"]) << "everything the game held was on the disk";
  }
}

TEST_F(SavingTest, TermAndIntEndAHeadlessRunWithTheFlushAtQuit) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    std::error_code ec;
    fs::remove_all(DataDir(), ec);
    // The name is only held in memory until something saves it.
    const pid_t pid = Start("pref set text PlayerName Ada\n" + UntilArena() + "dump\nwait 100000\n");
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForDump().is_object());
    const int status = Stop(pid, signal);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Stored().value("PlayerName", ""), "Ada");
  }
}

}  // namespace
}  // namespace zk
