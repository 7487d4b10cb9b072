#include "engine/platform/LocalGamesService.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "tests/TempDir.h"

namespace zk {
namespace {

using test::TempDir;

namespace fs = std::filesystem;

class LocalGamesServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    // Cleared so that error counts cover only what the test itself logs.
    Log::ClearRecent();
  }
  void TearDown() override {
    Log::SetStderr(true);
  }

  // dir_ refers to the path inside temp_, so temp_ has to be declared first.
  TempDir temp_{"zembrak-games"};
  const fs::path& dir_ = temp_.path();
};

TEST_F(LocalGamesServiceTest, CompletionsWaitForTheNextTickAndRunOnce) {
  LocalGamesService games;
  int calls = 0;
  std::optional<bool> result;
  games.ReportProgress("first", 100.0, [&](bool ok) {
    ++calls;
    result = ok;
  });
  EXPECT_EQ(calls, 0);
  games.Tick();
  games.Tick();
  EXPECT_EQ(calls, 1);
  // The optional is empty until the completion runs, so this also fails if it was never called.
  EXPECT_EQ(result, true);
  EXPECT_TRUE(games.IsUnlocked("first"));

  // A request made inside a completion waits for the tick after.
  int inner = 0;
  games.SignIn([&](bool) { games.SignIn([&](bool) { ++inner; }); });
  games.Tick();
  EXPECT_EQ(inner, 0);
  games.Tick();
  EXPECT_EQ(inner, 1);
}

TEST_F(LocalGamesServiceTest, SignInAndProgressSurviveARestart) {
  {
    LocalGamesService games(dir_);
    EXPECT_FALSE(games.IsSignedIn());
    // A null completion is accepted; the request still takes effect.
    games.SignIn(nullptr);
    games.ReportProgress("first", 100.0, nullptr);
    games.ReportProgress("ten", 40.0, nullptr);
    games.ReportProgress("ten", 30.0, nullptr);  // progress never goes back
    games.Tick();
  }
  LocalGamesService again(dir_);
  EXPECT_TRUE(again.IsSignedIn());
  EXPECT_TRUE(again.IsUnlocked("first"));
  EXPECT_DOUBLE_EQ(again.Progress("ten"), 40.0);
  EXPECT_FALSE(fs::exists(dir_ / "games.json.tmp"));
}

TEST_F(LocalGamesServiceTest, TheLeaderboardKeepsEachNamesBestAcrossARestart) {
  {
    // No Tick runs in this scope, so a recorded best must reach the file without one.
    LocalGamesService games(dir_);
    games.RecordLocalBest("board", "Ann", 300);
    games.RecordLocalBest("board", "Ann", 100);  // lower: kept out
    games.RecordLocalBest("board", "Bob", 900);
    games.RecordLocalBest("board", "", 5000);    // no name: kept out
    games.RecordLocalBest("other", "Cy", 1);
  }
  LocalGamesService again(dir_);
  const auto rows = again.Leaderboard("board");
  // Stops the test before the rows are indexed if one is absent. Rows come highest score first, so
  // Bob's 900 precedes Ann's 300.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Bob");
  EXPECT_EQ(rows[1].name, "Ann");
  EXPECT_EQ(rows[1].score, 300);
  EXPECT_EQ(again.Leaderboard("other").size(), 1u);
  EXPECT_TRUE(again.Leaderboard("none").empty());
}

TEST_F(LocalGamesServiceTest, AFileWithoutOrWithABrokenLeaderboardKeepsItsAchievements) {
  // The first text leaves the leaderboards key out altogether. In the second Ann's score is a
  // string and is dropped, while Bob's 7 stays, giving one row.
  for (const char* boards : {"", R"(, "leaderboards": {"board": {"Ann": "lots", "Bob": 7}})"}) {
    SCOPED_TRACE(boards);
    std::ofstream(dir_ / "games.json") << R"({"version": 1, "signedIn": true, "achievements": {"first": 100})"
                                       << boards << "}";
    LocalGamesService games(dir_);
    EXPECT_TRUE(games.IsUnlocked("first"));
    EXPECT_FALSE(games.setAside().has_value());
    EXPECT_EQ(games.Leaderboard("board").size(), std::string(boards).empty() ? 0u : 1u) << "the bad entry dropped";
  }
}

TEST_F(LocalGamesServiceTest, TheFailureSettingFailsRequestsAndKeepsNothing) {
  {
    LocalGamesSettings settings;
    settings.failSignIn = true;
    settings.failReports = true;
    LocalGamesService games(dir_, settings);
    std::vector<bool> results;
    games.SignIn([&](bool ok) { results.push_back(ok); });
    games.ReportProgress("first", 100.0, [&](bool ok) { results.push_back(ok); });
    games.Tick();
    // Both completions run in the one tick, in the order of the requests.
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_FALSE(games.IsSignedIn());
  }
  LocalGamesService again(dir_);
  EXPECT_FALSE(again.IsSignedIn());
  EXPECT_FALSE(again.IsUnlocked("first"));
}

TEST_F(LocalGamesServiceTest, BadReportsFailWithoutHarm) {
  LocalGamesService games(dir_);
  std::vector<bool> results;
  auto record = [&](bool ok) { results.push_back(ok); };
  games.ReportProgress("", 100.0, record);
  games.ReportProgress("nan", std::nan(""), record);
  games.ReportProgress("over", 250.0, record);  // clamped to complete
  games.Tick();
  EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
  EXPECT_DOUBLE_EQ(games.Progress("over"), 100.0);
  EXPECT_DOUBLE_EQ(games.Progress("nan"), 0.0);
}

TEST_F(LocalGamesServiceTest, ACorruptFileIsSetAsideAndTheServiceStartsFresh) {
  // In turn: text that is not JSON, an array where an object is expected, a sign-in flag that is a
  // string, and an achievement value that is a string.
  const char* bad[] = {"{not json", "[]", R"({"version":1,"signedIn":"yes","achievements":{}})",
                       R"({"version":1,"signedIn":true,"achievements":{"first":"done"}})"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    {
      std::ofstream out(dir_ / LocalGamesService::kFileName, std::ios::trunc);
      out << text;
    }
    // Cleared on each pass, or errors from earlier texts would add to the count of one.
    Log::ClearRecent();
    LocalGamesService games(dir_);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    ASSERT_TRUE(games.setAside().has_value());
    EXPECT_TRUE(fs::exists(*games.setAside()));
    // The last text has a valid signedIn of true, yet the service starts signed out: nothing is
    // salvaged from a rejected file.
    EXPECT_FALSE(games.IsSignedIn());
    EXPECT_FALSE(fs::exists(dir_ / LocalGamesService::kFileName));

    // The fresh state saves and loads as usual.
    games.SignIn(nullptr);
    games.Tick();
    // The first service is still alive here, so the sign-in must already be saved without waiting
    // for its destructor.
    LocalGamesService again(dir_);
    EXPECT_TRUE(again.IsSignedIn());
    EXPECT_FALSE(again.setAside().has_value());
  }
}

}  // namespace
}  // namespace zk
