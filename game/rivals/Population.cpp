/*
 * Keeps the arena filled with rivals and shows who leads. At the start a routine waits until the
 * factory has its snakes back and is loaded, then a second one spawns the size classes, and a
 * third goes on adding small rivals while there is room. Rivals and a player in a match share
 * allSnakes, which decides both whether there is room and who can be ranked. FixedUpdate regularly
 * ranks that list for the board and moves the crown when the leading name changes. Names come from
 * a pool whose strings are passed round between rivals and reused.
 */
#include "game/rivals/Population.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Rounding.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/rivals/Crown.h"
#include "game/snakes/SnakeHead.h"
#include "game/snakes/SnakeManager.h"

namespace zk {

namespace {
constexpr std::string_view kStartUpRoutine = "startUpDelay";
constexpr std::string_view kPopulationRoutine = "spawnSnakePopulation";
constexpr std::string_view kRefillRoutine = "checkSpawnSnake";

// Where the player's snake is: its head moves, its root object stays where it spawned.
vec3 PlayerPoint(const Snake& player) {
  if (const SnakeHead* head = player.snakeHead.get()) return head->transform().position();
  return player.transform().position();
}

constexpr size_t kBoardNameRoom = 64;

// Assigns into the text's existing string, so the room reserved in Start is kept. A label the
// scene does not give is skipped.
void SetLabel(const Ref<Text>& label, std::string_view value) {
  if (Text* text = label.get()) text->text.assign(value.data(), value.size());
}
}  // namespace

std::vector<std::string> Population::DefaultNames() {
  return {
      "I should study",
      "Lol",
      "Pop",
      "Your mooom",
      "eater eatest",
      "nom nom nom",
      "longer",
      "zeppa",
      "tivok",
      "kom",
      "nuna",
      "ophidiophobia",
      "viper",
      "anaconda",
      "remember me?",
      "ignore me !!",
      "YOUR KING",
      "Eat Me",
      "What’s this?",
      "smile more",
      "dobo",
      "quix",
      "Im lost",
      "undeath",
      "fluffy",
      "eat him",
      "boom",
      "(*_*)",
      "Help! I’m Lost!",
      "I’m Doomed",
      "((^▽^))",
      "AlaskanBullWorm",
      "Zip zap",
      "babayaga",
      "babushka",
      "wobbly noodle",
      "lodesea",
      "playas",
      "the D",
      "I m batman!",
      "your bla bla",
      "jsjsjsjs"
  };
}

// Puts settings from the scene into ranges the rest of the code relies on. Each isfinite test is
// needed because NaN fails every comparison and would pass through a clamp unchanged. A mask
// percentage of 150 becomes 100, -5 becomes 0, and NaN or infinity becomes 0.
void Population::SanitizeSettings() {
  if (MaxPopulation < 0) {
    Log::Warning("Population: MaxPopulation {} is negative; using 0", MaxPopulation);
    MaxPopulation = 0;
  }
  if (!std::isfinite(noMaskPercent) || noMaskPercent < 0.0f || noMaskPercent > 100.0f) {
    const float fixed = std::isfinite(noMaskPercent) ? std::clamp(noMaskPercent, 0.0f, 100.0f) : 0.0f;
    Log::Warning("Population: noMaskPercent {} is out of 0..100; using {}", noMaskPercent, fixed);
    noMaskPercent = fixed;
  }
  if (!std::isfinite(spawnCircleLenght) || spawnCircleLenght < 0.0f) {
    Log::Warning("Population: spawnCircleLenght {} is not a radius; using 0", spawnCircleLenght);
    spawnCircleLenght = 0.0f;
  }
  if (!std::isfinite(spawnRimMargin) || spawnRimMargin < 0.0f) {
    Log::Warning("Population: spawnRimMargin {} is not a distance; using 0", spawnRimMargin);
    spawnRimMargin = 0.0f;
  }
  if (!std::isfinite(minimalSpawnDistanceToPlayer) || minimalSpawnDistanceToPlayer < 0.0f) {
    Log::Warning("Population: minimalSpawnDistanceToPlayer {} is not a distance; using 0",
                 minimalSpawnDistanceToPlayer);
    minimalSpawnDistanceToPlayer = 0.0f;
  }
}

void Population::Start() {
  // Must come first: the mask count below is worked out from the corrected percentage.
  SanitizeSettings();
  // The board's texts take names in play: room for a long one, made now.
  topperName.reserve(kBoardNameRoom);
  // Strings for the names pool: each refill takes one per name, each spawn gives one back.
  nameRoomSize_ = 0;
  for (const std::string& name : defaultNames) nameRoomSize_ = std::max(nameRoomSize_, name.size());
  // Three strings per name, each with room for the longest: ten names make thirty. The reserved
  // capacity of nameRoom_ is also the limit that later returns are checked against.
  const size_t strings = 3 * defaultNames.size();
  nameRoom_.reserve(strings);
  tempNames.reserve(defaultNames.size());
  while (nameRoom_.size() < strings) {
    nameRoom_.emplace_back();
    nameRoom_.back().reserve(nameRoomSize_);
  }
  for (const auto* rows : {&nameText, &nameTextDuel}) {
    for (const Ref<Text>& row : *rows) {
      if (Text* text = row.get()) text->text.reserve(kBoardNameRoom);
    }
  }
  const SnakeManager* factory = SnakeManager::instance.get();
  const int totalSnakes = factory ? std::max(factory->totalSnakes, 0) : 0;
  snakeCounter = 1.0f;
  // How many of the first spawned rivals go without a mask. Halves round to the even number: 25
  // percent of 10 snakes is 2.5, which gives 2, so the rivals counted 1 and 2 by snakeCounter have
  // none.
  noMaskCount = static_cast<float>(RoundHalfEven(static_cast<double>(noMaskPercent) * totalSnakes / 100.0));
  SetDuelPositions();
  StartCoroutine(kStartUpRoutine, StartUpDelay());
}

// --- routines ---------------------------------------------------------------------

void Population::Initialize() {
  // A second start-up wait would spawn a second population beside the first.
  StopCoroutine(kStartUpRoutine);
  StartCoroutine(kStartUpRoutine, StartUpDelay());
}

// Tops the arena up without clearing it, unlike Initialize, whose start-up routine empties the
// list. The refill adds small rivals only, because the size classes belong to a first population.
void Population::RefillAroundKeptRivals() {
  StopCoroutine(kStartUpRoutine);
  const SnakeManager* factory = SnakeManager::instance.get();
  if (!factory || !factory->isLoaded) {
    // Copies still being made: nothing to keep yet, start as usual.
    Initialize();
    return;
  }
  // Dead or inactive snakes would go on holding places in the list, and Full would then block
  // their replacements.
  std::erase_if(allSnakes, [](const Ref<Snake>& s) { return !s || !s->gameObject().activeInHierarchy(); });
  ListPlayerInMatch();
  // A first population still being spawned goes on; it stops when full.
  if (IsRoutineRunning(kPopulationRoutine) || IsRoutineRunning(kRefillRoutine)) return;
  StartCoroutine(kRefillRoutine, CheckSpawnSnake());
}

void Population::SpawnPopulation() {
  // Both spawning routines are stopped first, so two of them never fill the arena side by side.
  StopAllSnakeIncrease();
  StartCoroutine(kPopulationRoutine, SpawnSnakePopulation());
}

void Population::StopAllSnakeIncrease() {
  StopCoroutine(kPopulationRoutine);
  StopCoroutine(kRefillRoutine);
}

bool Population::StartingUp() const { return IsRoutineRunning(kStartUpRoutine); }

bool Population::Spawning() const {
  return IsRoutineRunning(kPopulationRoutine) || IsRoutineRunning(kRefillRoutine);
}

void Population::StopSnakeLoading() { StopAllRoutines(); }

void Population::StopAllRoutines() {
  StopAllCoroutines();
  StopAllSnakeIncrease();
}

Routine Population::StartUpDelay() {
  co_await WaitForSeconds(kStartUpDelay);
  RefillNames();
  // Must come before the player is listed again, or the player would be dropped with the old
  // rivals.
  allSnakes = {};
  // A match entered during the wait keeps its player on the board.
  ListPlayerInMatch();
  // Every snake object back in the factory, then the factory done loading.
  // At least every copy: a rival killed in a duel (a copy made for it) joins
  // the spares too, and the factory drops extra spares only beyond its 35.
  for (;;) {
    // The factory is looked up again on each frame, so the wait also covers the time before there
    // is one.
    const SnakeManager* factory = SnakeManager::instance.get();
    if (factory && static_cast<int>(factory->notUsedSnakes.size()) >= factory->totalSnakes) break;
    co_await WaitForNextFrame();
  }
  for (;;) {
    const SnakeManager* factory = SnakeManager::instance.get();
    if (factory && factory->isLoaded) break;
    co_await WaitForNextFrame();
  }
  SpawnPopulation();
}

Routine Population::SpawnSnakePopulation() {
  // Pairs each class with a pointer to its count member, so that the loop reads the live count and
  // not a copy taken at the start.
  struct SizeClass {
    int Population::*count;
    snakeType type;
  };
  static constexpr SizeClass kClasses[] = {
      {&Population::superbig, snakeType::superbig}, {&Population::reallybig, snakeType::reallybig},
      {&Population::big, snakeType::big},           {&Population::medium, snakeType::medium},
      {&Population::small, snakeType::small},
  };
  // Largest first, so the small classes are the ones that miss out when room is short. With a
  // bound of 10, an empty arena and counts of 1, 2, 3, 4 and 5 from superbig down, the first four
  // classes fill it and no small one is spawned.
  for (const SizeClass& sizeClass : kClasses) {
    // The count is read afresh at each repetition: the scene may change it meanwhile.
    for (int i = 0; i < this->*sizeClass.count; ++i) {
      // Skips instead of ending the routine, so a full arena still reaches the refill started
      // below. Skipped repetitions do not wait.
      if (Full()) continue;
      int32_t points = 0;
      switch (sizeClass.type) {
        case snakeType::superbig: points = kSuperbigPoints; break;
        case snakeType::reallybig: points = kReallybigPoints; break;
        case snakeType::big: points = kBigPoints; break;
        case snakeType::medium: points = scene().random().Range(kMediumPointsMin, kMediumPointsEnd); break;
        case snakeType::small: points = scene().random().Range(kSmallPointsMin, kSmallPointsEnd); break;
      }
      // False means that no snake could be made at all, so the routine gives up and the refill is
      // not started either.
      if (!SpawnSnake(points, sizeClass.type)) co_return;
      co_await WaitForSeconds(kSpawnInterval);
    }
  }
  StartCoroutine(kRefillRoutine, CheckSpawnSnake());
}

// Adds at most one small rival per interval. A full arena only makes it wait for the next round,
// but a failed spawn ends it for good. Listing the player in each round picks up one who entered
// the match since.
Routine Population::CheckSpawnSnake() {
  for (;;) {
    if (!Full() && !SpawnSnake(scene().random().Range(kSmallPointsMin, kSmallPointsEnd), snakeType::small)) co_return;
    ListPlayerInMatch();
    co_await WaitForSeconds(kSpawnInterval);
  }
}

// --- spawning ---------------------------------------------------------------------

bool Population::Full() const {
  // The player's snake holds a place even before the refill lists it: rivals
  // spawned first must not leave it one beyond the bound.
  const Snake* player = PlayerRecord();
  // With a bound of 10 and 9 listed rivals, a player not yet listed makes it 10, so no further
  // rival is spawned.
  const bool playerWaiting = player && !IsListed(player);
  return allSnakes.size() + (playerWaiting ? 1u : 0u) >= static_cast<size_t>(std::max(MaxPopulation, 0));
}

void Population::ListPlayerInMatch() {
  // Only a player in a match is listed: in the menu its snake is not in the
  // arena, and the match's own AddPlayer would list it a second time.
  const GameManager* game = GameManager::instance.get();
  Snake* player = PlayerRecord();
  if (player && game && game->isPlayerActive && !IsListed(player)) {
    AddSnake(player, Read(scene().prefs(), Keys::PlayerName));
  }
}

bool Population::IsListed(const Snake* snake) const {
  return std::any_of(allSnakes.begin(), allSnakes.end(), [&](const Ref<Snake>& s) { return s.get() == snake; });
}

Snake* Population::PlayerRecord() const {
  const GameManager* game = GameManager::instance.get();
  if (!game) return nullptr;
  SceneObject* object = game->playerSnake.get();
  return object ? object->GetComponent<Snake>() : nullptr;
}

// Takes a snake from the factory, sets it up as a rival, places it and lists it. A full arena
// counts as success, because callers take false as the sign to stop their routine.
bool Population::SpawnSnake(int32_t points, snakeType type) {
  if (Full()) return true;
  SnakeManager* factory = SnakeManager::instance.get();
  if (!factory) {
    Log::Error("Population: no snake factory to spawn from");
    return false;
  }
  SceneObject* object = factory->InstantiateSnake(vec3(0.0f), quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!object) return false;
  Snake* snake = object->GetComponent<Snake>();
  if (!snake) {
    Log::Error("Population: snake object '{}' carries no Snake", object->name());
    // The object was already taken from the factory, so it is handed back before giving up.
    factory->DestroySnake(object);
    return false;
  }
  snake->val = type;
  if (snakeCounter <= noMaskCount) snake->hasNoMask = true;
  snake->points = points;
  snake->isPlayer = false;
  SnakeHead* head = snake->snakeHead.get();
  if (head) head->IsPlayer = false;
  snakeCounter += 1.0f;

  // Only the height of the fresh object is kept; the place on the floor is drawn anew.
  const vec3 spawnPoint = FindSpawnPoint(object->transform().position().y);
  object->transform().SetPosition(spawnPoint);
  // A reused rival's head is still where its last life ended.
  if (head) head->transform().SetPosition(spawnPoint);
  AddSnake(snake, GetRandomName());
  return true;
}

// Draws points inside the spawn circle less its rim margin until one is far enough from the
// player. With a circle of 100 and a margin of 10 the radius is 90, so a draw of (0.5, -0.2) lands
// at x 45, z -18. After kMaxSpawnDraws failures it settles for the farthest point seen, so a spawn
// always gets a place.
vec3 Population::FindSpawnPoint(float height) {
  const Snake* player = Snake::player.get();
  vec3 farthest(0.0f, height, 0.0f);
  // Below any real distance, so the first rejected point is taken even when it lies right on the
  // player.
  float farthestDistance = -1.0f;
  for (int draw = 0; draw < kMaxSpawnDraws; ++draw) {
    const vec2 u = scene().random().insideUnitCircle();
    const float radius = std::max(spawnCircleLenght - spawnRimMargin, 0.0f);
    const vec3 candidate(u.x * radius, height, u.y * radius);
    if (!IsSpawnNearPlayer(candidate)) return candidate;
    const float distance = player ? glm::distance(candidate, PlayerPoint(*player)) : 0.0f;
    if (distance > farthestDistance) {
      farthestDistance = distance;
      farthest = candidate;
    }
  }
  // An arena too small to keep away from the player would search for ever.
  if (!warnedSpawnSearch_) {
    warnedSpawnSearch_ = true;
    Log::Warning("Population: no spawn point {} away from the player in {} draws; taking the farthest",
                 minimalSpawnDistanceToPlayer, kMaxSpawnDraws);
  }
  return farthest;
}

// Without an active player nothing counts as near, so the first draw is accepted. A point at
// exactly the minimal distance is accepted too.
bool Population::IsSpawnNearPlayer(const vec3& spawnPoint) const {
  const GameManager* game = GameManager::instance.get();
  if (!game || !game->isPlayerActive) return false;
  const Snake* player = Snake::player.get();
  if (!player) return false;
  return glm::distance(spawnPoint, PlayerPoint(*player)) < minimalSpawnDistanceToPlayer;
}

// Draws without putting back, so a name returns only after the pool has run empty and been
// refilled, or after a restart refills it. With no default names the rival gets an empty name.
std::string Population::GetRandomName() {
  if (tempNames.empty()) RefillNames();
  if (tempNames.empty()) {
    Log::Warning("Population: no rival names to hand out");
    return {};
  }
  const int index = scene().random().Range(0, static_cast<int>(tempNames.size()));
  const auto it = tempNames.begin() + index;
  std::string name = std::move(*it);
  tempNames.erase(it);
  return name;
}

void Population::AddSnake(Snake* snake, std::string name) {
  if (!snake) return;
  // After the swap, name holds the snake's previous string, which is the one offered to the pool's
  // room below.
  snake->snakeName.swap(name);
  // The old name's string goes back to the names pool's room when it is big enough.
  if (name.capacity() >= nameRoomSize_ && nameRoom_.size() < nameRoom_.capacity()) {
    name.clear();
    nameRoom_.push_back(std::move(name));
  }
  allSnakes.emplace_back(snake);
}

// Rebuilds the pool with one of each default name. Unused strings go back to the room first, so
// that they can serve again at once; when the room is empty, a new string is made.
void Population::RefillNames() {
  for (std::string& left : tempNames) {
    if (left.capacity() >= nameRoomSize_ && nameRoom_.size() < nameRoom_.capacity()) nameRoom_.push_back(std::move(left));
  }
  tempNames.clear();
  for (const std::string& name : defaultNames) {
    std::string s;
    if (!nameRoom_.empty()) {
      s = std::move(nameRoom_.back());
      nameRoom_.pop_back();
    }
    s.assign(name);
    tempNames.push_back(std::move(s));
  }
}

void Population::RemoveSnake(Snake* snake) {
  auto it = std::find_if(allSnakes.begin(), allSnakes.end(), [&](const Ref<Snake>& s) { return s.get() == snake; });
  // Erasing in place keeps the order of the others, which the ranking uses to settle ties. A snake
  // that is not listed is ignored.
  if (it != allSnakes.end()) allSnakes.erase(it);
}

// --- scoreboard and crown ---------------------------------------------------------

void Population::FixedUpdate() {
  if (allSnakes.empty()) return;
  if (updateScoreFrequency % kTicksPerScoreRefresh == 0) UpdateScoreBoard();
  // Starts again from 0 at the top, since adding one there would overflow a signed int. The count
  // stands still while nobody is listed.
  updateScoreFrequency = updateScoreFrequency == std::numeric_limits<int>::max() ? 0 : updateScoreFrequency + 1;
}

// Ranks the listed snakes, then fills the board, the player's own row and the crown from that
// ranking. Outside a duel, a list of kMinListedForBoard or fewer returns early, and the board and
// ranks stay as they were.
void Population::UpdateScoreBoard() {
  const GameManager* game = GameManager::instance.get();
  const bool duel = game && game->isDuelModeOn;
  if (!duel && allSnakes.size() <= kMinListedForBoard) return;

  // One entry per distinct name, from the first snake listed with it; sorting
  // by name keeps this free of a search per snake.
  ranking_.clear();
  for (size_t i = 0; i < allSnakes.size(); ++i) {
    // Entries point at the snakes' own names instead of copying them, so they hold only while the
    // list and names stay untouched during this call.
    if (const Snake* snake = allSnakes[i].get()) ranking_.push_back({&snake->snakeName, snake->points, i});
  }
  // The first sort brings equal names together, earliest listed first, because unique only drops
  // neighbours. Say viper 300, kom 500 and viper 900 are listed in that order: viper 300 is kept
  // for its name, and the second sort puts kom first and viper second.
  std::sort(ranking_.begin(), ranking_.end(), [](const RankEntry& a, const RankEntry& b) {
    const int byName = a.name->compare(*b.name);
    return byName != 0 ? byName < 0 : a.order < b.order;
  });
  ranking_.erase(std::unique(ranking_.begin(), ranking_.end(),
                             [](const RankEntry& a, const RankEntry& b) { return *a.name == *b.name; }),
                 ranking_.end());
  std::sort(ranking_.begin(), ranking_.end(), [](const RankEntry& a, const RankEntry& b) {
    return a.points != b.points ? a.points > b.points : a.order < b.order;
  });

  // The player's place among the distinct names, for its own row and the result screen.
  playerRank = 0;
  if (const Snake* player = PlayerRecord(); player && IsListed(player)) {
    for (size_t r = 0; r < ranking_.size(); ++r) {
      if (*ranking_[r].name == player->snakeName) {
        playerRank = static_cast<int>(r) + 1;
        break;
      }
    }
  }
  // Zero means no rank yet, so any first rank is taken; after that only a smaller one counts.
  // Ranks 5, 3 and 4 in turn leave a best of 3.
  if (playerRank > 0 && (playerBestRank == 0 || playerRank < playerBestRank)) playerBestRank = playerRank;

  const std::vector<Ref<Text>>& names = duel ? nameTextDuel : nameText;
  const std::vector<Ref<Text>>& scores = duel ? scoreTextDuel : scoreText;
  if (!names.empty() && !ranking_.empty()) {
    topperName = *ranking_.front().name;
    for (size_t r = 0; r < names.size(); ++r) {
      const bool ranked = r < ranking_.size();
      // Rows below the last ranked name are blanked rather than left showing snakes long gone.
      SetLabel(names[r], ranked ? std::string_view(*ranking_[r].name) : std::string_view());
      if (r >= scores.size()) {
        if (!warnedScoreColumn_) {
          warnedScoreColumn_ = true;
          Log::Warning("Population: the board has {} name rows but only {} points rows", names.size(), scores.size());
        }
        continue;
      }
      // Room for any 32-bit number, at most 11 characters with the sign. to_chars writes no
      // terminator, so the length comes from its end pointer.
      char digits[16];
      std::string_view value;
      if (ranked) {
        const auto result = std::to_chars(digits, digits + sizeof digits, ranking_[r].points);
        value = std::string_view(digits, static_cast<size_t>(result.ptr - digits));
      }
      SetLabel(scores[r], value);
    }
  }
  if (!duel) ShowPlayerRow(names.size());
  if (lastTopperName != topperName) UpdateCrownedSnake(allSnakes, topperName);
}

void Population::ResetPlayerRank() {
  playerRank = 0;
  playerBestRank = 0;
  SetLabel(playerNameText, {});
}

// Shows the player below the board only when the board does not already do so: with 5 rows, rank 5
// blanks the extra row and rank 6 fills it. An unranked player is blanked as well.
void Population::ShowPlayerRow(size_t shownRows) {
  const Snake* player = PlayerRecord();
  if (playerRank == 0 || static_cast<size_t>(playerRank) <= shownRows || !player) {
    SetLabel(playerRankText, {});
    SetLabel(playerNameText, {});
    SetLabel(playerScoreText, {});
    return;
  }
  char digits[16];
  auto result = std::to_chars(digits, digits + sizeof digits, playerRank);
  SetLabel(playerRankText, std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
  SetLabel(playerNameText, player->snakeName);
  result = std::to_chars(digits, digits + sizeof digits, player->points);
  SetLabel(playerScoreText, std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

// Crowns each listed snake that bears the name and takes the crown from the others, so namesakes
// of the leader wear one too. Called from the scoreboard it leaves both stored names equal, so the
// crowns are not gone through again until the leading name changes.
void Population::UpdateCrownedSnake(const std::vector<Ref<Snake>>& activeSnakesInScene, std::string _topperName) {
  lastTopperName = topperName;
  topperName = std::move(_topperName);
  for (const Ref<Snake>& ref : activeSnakesInScene) {
    if (Snake* snake = ref.get()) SetCrown(*snake, snake->snakeName == topperName);
  }
}

}  // namespace zk
