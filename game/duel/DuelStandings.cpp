#include "game/duel/DuelStandings.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/rivals/Population.h"
#include "game/snakes/Snake.h"

namespace zk {

namespace {

// Room for a long name, kept from the start so a duel's names allocate nothing.
constexpr size_t kNameRoom = 32;

void Say(const Ref<Text>& label, std::string_view text) {
  if (Text* t = label.get(); t && t->text != text) t->text.assign(text);
}

void SayNumber(const Ref<Text>& label, int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  Say(label, std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

}  // namespace

std::string_view DuelEndText(DuelEnd end) {
  switch (end) {
    case DuelEnd::TimeUp: return "TIME UP";
    case DuelEnd::AllRivalsDown: return "ALL RIVALS DOWN";
    case DuelEnd::Eaten: return "YOU WERE EATEN";
  }
  return "TIME UP";
}

void DuelStandings::Awake() {
  for (Standing& s : standings_) s.name.reserve(kNameRoom);
}

void DuelStandings::Begin() {
  decided_ = false;
  count_ = 0;
  if (SceneObject* marker = playerMarker.get()) marker->SetActive(true);
  const Population* population = Population::instance.get();
  if (!population) {
    Log::Warning("DuelStandings: no population; the result will list nobody");
    return;
  }
  for (const Ref<Snake>& ref : population->allSnakes) {
    const Snake* snake = ref.get();
    if (!snake) continue;
    if (count_ == kSnakes) {
      Log::Warning("DuelStandings: more than {} snakes in the duel; the result lists the first {}", kSnakes, kSnakes);
      break;
    }
    Standing& s = standings_[count_++];
    s.snake = ref;
    s.name.assign(snake->snakeName);
    s.points = snake->points;
    s.isPlayer = snake->isPlayer;
    s.eaten = false;
  }
}

void DuelStandings::Update() {
  if (!decided_) Refresh();
}

void DuelStandings::Refresh() {
  for (size_t i = 0; i < count_; ++i) {
    Standing& s = standings_[i];
    const Snake* snake = s.snake.get();
    // A snake being eaten keeps the points it had; the player's are never taken
    // from it in a duel, a rival's drop to 0 once its body is torn down.
    if (!snake) {
      s.eaten = true;
      continue;
    }
    s.eaten = snake->dieing;
    if (snake->dieing && !s.isPlayer) continue;
    s.points = snake->points;
  }
}

void DuelStandings::Decide(DuelEnd end) {
  if (decided_) return;
  Refresh();
  decided_ = true;
  end_ = end;
  if (SceneObject* marker = playerMarker.get()) marker->SetActive(false);
  // Best first; on equal points the player first, as a tie at the end is the player's.
  // An insertion sort: stable, and a handful of rows needs no buffer (std::stable_sort takes one).
  const auto before = [](const Standing& a, const Standing& b) {
    return a.points != b.points ? a.points > b.points : a.isPlayer && !b.isPlayer;
  };
  for (size_t i = 1; i < count_; ++i) {
    for (size_t j = i; j > 0 && before(standings_[j], standings_[j - 1]); --j) std::swap(standings_[j], standings_[j - 1]);
  }
  Fill();
}

void DuelStandings::Fill() {
  Say(reasonText, DuelEndText(end_));
  for (size_t r = 0; r < rows.size(); ++r) {
    const bool listed = r < count_;
    if (SceneObject* row = rows[r].get()) row->SetActive(listed);
    if (!listed) continue;
    const Standing& s = standings_[r];
    if (r < rankTexts.size()) SayNumber(rankTexts[r], static_cast<int64_t>(r) + 1);
    // The player's own row stands out; a rival eaten before the end is dimmed.
    const bool dim = s.eaten && !s.isPlayer;
    const Color& color = s.isPlayer ? playerColor : dim ? eatenColor : otherColor;
    if (r < nameTexts.size()) {
      Say(nameTexts[r], s.name);
      if (Text* t = nameTexts[r].get()) t->color = color;
    }
    if (r < scoreTexts.size()) {
      SayNumber(scoreTexts[r], s.points);
      if (Text* t = scoreTexts[r].get()) t->color = dim ? eatenColor : otherColor;
    }
  }
}

}  // namespace zk
