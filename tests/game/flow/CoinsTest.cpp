// Coins: the first-start gift, the result screen's payouts, the rewarded
// videos, the balance's bounds; and the small dialogs around them.
#include <gtest/gtest.h>

#include <limits>

#include "tests/game/flow/FlowFixture.h"

namespace zk::test {
namespace {

TEST(Coins, AFreshInstallGets7500Once) {
  // Outlives both worlds, as saved preferences outlive a launch. A second gift would make the
  // balance 15000.
  PreferenceStore store;
  for (int launch = 0; launch < 2; ++launch) {
    FlowWorld world;
    // Swapped in before the first frames run, so the gift is decided from this store.
    world.scene.SetPrefs(&store);
    Write(store, Keys::Tutorial, 1);
    world.Frames(2);
    EXPECT_EQ(world.Coins(), 7500);
    EXPECT_EQ(FlowWorld::Says(world.game->CoinText), "7500");
  }
}

TEST(Coins, EachResultScreenPaysThePelletsSinceTheLastPayout) {
  FlowWorld world;
  world.StartMatch();
  const int32_t start = world.Coins();

  // Eating raises FoodPoints only; the balance moves when the result screen is left.
  world.Eat(30);
  ASSERT_TRUE(world.DieAndShowResult());
  EXPECT_EQ(FlowWorld::Says(world.game->FinalCoins), "30");
  EXPECT_EQ(FlowWorld::Says(world.game->Final2xCoins), "60");
  world.game->OnReplayButtonPressed();
  EXPECT_EQ(world.Coins(), start + 30);
  // The next match must have its player loaded before it can eat and die.
  ASSERT_TRUE(world.TickUntil([&] { return world.player->isLoaded; }));

  world.Eat(20);
  ASSERT_TRUE(world.DieAndShowResult());
  // 20, not 50: the 30 pellets already paid do not count again.
  EXPECT_EQ(FlowWorld::Says(world.game->FinalCoins), "20");
  EXPECT_EQ(FlowWorld::Says(world.game->Final2xCoins), "40");
  world.game->OnGameOverPlayButton();
  // 30 through the replay button and 20 through the menu button, so both ways out pay.
  EXPECT_EQ(world.Coins(), start + 50);
}

TEST(Coins, TheDoubleCoinsVideoPaysTwiceOnceAndOnlyWhileItsScreenIsOpen) {
  FlowWorld world;
  world.StartMatch();
  const int32_t start = world.Coins();
  world.Eat(10);
  ASSERT_TRUE(world.DieAndShowResult());
  // Only queues the reward callback in the fake service; Watch runs it.
  world.game->GetDoubleCoins();
  EXPECT_EQ(world.Coins(), start);  // nothing before the video is watched
  world.ads.Watch();
  // Twice the 10 pellets and no more: the single payout is not added on top, which would give 30.
  EXPECT_EQ(world.Coins(), start + 20);
  EXPECT_FALSE(FlowWorld::Shown(world.game->gameOverCanvas));

  // A video still running when the screen was left by another button pays nothing.
  world.TickUntil([&] { return FlowWorld::Shown(world.game->mainMenuCanvas); });
  world.StartMatch();
  world.Eat(10);
  ASSERT_TRUE(world.DieAndShowResult());
  world.game->GetDoubleCoins();
  world.game->OnGameOverPlayButton();
  // The first video's 20 plus a single 10 from the menu button. The late reward would bring it to
  // 50.
  EXPECT_EQ(world.Coins(), start + 30);
  world.ads.Watch();
  EXPECT_EQ(world.Coins(), start + 30);
}

TEST(Coins, TheInterstitialFollowsTheGameOverAndToleratesNoService) {
  {
    FlowWorld world;
    world.StartMatch();
    ASSERT_TRUE(world.DieAndShowResult());
    // The result screen comes up first; the interstitial follows within the next 12 frames.
    EXPECT_EQ(world.ads.interstitials, 0);
    world.Frames(12);
    EXPECT_EQ(world.ads.interstitials, 1);
  }
  {
    FlowOptions options;
    // Leaves the platform's ads pointer unset by the fixture.
    options.withAds = false;
    FlowWorld world(options);
    world.StartMatch();
    ASSERT_TRUE(world.DieAndShowResult());
    world.Frames(12);
    // With no service both video buttons must return quietly, and the result screen stays open
    // since no reward arrives to close it.
    world.game->GetDoubleCoins();
    world.game->RewardCoins();
    EXPECT_TRUE(FlowWorld::Shown(world.game->gameOverCanvas));
  }
}

TEST(Coins, TheBalanceStopsAtTheLargestValueAndANegativeOneReadsAsZero) {
  FlowWorld world;
  world.Frames(1);
  // Five below the limit, so adding 100 in 32 bits would overflow; the sum is held at the maximum
  // instead.
  Write(world.scene.prefs(), Keys::PlayerCoins, std::numeric_limits<int32_t>::max() - 5);
  world.game->UpdateCoin(100);
  EXPECT_EQ(world.Coins(), std::numeric_limits<int32_t>::max());

  Write(world.scene.prefs(), Keys::PlayerCoins, -40);
  world.game->UpdateCoin(100);
  // The stored -40 counts as 0 before the 100 is added; plain addition would give 60.
  EXPECT_EQ(world.Coins(), 100);
  EXPECT_EQ(FlowWorld::Says(world.game->CoinText), "100");
}

TEST(Coins, TheFreeCoinsVideoPays100WhenWatched) {
  FlowWorld world;
  world.Frames(1);
  const int32_t start = world.Coins();
  world.game->RewardCoins();
  EXPECT_EQ(world.Coins(), start);
  world.ads.Watch();
  EXPECT_EQ(world.Coins(), start + 100);
}

TEST(ReviewDialog, TheThanksPanelHidesAfterThreeSeconds) {
  FlowWorld world;
  GameManager& game = *world.game;
  game.DB1 = world.scene.CreateObject("DB1");
  // This panel and the next start hidden, so seeing them later proves that the calls opened them.
  game.DB3 = world.scene.CreateObject("DB3", nullptr, false);
  game.DB4 = world.scene.CreateObject("DB4", nullptr, false);
  game.OnReviewNo();
  EXPECT_TRUE(FlowWorld::Shown(game.DB3));
  game.OnReviewSend();
  EXPECT_TRUE(FlowWorld::Shown(game.DB4));
  // At 60 frames a second 170 frames are about 2.8 s, and the 12 below bring it to about 3.03 s,
  // just past the limit.
  world.Frames(170);
  EXPECT_TRUE(FlowWorld::Shown(game.DB4));
  world.Frames(12);
  EXPECT_FALSE(FlowWorld::Shown(game.DB4));
}

TEST(Tutorial, SprintEndsPrepareTheRivalsOnceAndTheMenuButtonEndsIt) {
  FlowOptions options;
  // Set before the world is built, so the match starts as a new player's.
  options.world.tutorial = 0;
  FlowWorld world(options);
  world.StartMatch();
  EXPECT_TRUE(FlowWorld::Shown(world.game->Tutorial1));
  EXPECT_FALSE(FlowWorld::Shown(world.game->SpeedBtn));
  world.game->Tutorial1Complete();
  EXPECT_TRUE(FlowWorld::Shown(world.game->Tutorial2));
  EXPECT_TRUE(FlowWorld::Shown(world.game->SpeedBtn));

  // The first release finishes the second step and prepares the rivals; the second must not
  // prepare them again.
  for (int sprint = 0; sprint < 2; ++sprint) {
    world.game->SnakeSpeedManager(true);
    world.game->SnakeSpeedManager(false);
    world.Frames(40);
  }
  EXPECT_TRUE(FlowWorld::Shown(world.game->TutorialComplete));
  EXPECT_EQ(world.factory->totalSnakes, 35);
  // The copies are made over several frames, so they are counted only once the factory is done.
  ASSERT_TRUE(world.WaitForFactory());
  // Copies may be in play or spare, so both lists are added. A second preparation would push the
  // sum over 35.
  EXPECT_EQ(world.factory->notUsedSnakes.size() + world.factory->usedSnakes.size(), 35u);

  ASSERT_TRUE(world.DieAndShowResult());
  world.game->OnGameOverPlayButton();
  world.Frames(1);
  EXPECT_EQ(Read(world.scene.prefs(), Keys::Tutorial), 1);
  // Tests the reference itself, not visibility: the card is gone for good, not just hidden.
  EXPECT_FALSE(world.game->TutorialComplete);
}

// A hint whose task was done stays gone for the whole session: a stray
// release does not bring it back over the well-done card, and a replayed
// tutorial match (the key still 0) shows only the hints still to do.
TEST(Tutorial, ADoneHintStaysGoneForTheSession) {
  struct Shows {
    bool steer, boost, button;
  };
  struct Case {
    const char* name;
    bool steer, boost;  // the tasks done in the first match
    Shows replay;       // what the replayed match starts with
  };
  const Case cases[] = {
      {"nothing done", false, false, {true, false, false}},
      {"steered only", true, false, {false, true, true}},
      {"steered and boosted", true, true, {false, false, true}},
      {"boosted with the keys alone", false, true, {false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowOptions options;
    options.world.tutorial = 0;
    FlowWorld world(options);
    world.StartMatch();
    GameManager& game = *world.game;
    if (c.steer) game.Tutorial1Complete();
    if (c.boost) {
      game.SnakeSpeedManager(true);
      game.SnakeSpeedManager(false);
      ASSERT_TRUE(FlowWorld::Shown(game.TutorialComplete));
      // A joystick release after the card: no hint comes back over it.
      game.Tutorial1Complete();
      EXPECT_FALSE(FlowWorld::Shown(game.Tutorial1));
      EXPECT_FALSE(FlowWorld::Shown(game.Tutorial2));
    }
    ASSERT_TRUE(world.DieAndShowResult());
    game.OnReplayButtonPressed();
    ASSERT_TRUE(world.TickUntil([&] { return game.isPlayerActive; }, 600));
    EXPECT_EQ(Read(world.scene.prefs(), Keys::Tutorial), 0);
    EXPECT_EQ(FlowWorld::Shown(game.Tutorial1), c.replay.steer);
    EXPECT_EQ(FlowWorld::Shown(game.Tutorial2), c.replay.boost);
    EXPECT_EQ(FlowWorld::Shown(game.SpeedBtn), c.replay.button);
    EXPECT_FALSE(FlowWorld::Shown(game.TutorialComplete));
    // Both tasks again in the replay: the card shows only if it never did.
    game.Tutorial1Complete();
    game.SnakeSpeedManager(true);
    game.SnakeSpeedManager(false);
    EXPECT_FALSE(FlowWorld::Shown(game.Tutorial1));
    EXPECT_FALSE(FlowWorld::Shown(game.Tutorial2));
    EXPECT_EQ(FlowWorld::Shown(game.TutorialComplete), !c.boost);
  }
}

// The well-done card goes after a few seconds: it sits where play goes on.
TEST(Tutorial, TheWellDoneCardHidesAfterAFewSeconds) {
  FlowOptions options;
  options.world.tutorial = 0;
  FlowWorld world(options);
  world.StartMatch();
  world.game->Tutorial1Complete();
  world.game->SnakeSpeedManager(true);
  world.game->SnakeSpeedManager(false);
  world.Frames(60 * 3);
  EXPECT_TRUE(FlowWorld::Shown(world.game->TutorialComplete));
  world.Frames(60 * 2);
  EXPECT_FALSE(FlowWorld::Shown(world.game->TutorialComplete));
  EXPECT_FALSE(FlowWorld::Shown(world.game->Tutorial2));
}

// Once "Tutorial" reads 1 its steps do nothing: no hint, no sprint button
// change, no well-done panel, no second preparation of the rivals.
TEST(Tutorial, TheStepsDoNothingOnceItIsDone) {
  FlowOptions options;
  options.world.tutorial = 1;
  FlowWorld world(options);
  world.StartMatch();
  GameManager& game = *world.game;
  // Pointers to the controller's own references, so states() reads what they hold at each call.
  const Ref<SceneObject>* shown[] = {&game.Tutorial1, &game.Tutorial2, &game.SpeedBtn, &game.TutorialComplete};
  auto states = [&] {
    std::vector<bool> out;
    for (const Ref<SceneObject>* o : shown) out.push_back(FlowWorld::Shown(*o));
    return out;
  };
  // Taken once the match runs, so later differences come from the tutorial steps.
  const std::vector<bool> before = states();
  const int totalSnakes = world.factory->totalSnakes;
  const bool loaded = world.factory->isLoaded;
  game.Tutorial1Complete();
  EXPECT_EQ(states(), before);
  game.Tutorial2Complete();
  EXPECT_EQ(states(), before);
  for (int sprint = 0; sprint < 2; ++sprint) {  // the sprint's end reaches the second step
    game.SnakeSpeedManager(true);
    game.SnakeSpeedManager(false);
    world.Frames(40);
  }
  EXPECT_EQ(states(), before);
  EXPECT_FALSE(FlowWorld::Shown(game.TutorialComplete));
  // A second preparation would show in the total or in the loaded flag, so both are compared.
  EXPECT_EQ(world.factory->totalSnakes, totalSnakes);
  EXPECT_EQ(world.factory->isLoaded, loaded);
  EXPECT_EQ(Read(world.scene.prefs(), Keys::Tutorial), 1);
}

}  // namespace
}  // namespace zk::test
