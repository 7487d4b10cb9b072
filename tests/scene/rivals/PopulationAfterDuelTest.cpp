// The open arena after a duel, in a scene whose factory makes fewer rival
// copies than it keeps as spares: the duel's rivals are fresh copies, and one
// killed in the duel comes back to the factory as a spare beside the arena's.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/rivals/Population.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeManager.h"
#include "scene/SceneBuilder.h"
#include "tests/scene/ThroughLoading.h"

namespace zk {
namespace {

constexpr double kFrame = 1.0 / 60.0;

bool Shown(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }

class PopulationAfterDuelTest : public ::testing::Test {
 protected:
  void Start(int totalSnakes, int maxPopulation) {
    Log::SetStderr(false);
    config_ = ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()));
    config_.arena.totalSnakes = totalSnakes;
    config_.population.MaxPopulation = maxPopulation;
    ASSERT_TRUE(test::StartToTheMenu(scene_, config_, kFrame)) << "the menu never came";
  }
  void TearDown() override { Log::SetStderr(true); }

  GameManager& Game() { return *GameManager::instance.get(); }
  SnakeManager& Factory() { return *SnakeManager::instance.get(); }
  Population& Spawner() { return *Population::instance.get(); }

  bool Until(const std::function<bool()>& done, double limit) { return test::TickUntil(scene_, done, limit, kFrame); }
  int Listed() { return static_cast<int>(Spawner().allSnakes.size()); }
  int Rivals() { return static_cast<int>(Factory().usedSnakes.size()); }

  // A duel in which `kills` rivals die, then lost and left through the given way.
  void DuelWithKills(int kills, void (GameManager::*leave)()) {
    Game().EnableDuelObject();
    ASSERT_TRUE(Until([&] { return Factory().isDuelOn; }, 10.0)) << "the fight never began";
    ASSERT_EQ(Rivals(), 3);
    for (int i = 0; i < kills; ++i) Factory().usedSnakes[static_cast<size_t>(i)]->GetComponent<Snake>()->DeathRoutine();
    // Their bodies faded and went back to the factory.
    ASSERT_TRUE(Until([&] { return Rivals() == 3 - kills; }, 3.0));
    Game().playerSnake->GetComponent<Snake>()->DeathRoutine();
    ASSERT_TRUE(Until([&] { return Shown(Game().gameOverDuelCanvas); }, 1.0));
    (Game().*leave)();
  }

  SceneConfig config_;
  Scene scene_{23};
};

TEST_F(PopulationAfterDuelTest, ADuelWithKillsLeavesTheArenaFullOfRivalsAgain) {
  // Fewer copies than the factory's 35 spares: a killed duel rival is never dropped from the spare list.
  Start(12, 8);
  ASSERT_TRUE(Until([&] { return Listed() == 7; }, 20.0)) << "the first population";
  DuelWithKills(1, &GameManager::OnGameOverPlayButton);
  ASSERT_TRUE(Until([&] { return Shown(Game().mainMenuCanvas); }, 3.0));
  EXPECT_TRUE(Until([&] { return Listed() == 7 && Rivals() == 7; }, 20.0))
      << "the arena has " << Rivals() << " rivals; spares " << Factory().notUsedSnakes.size() << " of "
      << Factory().totalSnakes;

  // Again, with every rival killed (a won duel) and its replay before the way back.
  DuelWithKills(2, &GameManager::OnReplayButtonPressed);
  ASSERT_TRUE(Until([&] { return Rivals() == 3 && Factory().isDuelOn; }, 10.0)) << "the replay's fight";
  for (int i = 0; i < 3; ++i) Factory().usedSnakes[static_cast<size_t>(i)]->GetComponent<Snake>()->DeathRoutine();
  ASSERT_TRUE(Until([&] { return Shown(Game().gameOverDuelCanvas); }, 3.0));
  Game().OnGameOverPlayButton();
  EXPECT_TRUE(Until([&] { return Listed() == 7 && Rivals() == 7; }, 20.0))
      << "the arena has " << Rivals() << " rivals; spares " << Factory().notUsedSnakes.size();
  // A match then plays among them and lists the player in the last place.
  Game().OnPlayButton();
  EXPECT_TRUE(Until([&] { return Listed() == 8; }, 5.0));
}

}  // namespace
}  // namespace zk
