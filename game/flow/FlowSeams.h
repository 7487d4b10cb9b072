#pragma once
// Where the match flow reaches the interface prompts.
#include "game/menus/RateManager.h"

namespace zk::seam {

// Opens the store page for a rating.
inline void RateGame() {
  if (RateManager* r = RateManager::instance.get()) r->rateGame();
}

}  // namespace zk::seam
