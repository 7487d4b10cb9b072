#pragma once
// The population spawner: keeps the open arena full of rivals, gives each its
// points, a spawn point away from the player and a name, and lists every
// live snake in allSnakes. From that list it also keeps the scoreboard and
// hands out the leader's crown. It holds the arena radius that heads and the
// food field read.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "game/snakes/Snake.h"

namespace zk {

class Camera;

class Text;

class Population : public Component {
 public:
  static constexpr int kDefaultNameCount = 42;
  // Spawn points of each size class.
  static constexpr int32_t kSuperbigPoints = 25000;
  static constexpr int32_t kReallybigPoints = 6000;
  static constexpr int32_t kBigPoints = 4000;
  static constexpr int kMediumPointsMin = 1000;
  static constexpr int kMediumPointsEnd = 2000;  // exclusive
  static constexpr int kSmallPointsMin = 150;
  static constexpr int kSmallPointsEnd = 500;  // exclusive
  static constexpr double kSpawnInterval = 0.5;
  static constexpr double kStartUpDelay = 0.5;
  // A spawn-point search gives up after this many draws and takes the one
  // farthest from the player.
  static constexpr int kMaxSpawnDraws = 64;
  // Outside a duel the board stays as it is while this few snakes are listed.
  static constexpr size_t kMinListedForBoard = 5;
  static constexpr int kTicksPerScoreRefresh = 10;

  static inline Ref<Population> instance;

  // Editor-set.
  int superbig = 0;
  int reallybig = 0;
  int big = 0;
  int medium = 0;
  int small = 0;
  int MaxPopulation = 0;  // the player's snake counts too
  float spawnCircleLenght = 120.0f;  // radius of the round arena around the origin
  float spawnRimMargin = 0.0f;       // rivals spawn at least this far inside the rim
  float minimalSpawnDistanceToPlayer = 60.0f;
  float noMaskPercent = 0.0f;
  std::vector<std::string> defaultNames = DefaultNames();

  std::vector<Ref<Snake>> allSnakes;  // live rivals and the player's snake, in the order added
  std::vector<std::string> tempNames;  // names not handed out since the pool was last filled
  float noMaskCount = 0.0f;
  float snakeCounter = 1.0f;

  // Scoreboard and crown.
  std::vector<Ref<Text>> nameText;
  std::vector<Ref<Text>> scoreText;
  std::vector<Ref<Text>> nameTextDuel;
  std::vector<Ref<Text>> scoreTextDuel;
  int updateScoreFrequency = 0;
  std::string topperName = "none";
  std::string lastTopperName = "none";
  // The open board's last row: the player's own place, shown only while the
  // rows above do not reach it (blank otherwise). Any may be missing.
  Ref<Text> playerRankText;
  Ref<Text> playerNameText;
  Ref<Text> playerScoreText;
  // The player's place at the last refresh and its best this match (1 = leading; 0 = not ranked yet).
  int playerRank = 0;
  int playerBestRank = 0;

  // The duel's starting places, from the corners of the view (worked out again as each duel is set up).
  vec3 duelPlayer_position{0.0f};
  vec3 duelBot1_position{0.0f};
  vec3 duelBot2_position{0.0f};
  vec3 duelBot3_position{0.0f};

  static std::vector<std::string> DefaultNames();

  void Awake() override { instance = this; }
  void Start() override;
  void FixedUpdate() override;

  void Initialize();
  // A quick replay: the listed rivals stay, the refill tops the arena up
  // around them (the start-up would wait for them to come back for ever).
  void RefillAroundKeptRivals();
  void SpawnPopulation();
  void StopAllSnakeIncrease();
  void StopSnakeLoading();
  void StopAllRoutines();
  // The wait before a new population, which starts it from an empty list.
  bool StartingUp() const;
  // Rivals are being released or topped up.
  bool Spawning() const;
  // False only when the factory had no snake to give; a full population is no failure.
  bool SpawnSnake(int32_t points, snakeType type);
  bool IsSpawnNearPlayer(const vec3& spawnPoint) const;
  std::string GetRandomName();
  // No duplicate test: a snake added twice stands twice.
  void AddSnake(Snake* snake, std::string name);
  // Takes away one entry of the snake.
  void RemoveSnake(Snake* snake);

  void UpdateScoreBoard();
  // A new match: no place held yet.
  void ResetPlayerRank();
  void UpdateCrownedSnake(const std::vector<Ref<Snake>>& activeSnakesInScene, std::string _topperName);

  // The duel (game/duel/PopulationDuel.cpp).
  void SetDuelPositions();
  // Moves the player's duel start off a joystick's ring, in the camera's view.
  void KeepClearOfTheSticks(const Camera& camera, vec3& start) const;
  void AddSnakesDuel();

 private:
  struct RankEntry {
    const std::string* name;
    int32_t points;
    size_t order;  // place in allSnakes
  };

  Routine StartUpDelay();
  Routine SpawnSnakePopulation();
  Routine CheckSpawnSnake();
  // Where a new rival goes: away from the player, or the farthest of a bounded search.
  vec3 FindSpawnPoint(float height);
  Snake* PlayerRecord() const;
  // Lists the player's snake when a match is running and it is not listed yet.
  void ListPlayerInMatch();
  bool IsListed(const Snake* snake) const;
  // No place left for a rival; the player's snake keeps its place even before it is listed.
  bool Full() const;
  void SanitizeSettings();

  void ShowPlayerRow(size_t shownRows);

  std::vector<RankEntry> ranking_;  // reused by every refresh
  // tempNames = defaultNames, into strings with room kept from names handed
  // out before: a refill in play allocates nothing.
  void RefillNames();
  std::vector<std::string> nameRoom_;  // spare strings, each with room for the longest name
  size_t nameRoomSize_ = 0;            // that room, in bytes
  bool warnedSpawnSearch_ = false;
  bool warnedScoreColumn_ = false;
};

}  // namespace zk
