// A killed game keeps what it showed: the store reaches the disk when a match
// ends (its coins waiting as a pending payout), when the result screen is
// left, at a daily claim and at a wheel claim, not only at quit. SIGTERM and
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
                                     "--script", file.string(), "--scene-data", SceneData()};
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

  // The tiny arena, with a wheel whose every prize is gold: any turn pays coins.
  std::string SceneData() const {
    json data = json::parse(ReadAll(TinyArena()));
    for (json& piece : data["wheel"]["pieces"]) {
      piece["category"] = "Gold";
      piece["amount"] = 100;
    }
    return WriteFile("saving-scene.json", data.dump(2)).string();
  }

  // The first `count` dump lines the run printed, waiting for them up to a minute.
  std::vector<json> WaitForDumps(size_t count) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::vector<json> dumps;
    while (std::chrono::steady_clock::now() < deadline) {
      dumps.clear();
      std::istringstream out(ReadAll(tmp_ / "stdout.txt"));
      for (std::string line; std::getline(out, line) && dumps.size() < count;) {
        json j = json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("prefs")) dumps.push_back(std::move(j));
      }
      if (dumps.size() == count) return dumps;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
  }
  json WaitForDump() const {
    std::vector<json> dumps = WaitForDumps(1);
    return dumps.empty() ? json() : dumps.front();
  }

  // Runs `script` on the data folder and kills it once it has printed `dumps` dumps; those dumps.
  std::vector<json> RunAndKill(const std::string& script, size_t dumps = 1) {
    const pid_t pid = Start(script);
    if (pid <= 0) return {};
    std::vector<json> printed = WaitForDumps(dumps);
    const int status = Stop(pid, SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it was still running";
    EXPECT_EQ(printed.size(), dumps) << ReadAll(tmp_ / "stderr.txt");
    printed.resize(dumps);
    return printed;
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

// SIGKILL right after the dump that shows a payout: everything the dump held
// must be on disk, and the next start must pay what waited, once.
TEST_F(SavingTest, AKilledGameKeepsEveryPayoutItShowedAndPaysNothingTwice) {
  struct Case {
    const char* what;
    std::string script;  // ends with the dump the kill follows
    size_t dumps;        // dumps printed; the first of two is taken before the payout
    std::vector<const char*> keys;  // must be on disk with the dump's values
    bool pending;        // the result screen's coins wait for the next start
  };
  const std::string restart = UntilArena() + "dump\nwait 100000\n";
  const Case cases[] = {
      {"killed on the result screen", Match() + "dump\nwait 100000\n", 1,
       {"KEY_LAST_SCORE", "KEY_BEST_SCORE", "KEY_LAST_KILLS", "KEY_LAST_SURVIVAL_TIME", "PendingResultCoins"}, true},
      {"killed after MENU", Match() + "call GameManager.OnGameOverPlayButton\ndump\nwait 100000\n", 1,
       {"KEY_LAST_SCORE", "KEY_BEST_SCORE", "KEY_LAST_SURVIVAL_TIME", "PlayerCoins"}, false},
      // The new match is paused before its dump: a kill in it would flush after the dump.
      {"killed after REPLAY", Match() + "call GameManager.OnReplayButtonPressed\nwait 1\ncall MatchPause.Pause\ndump\nwait 100000\n", 1,
       {"KEY_LAST_SCORE", "KEY_BEST_SCORE", "KEY_LAST_SURVIVAL_TIME", "PlayerCoins"}, false},
      {"killed after the daily claim",
       "pref set int GDPR_Window 1\n" + UntilArena() +
           "call ProgressionMenu.OpenDaily\nwait 0.2\ndump\ncall DailyCalendarView.Claim\ndump\nwait 100000\n",
       2, {"PlayerCoins", "DailyCalendar_LastClaimDay", "DailyCalendar_NextDay"}, false},
      {"killed after the wheel's claim",
       "pref set int GDPR_Window 1\n" + UntilArena() +
           "call ProgressionMenu.OpenWheel\nwait 0.2\ncall GameController.TurnWheel\nwait 6\ndump\n"
           "call GameController.ClaimReward\ndump\nwait 100000\n",
       2, {"PlayerCoins"}, false},
  };
  // A failed check ends its case only.
  auto check = [&](const Case& c) {
    std::error_code ec;
    fs::remove_all(DataDir(), ec);
    const std::vector<json> printed = RunAndKill(c.script, c.dumps);
    const json& before = printed.front();
    const json& dump = printed.back();
    ASSERT_TRUE(dump.is_object());
    if (c.dumps > 1) {
      ASSERT_TRUE(before.is_object());
      ASSERT_GT(dump["coins"].get<int>(), before["coins"].get<int>()) << "the claim paid coins";
    } else {
      ASSERT_GT(dump["prefs"].value("KEY_LAST_SCORE", 0), 0) << "a match was played";
    }
    if (c.pending) {
      ASSERT_EQ(dump["screens"].front(), "gameOverCanvas") << "dead by then";
      ASSERT_GT(dump["FoodPoints"].get<int>(), 0) << "the screen shows coins";
      EXPECT_EQ(dump["prefs"]["PendingResultCoins"], dump["FoodPoints"]);
    }
    const json stored = Stored();
    for (const char* key : c.keys) {
      ASSERT_TRUE(dump["prefs"].contains(key)) << key;
      EXPECT_EQ(stored.value(key, json()), dump["prefs"][key]) << key;
    }
    EXPECT_EQ(stored, dump["prefs"]) << "everything the game held was on the disk";

    // Two more starts, each killed: the first pays what waited, the second nothing.
    const int owed = c.pending ? dump["FoodPoints"].get<int>() : 0;
    for (int start = 0; start < 2; ++start) {
      SCOPED_TRACE(start == 0 ? "next start" : "the start after");
      const json again = RunAndKill(restart).front();
      ASSERT_TRUE(again.is_object());
      EXPECT_EQ(again["coins"], dump["coins"].get<int>() + owed);
      EXPECT_FALSE(again["prefs"].contains("PendingResultCoins"));
      EXPECT_EQ(Stored(), again["prefs"]) << "the start's payout is on disk too";
      for (const char* key : {"KEY_BEST_SCORE", "DailyCalendar_LastClaimDay"}) {
        EXPECT_EQ(again["prefs"].value(key, json()), dump["prefs"].value(key, json())) << key;
      }
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    check(c);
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
