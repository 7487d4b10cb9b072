/*
 * Compares the flow's state on each frame with that of the frame before, and turns the differences
 * into achievement calls: a match begun, a match ended, a look screen closed.
 */
#include "scene/progression/ProgressionBindings.h"

#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/progression/AchievementManager.h"
#include "game/snakes/Snake.h"

namespace zk {

void ProgressionBindings::Start() {
  lookShown_.assign(lookScreens.size(), false);
  for (size_t i = 0; i < lookScreens.size(); ++i) {
    const SceneObject* o = lookScreens[i].get();
    // A look screen already open at this point counts as closing once it hides.
    lookShown_[i] = o && o->activeInHierarchy();
  }
}

void ProgressionBindings::Update() {
  AchievementManager* achievements = AchievementManager::_instance.get();
  const GameManager* game = GameManager::instance.get();
  const bool inMatch = game && game->IsPlayerActive();
  // Points are read while the match runs: at its end the snake may already be torn down.
  if (inMatch) {
    if (const Snake* player = Snake::player.get()) lastPoints_ = player->points;
  }
  if (inMatch != inMatch_) {
    // Noted even without an AchievementManager, so a start or end that passes meanwhile is
    // dropped, not reported late.
    inMatch_ = inMatch;
    if (achievements) {
      if (inMatch) {
        achievements->PlaySessionCount();
      } else {
        achievements->CheckPointsAchievements(lastPoints_);
      }
    }
  }
  // One check however many look screens close together.
  bool closed = false;
  // The second bound covers screens added to the list after Start.
  for (size_t i = 0; i < lookScreens.size() && i < lookShown_.size(); ++i) {
    const SceneObject* o = lookScreens[i].get();
    const bool shown = o && o->activeInHierarchy();
    closed = closed || (lookShown_[i] && !shown);
    lookShown_[i] = shown;
  }
  if (closed && achievements) achievements->CheckIfColorAndMaskChanged();
}

}  // namespace zk
