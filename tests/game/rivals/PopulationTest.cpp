#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/rivals/RivalsFixture.h"

namespace zk::test {
namespace {

size_t Rivals(const RivalWorld& world) {
  const auto& listed = world.population->allSnakes;
  return static_cast<size_t>(
      std::count_if(listed.begin(), listed.end(), [&](const Ref<Snake>& s) { return s && s.get() != world.player; }));
}
bool Listed(const Population& population, const Snake* snake) {
  return std::any_of(population.allSnakes.begin(), population.allSnakes.end(),
                     [&](const Ref<Snake>& s) { return s.get() == snake; });
}

TEST(Population, ThePlayerTakesOneOfTheMaxPopulationPlaces) {
  // More rivals asked for than places: the player's place is kept even before it is listed.
  RivalWorld world({.totalSnakes = 12}, {.MaxPopulation = 5, .big = 2, .small = 10});
  world.game->isPlayerActive = true;  // a match runs: the refill lists the player
  ASSERT_TRUE(world.TickUntil([&] { return Listed(*world.population, world.player); }, 3000));
  world.Frames(300);  // five more seconds of refills
  EXPECT_EQ(world.population->allSnakes.size(), 5u);
  EXPECT_EQ(Rivals(world), 4u);
  EXPECT_EQ(world.player->snakeName, "You");
  EXPECT_EQ(world.factory->usedSnakes.size(), 4u);

  // A rival that dies leaves a place that a small one fills.
  Snake* gone = world.population->allSnakes.back().get();
  ASSERT_NE(gone, world.player);
  world.game->DestroySnake(gone);
  EXPECT_TRUE(world.TickUntil([&] { return world.population->allSnakes.size() == 5; }, 40));
  EXPECT_EQ(world.population->allSnakes.back()->val, snakeType::small);
}

TEST(Population, AFullPopulationSkipsTheRemainingSpawnsWithoutWaiting) {
  RivalWorld world({.totalSnakes = 12}, {.MaxPopulation = 3, .superbig = 1, .big = 5, .small = 5});
  world.game->playerSnake = nullptr;  // nothing but rivals on the list
  Population& population = *world.population;
  ASSERT_TRUE(world.TickUntil([&] { return population.allSnakes.size() == 3; }, 3000));
  EXPECT_EQ(population.allSnakes[0]->val, snakeType::superbig);
  EXPECT_EQ(population.allSnakes[0]->points, 25000);
  EXPECT_EQ(population.allSnakes[1]->points, 4000);
  // The third spawn's wait ends in half a second; the nine spawns left are skipped at once.
  world.Frames(33);
  EXPECT_FALSE(population.IsRoutineRunning("spawnSnakePopulation"));
  EXPECT_TRUE(population.IsRoutineRunning("checkSpawnSnake"));
  EXPECT_EQ(population.allSnakes.size(), 3u);
}

TEST(Population, NoRivalSpawnsWithin60OfThePlayerDuringAMatch) {
  struct Case {
    bool matchRunning;
    const char* what;
  };
  for (const Case c : {Case{true, "match"}, Case{false, "menu"}}) {
    RivalWorld world({.totalSnakes = 16}, {.MaxPopulation = 16, .small = 15, .spawnCircleLenght = 100.0f});
    world.playerObject->SetActive(true);  // in play before the first rival spawns
    world.game->isPlayerActive = c.matchRunning;
    size_t checked = 0;
    float nearest = 1e9f;
    ASSERT_TRUE(world.TickUntil(
        [&] {
          // Each new rival is checked in the frame it was placed, before it moves.
          const auto& listed = world.population->allSnakes;
          for (; checked < listed.size(); ++checked) {
            const Snake* s = listed[checked].get();
            if (!s || s == world.player) continue;
            const vec3 head = Must(s->snakeHead).transform().position();
            EXPECT_LE(glm::length(head), 100.0f + 1e-3f) << c.what;
            nearest = std::min(nearest, glm::distance(head, Must(world.player->snakeHead).transform().position()));
          }
          return Rivals(world) == 15;
        },
        3000))
        << c.what;
    if (c.matchRunning) {
      EXPECT_GE(nearest, 60.0f);
    } else {
      EXPECT_LT(nearest, 60.0f) << "in the menu any point of the disc will do";
    }
  }
}

TEST(Population, ASpawnSearchWithNoPointFarEnoughEndsOnTheFarthestDraw) {
  RivalWorld world({.totalSnakes = 4}, {.spawnCircleLenght = 30.0f});
  world.LoadedPlayer(300);
  world.game->isPlayerActive = true;
  SnakeHead& playerHead = Must(world.player->snakeHead);
  playerHead.transform().SetPosition(vec3(0.0f));
  world.population->StopAllRoutines();
  world.population->MaxPopulation = 3;
  world.population->allSnakes.clear();
  ASSERT_TRUE(world.population->SpawnSnake(300, snakeType::small));
  const Snake& rival = Must(world.population->allSnakes.back());
  // The best of 64 draws on a disc of 30 lies near the rim.
  EXPECT_GT(glm::length(Must(rival.snakeHead).transform().position()), 24.0f);
  EXPECT_GE(Log::Count(LogLevel::Warning), 1u);
}

// Rivals start clear of the rim: one spawned at its edge would be turned
// back before it does anything else.
TEST(Population, RivalsSpawnInsideTheRimMargin) {
  RivalWorld world({.totalSnakes = 30}, {.spawnCircleLenght = 100.0f});
  world.population->StopAllRoutines();
  world.population->spawnRimMargin = 40.0f;
  world.population->MaxPopulation = 40;
  world.population->allSnakes.clear();
  float farthest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(world.TickUntil([&] { return !world.factory->notUsedSnakes.empty(); }));
    ASSERT_TRUE(world.population->SpawnSnake(300, snakeType::small));
    const float r = glm::length(Must(Must(world.population->allSnakes.back()).snakeHead).transform().position());
    EXPECT_LE(r, 60.0f + 1e-3f);
    farthest = std::max(farthest, r);
  }
  EXPECT_GT(farthest, 45.0f) << "the whole inner disc is used";
}

TEST(Population, NamesDoNotRepeatUntilAll42AreHandedOutThenThePoolRefills) {
  RivalWorld world;
  world.Frames(1);
  Population& population = *world.population;
  ASSERT_EQ(population.defaultNames.size(), 42u);
  // The typographic apostrophe and the white down-pointing triangle, byte for byte.
  EXPECT_EQ(population.defaultNames[18], "What\xE2\x80\x99s this?");
  EXPECT_EQ(population.defaultNames[28], "Help! I\xE2\x80\x99m Lost!");
  EXPECT_EQ(population.defaultNames[29], "I\xE2\x80\x99m Doomed");
  EXPECT_EQ(population.defaultNames[30], "((^\xE2\x96\xBD^))");
  EXPECT_EQ(population.defaultNames.front(), "I should study");
  EXPECT_EQ(population.defaultNames.back(), "jsjsjsjs");

  population.tempNames.clear();
  std::set<std::string> handedOut;
  for (int i = 0; i < 42; ++i) EXPECT_TRUE(handedOut.insert(population.GetRandomName()).second) << i;
  EXPECT_EQ(handedOut, std::set<std::string>(population.defaultNames.begin(), population.defaultNames.end()));
  EXPECT_TRUE(population.tempNames.empty());
  EXPECT_EQ(handedOut.count(population.GetRandomName()), 1u);
  EXPECT_EQ(population.tempNames.size(), 41u);
}

TEST(Population, TheNoMaskShareRoundsHalvesToEvenAndMarksTheFirstSpawns) {
  struct Case {
    float percent;
    int totalSnakes;
    float expected;
  };
  const Case cases[] = {
      {50, 3, 2},    // 1.5
      {50, 5, 2},    // 2.5
      {10, 5, 0},    // 0.5
      {30, 5, 2},    // 1.5
      {30, 35, 10},  // 10.5
      {150, 3, 3},   // out of range: clamped to all
      {-20, 3, 0},
  };
  for (const Case& c : cases) {
    RivalWorld world({.totalSnakes = c.totalSnakes},
                     {.MaxPopulation = c.totalSnakes, .small = c.totalSnakes, .noMaskPercent = c.percent});
    world.game->playerSnake = nullptr;
    world.Frames(1);
    EXPECT_EQ(world.population->noMaskCount, c.expected) << c.percent << "% of " << c.totalSnakes;
    if (c.totalSnakes != 5) continue;
    ASSERT_TRUE(world.TickUntil([&] { return world.population->allSnakes.size() == 5; }, 3000));
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(world.population->allSnakes[i]->hasNoMask, static_cast<float>(i) < c.expected) << i;
    }
  }
}

TEST(Population, ThePlayerIsListedOnlyInAMatchAndOnlyOnce) {
  RivalWorld world({.totalSnakes = 6}, {.MaxPopulation = 8, .small = 4});
  Population& population = *world.population;
  auto entries = [&] {
    return std::count_if(population.allSnakes.begin(), population.allSnakes.end(),
                         [&](const Ref<Snake>& s) { return s.get() == world.player; });
  };
  // Behind the menu the refill runs for seconds without listing the idle snake.
  ASSERT_TRUE(world.TickUntil([&] { return population.IsRoutineRunning("checkSpawnSnake"); }, 3000));
  world.Frames(120);
  EXPECT_EQ(entries(), 0);

  world.game->OnGameStarted();
  world.Frames(120);  // refills come and go
  EXPECT_EQ(entries(), 1);
  // Entering again while still listed keeps one entry.
  world.game->AddPlayer();
  EXPECT_EQ(entries(), 1);

  // Left alive from play: off the list, and the refill does not bring it back.
  world.game->OnGameOverPlayButton();
  EXPECT_FALSE(world.game->isPlayerActive);
  world.Frames(300);
  EXPECT_EQ(entries(), 0);
}

TEST(Population, WithoutSpareSnakesThePopulationRoutineEndsAtItsFirstSpawn) {
  RivalWorld world({.tutorial = 0}, {.MaxPopulation = 5, .big = 2, .small = 3});
  world.Frames(200);
  EXPECT_TRUE(world.population->allSnakes.empty());
  EXPECT_FALSE(world.population->IsRoutineRunning("spawnSnakePopulation"));
  EXPECT_FALSE(world.population->IsRoutineRunning("checkSpawnSnake"));
}

}  // namespace
}  // namespace zk::test
