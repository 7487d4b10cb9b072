#include "game/flow/ResultSummary.h"

#include <fmt/format.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/rivals/Population.h"

namespace zk {

std::string ResultSummary::FormatTimeAlive(int64_t ticks) {
  // Part seconds are dropped, and zero or negative ticks read as 0:00. 3,723 seconds give 1:02:03,
  // the minutes being 3723 / 60 % 60 = 2.
  const int64_t seconds = ticks > 0 ? ticks / kTicksPerSecond : 0;
  if (seconds >= 3600) return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

void ResultSummary::Update() {
  if (filled_) return;
  filled_ = true;
  const GameManager* game = GameManager::instance.get();
  if (Text* t = killsText.get()) t->text = fmt::format("{}", game ? game->PlayerKills : 0);
  if (Text* t = timeText.get()) t->text = FormatTimeAlive(game ? game->SurvivalTimeTicks : 0);
  const Population* population = Population::instance.get();
  const int rank = population ? population->playerBestRank : 0;
  // Too few snakes for a board: there was no place to hold.
  if (Text* t = rankText.get()) t->text = rank > 0 ? fmt::format("#{}", rank) : "–";
  if (SceneObject* mark = newBestMark.get()) {
    // The game over compared the points with the best before it stored them.
    const bool best = game && game->resultBeatBest;
    if (mark->activeSelf() != best) mark->SetActive(best);
  }
}

}  // namespace zk
