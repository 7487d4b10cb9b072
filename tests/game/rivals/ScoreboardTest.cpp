#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rivals/Crown.h"
#include "game/rivals/RivalsFixture.h"

namespace zk::test {
namespace {

class Scoreboard : public ::testing::Test {
 protected:
  void SetUp() override { world.QuietPopulation(); }
  // Enough physics ticks for one refresh whatever the counter stands at.
  void Refresh() { world.Frames(12); }
  std::vector<std::string> Column(const std::vector<Text*>& rows) const {
    std::vector<std::string> out;
    for (const Text* t : rows) out.push_back(t->text);
    return out;
  }

  RivalWorld world{{.totalSnakes = 8}};
  Population& population = *world.population;
};

TEST_F(Scoreboard, FiveOrFewerListedSnakesLeaveBoardAndCrownsAlone) {
  world.Board(3);
  std::vector<Snake*> rivals;
  for (int i = 0; i < 5; ++i) rivals.push_back(world.ListedRival("r" + std::to_string(i), 1000 * (i + 1)));
  Refresh();
  Refresh();
  EXPECT_EQ(Column(world.names), std::vector<std::string>(3, "old"));
  EXPECT_EQ(population.topperName, "none");
  for (const Snake* r : rivals) EXPECT_FALSE(world.Crowned(*r));

  world.ListedRival("r5", 100);
  Refresh();
  EXPECT_EQ(Column(world.names), (std::vector<std::string>{"r4", "r3", "r2"}));
  EXPECT_EQ(Column(world.scores), (std::vector<std::string>{"5000", "4000", "3000"}));
  EXPECT_TRUE(world.Crowned(*rivals[4]));
  EXPECT_FALSE(world.Crowned(*rivals[3]));
}

// Frames of 0.02 s: one physics tick each. A change in the points shows on
// the tenth tick after a refresh, not before.
TEST_F(Scoreboard, RefreshesOnEveryTenthPhysicsTick) {
  world.Board(3);
  std::vector<Snake*> rivals;
  for (int i = 0; i < 6; ++i) rivals.push_back(world.ListedRival("r" + std::to_string(i), 1000 * (i + 1)));
  int ticks = 0;
  while (world.names[0]->text == "old" && ticks < 20) {
    world.Frames(1, Time::kFixedDeltaTime);
    ++ticks;
  }
  ASSERT_EQ(world.names[0]->text, "r5");
  rivals[0]->points = 100000;
  for (int i = 1; i < 10; ++i) {
    world.Frames(1, Time::kFixedDeltaTime);
    EXPECT_EQ(world.names[0]->text, "r5") << "tick " << i << " after the refresh";
  }
  world.Frames(1, Time::kFixedDeltaTime);
  EXPECT_EQ(world.names[0]->text, "r0");
  EXPECT_EQ(world.scores[0]->text, "100000");
}

TEST_F(Scoreboard, ARivalNamedLikeThePlayerSharesOneRowAndTheCrown) {
  world.Board(6);
  Snake* player = world.LoadedPlayer(9000);
  population.AddSnake(player, "You");
  Snake* namesake = world.ListedRival("You", 20000);  // listed later: its points are not shown
  for (int i = 0; i < 4; ++i) world.ListedRival("r" + std::to_string(i), 1000 * (i + 1));
  Refresh();
  EXPECT_EQ(Column(world.names), (std::vector<std::string>{"You", "r3", "r2", "r1", "r0", ""}));
  EXPECT_EQ(world.scores[0]->text, "9000");
  EXPECT_TRUE(world.Crowned(*player));
  EXPECT_TRUE(world.Crowned(*namesake));
}

TEST_F(Scoreboard, TakingTheCrownTwiceStartsTheTimeOnTopOnce) {
  world.Board(3);
  Snake* player = world.LoadedPlayer(9000);
  population.AddSnake(player, "You");
  population.AddSnake(player, "You");  // listed by the match start and by the refill
  std::vector<Snake*> rivals;
  for (int i = 0; i < 4; ++i) rivals.push_back(world.ListedRival("r" + std::to_string(i), 1000 * (i + 1)));
  GameManager& game = *world.game;
  Refresh();
  ASSERT_TRUE(world.Crowned(*player));
  EXPECT_TRUE(game._isTopOneTrackingEnabled);
  EXPECT_EQ(Column(world.names), (std::vector<std::string>{"You", "r3", "r2"}));

  constexpr int64_t kMark = 12345;  // a second start would overwrite it with the clock
  game.TopOneStartTime = kMark;
  population.UpdateCrownedSnake(population.allSnakes, "You");
  SetCrown(*player, true);
  Refresh();
  EXPECT_EQ(game.TopOneStartTime, kMark);
  EXPECT_EQ(game.TopOneTimeTicks, 0);

  rivals[0]->points = 50000;
  Refresh();
  EXPECT_TRUE(world.Crowned(*rivals[0]));
  EXPECT_FALSE(world.Crowned(*player));
  EXPECT_FALSE(game._isTopOneTrackingEnabled);
  EXPECT_GT(game.TopOneTimeTicks, 0);  // closed once, from the first start
}

TEST_F(Scoreboard, FewerRankedNamesThanRowsBlankTheRestAndStillCrownTheLeader) {
  world.Board(8, "stale");
  std::vector<Snake*> rivals;
  for (int i = 0; i < 6; ++i) rivals.push_back(world.ListedRival("r" + std::to_string(i), 100 * (i + 1)));
  Refresh();
  EXPECT_EQ(Column(world.names), (std::vector<std::string>{"r5", "r4", "r3", "r2", "r1", "r0", "", ""}));
  EXPECT_EQ(world.scores[6]->text, "");
  EXPECT_EQ(world.scores[7]->text, "");
  EXPECT_EQ(population.topperName, "r5");
  EXPECT_EQ(population.lastTopperName, "r5");
  EXPECT_TRUE(world.Crowned(*rivals[5]));
}

// Below the rows, the player's own place and points, only while the rows do
// not reach it; the best place held this match is kept for the result screen.
TEST_F(Scoreboard, ThePlayersOwnRowShowsItsPlaceOnlyBelowTheRows) {
  world.Board(3);
  Text* rank = world.Rows("ownRank", 1, "")[0];
  Text* name = world.Rows("ownName", 1, "")[0];
  Text* score = world.Rows("ownScore", 1, "")[0];
  population.playerRankText = rank;
  population.playerNameText = name;
  population.playerScoreText = score;
  Snake* player = world.LoadedPlayer(500);
  population.AddSnake(player, "Zed");
  for (int i = 0; i < 5; ++i) world.ListedRival("r" + std::to_string(i), 1000 * (i + 1));
  Refresh();
  EXPECT_EQ(Column(world.names), (std::vector<std::string>{"r4", "r3", "r2"}));
  EXPECT_EQ(rank->text, "6");
  EXPECT_EQ(name->text, "Zed");
  EXPECT_EQ(score->text, "500");
  EXPECT_EQ(population.playerBestRank, 6);

  player->points = 3500;  // third: on the board itself
  Refresh();
  EXPECT_EQ(world.names[2]->text, "Zed");
  EXPECT_EQ(name->text, "");
  EXPECT_EQ(population.playerRank, 3);
  player->points = 10;  // and down again: the best place stays
  Refresh();
  EXPECT_EQ(rank->text, "6");
  EXPECT_EQ(population.playerBestRank, 3);
  population.ResetPlayerRank();
  EXPECT_EQ(population.playerBestRank, 0);
}

}  // namespace
}  // namespace zk::test
