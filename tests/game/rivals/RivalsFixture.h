#pragma once
// Rivals on top of the snake tests' arena: a population whose settings a test
// chooses before the first frame, board rows, and listed snakes by name.
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/snakes/SnakeFixture.h"

namespace zk::test {

struct PopulationSettings {
  int MaxPopulation = 0;
  int superbig = 0, reallybig = 0, big = 0, medium = 0, small = 0;
  float spawnCircleLenght = 120.0f;
  float noMaskPercent = 0.0f;
};

class RivalWorld : public SnakeWorld {
 public:
  explicit RivalWorld(const WorldOptions& options = {}, const PopulationSettings& s = {}) : SnakeWorld(options) {
    Log::ClearRecent();
    game->playerSnake = playerObject;
    population->MaxPopulation = s.MaxPopulation;
    population->superbig = s.superbig;
    population->reallybig = s.reallybig;
    population->big = s.big;
    population->medium = s.medium;
    population->small = s.small;
    population->spawnCircleLenght = s.spawnCircleLenght;
    population->noMaskPercent = s.noMaskPercent;
  }

  // The spawner past its start-up and silent, with an empty list: the test
  // lists the snakes itself.
  void QuietPopulation() {
    WaitForFactory();
    Frames(40);
    population->StopAllRoutines();
    population->allSnakes.clear();
  }

  std::vector<Text*> Rows(const std::string& name, int n, const std::string& initial) {
    std::vector<Text*> rows;
    for (int i = 0; i < n; ++i) {
      Text* text = scene.CreateObject(name + std::to_string(i))->AddComponent<Text>();
      text->text = initial;
      rows.push_back(text);
    }
    return rows;
  }
  // An open-arena board of n rows, every cell showing `initial`.
  void Board(int n, const std::string& initial = "old") {
    names = Rows("name", n, initial);
    scores = Rows("score", n, initial);
    for (Text* t : names) population->nameText.emplace_back(t);
    for (Text* t : scores) population->scoreText.emplace_back(t);
  }

  // Rivals stand in a row, far enough apart that neither heads nor sensors meet.
  Snake* ListedRival(const std::string& name, int32_t points) {
    Snake* rival = SpawnRival(points);
    if (!rival) return nullptr;
    const vec3 at(50.0f * static_cast<float>(++rivalsPlaced_), 0.0f, 0.0f);
    rival->transform().SetPosition(at);
    Must(rival->snakeHead).transform().SetPosition(at);
    population->AddSnake(rival, name);
    return rival;
  }

  bool Crowned(const Snake& snake) const { return Must(snake.crownObject).activeSelf(); }

  std::vector<Text*> names;
  std::vector<Text*> scores;

 private:
  int rivalsPlaced_ = 0;
};

}  // namespace zk::test
