// What the result screen shows is on disk while it shows: the match's figures
// and its coins as a pending payout, paid once by the way out or, for a game
// that never left the screen, by the next start.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "game/progression/PlayerStatsManager.h"
#include "tests/TempDir.h"
#include "tests/game/flow/FlowFixture.h"

namespace zk::test {
namespace {

constexpr int32_t kBalance = 1000;

// Each test works on a real store file, so a second store opened on the same path sees only what
// was flushed, as a restarted game would.
class DurableResultTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetStderr(false); }
  void TearDown() override { Log::SetStderr(true); }

  // A launch on the store file: the first-start gift already paid.
  std::unique_ptr<PreferenceStore> Launch(const std::function<void(PreferenceStore&)>& before = {}) {
    auto store = std::make_unique<PreferenceStore>(file_);
    // Only a new file is seeded; a later launch on the same file keeps the balance that the
    // previous one left.
    if (!Has(*store, Keys::FirstTimePlay)) {
      Write(*store, Keys::FirstTimePlay, 1);
      Write(*store, Keys::PlayerCoins, kBalance);
      Write(*store, Keys::Tutorial, 1);
    }
    // Runs after the seeding and before the flush, so a case's values are on disk when the game
    // starts; an empty function is skipped.
    if (before) before(*store);
    store->Flush();
    return store;
  }
  // What a killed game would find.
  PreferenceStore Disk() const { return PreferenceStore(file_); }

  TempDir dir_{"zembrak-result"};
  // Initialised from dir_, so it must stay declared after it.
  std::filesystem::path file_ = dir_.path() / "prefs.json";
};

// One way of leaving the result screen, with the coins it should add to the balance.
struct Way {
  const char* name;
  std::function<void(FlowWorld&)> leave;
  int32_t paid;  // for 30 pellets
};

TEST_F(DurableResultTest, TheGameOverStoresTheFiguresAndTheCoinsAndEachWayOutPaysThemOnce) {
  const Way ways[] = {
      {"menu", [](FlowWorld& w) { w.game->OnGameOverPlayButton(); }, 30},
      {"replay", [](FlowWorld& w) { w.game->OnReplayButtonPressed(); }, 30},
      {"double coins",
       [](FlowWorld& w) {
         w.game->GetDoubleCoins();
         w.ads.Watch();
       },
       60},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Without the file Launch() seeds again, so each way starts from 1000 coins and no pending
    // payout.
    std::filesystem::remove(file_);
    // Declared before the world, which gets only a raw pointer to it, so the store is destroyed
    // last.
    std::unique_ptr<PreferenceStore> store = Launch();
    FlowWorld world;
    world.scene.SetPrefs(store.get());
    world.game->_statsManager = world.scene.CreateObject("Stats")->AddComponent<PlayerStatsManager>();
    world.StartMatch();
    world.game->PlayerKills = 4;
    world.Eat(30);
    ASSERT_TRUE(world.DieAndShowResult());
    // Kept from before the screen is left, to check afterwards that leaving did not change the
    // stored score.
    const int points = world.player->points;
    ASSERT_GT(points, 0);

    {
      const PreferenceStore disk = Disk();
      EXPECT_EQ(Read(disk, Keys::KEY_LAST_SCORE), points);
      EXPECT_EQ(Read(disk, Keys::KEY_BEST_SCORE), points);
      EXPECT_EQ(Read(disk, Keys::KEY_LAST_KILLS), 4);
      EXPECT_EQ(Read(disk, Keys::KEY_LAST_SURVIVAL_TIME), world.game->SurvivalTimeTicks);
      EXPECT_EQ(Read(disk, Keys::PendingResultCoins), 30);
      EXPECT_EQ(Read(disk, Keys::PlayerCoins), kBalance) << "not paid before the screen is left";
    }
    if (std::string(way.name) == "double coins") {
      // The video is running: a kill now still pays the single coins at the next start.
      world.game->GetDoubleCoins();
      EXPECT_EQ(Read(Disk(), Keys::PendingResultCoins), 30);
      // Drops the unfinished video, so that the one requested by the way out is the only one
      // watched and 60 coins are paid, not more.
      world.ads.pending.clear();
    }

    way.leave(world);
    const PreferenceStore disk = Disk();
    // The balance ends at 1030 for the menu and the replay, and at 1060 for the doubled coins.
    EXPECT_EQ(Read(disk, Keys::PlayerCoins), kBalance + way.paid);
    EXPECT_FALSE(Has(disk, Keys::PendingResultCoins)) << "paid and cleared in one flush";
    EXPECT_EQ(Read(disk, Keys::KEY_LAST_SCORE), points);
    // A clean store shows that the payout was flushed on the way out and not left for a later
    // save.
    EXPECT_FALSE(store->dirty());
  }
}

// Plants a pending payout in the file and starts the game twice without playing a match. The first
// start settles it and the second must find nothing more to pay, so both expect the same balance:
// 1040 for 40 pending coins. Negative or text values pay nothing, log a warning and are still
// removed.
TEST_F(DurableResultTest, AResultScreenNeverLeftPaysAtTheNextStartOnce) {
  struct Case {
    const char* what;
    std::function<void(PreferenceStore&)> pending;
    int32_t balance;  // before the launch
    int32_t paid;
    bool warned;
  };
  // In the huge case 1000 plus INT32_MAX would overflow; the balance stops at INT32_MAX, so only
  // the difference counts as paid, and no warning is expected.
  const Case cases[] = {
      {"its coins", [](PreferenceStore& s) { Write(s, Keys::PendingResultCoins, 40); }, kBalance, 40, false},
      {"none", [](PreferenceStore& s) { Write(s, Keys::PendingResultCoins, 0); }, kBalance, 0, false},
      {"tampered: negative", [](PreferenceStore& s) { Write(s, Keys::PendingResultCoins, -40); }, kBalance, 0, true},
      {"tampered: text", [](PreferenceStore& s) { s.SetString(Keys::PendingResultCoins.name, "40"); }, kBalance, 0,
       true},
      {"tampered: huge", [](PreferenceStore& s) { Write(s, Keys::PendingResultCoins, INT32_MAX); }, kBalance,
       INT32_MAX - kBalance, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file_);
    // Emptied for each case, since the huge one expects no warning right after two cases that log
    // one.
    Log::ClearRecent();
    for (int launch = 0; launch < 2; ++launch) {
      // The second launch gets an empty function, so the pending key is not planted again.
      std::unique_ptr<PreferenceStore> store = Launch(launch == 0 ? c.pending : nullptr);
      FlowWorld world;
      world.scene.SetPrefs(store.get());
      world.Frames(2);
      const int32_t expected = c.balance + c.paid;
      EXPECT_EQ(world.Coins(), expected) << "launch " << launch;
      EXPECT_EQ(FlowWorld::Says(world.game->CoinText), std::to_string(expected)) << "launch " << launch;
      const PreferenceStore disk = Disk();
      EXPECT_EQ(Read(disk, Keys::PlayerCoins), expected) << "launch " << launch;
      EXPECT_FALSE(Has(disk, Keys::PendingResultCoins)) << "launch " << launch;
    }
    EXPECT_EQ(Log::Count(LogLevel::Warning) > 0, c.warned);
  }
}

}  // namespace
}  // namespace zk::test
