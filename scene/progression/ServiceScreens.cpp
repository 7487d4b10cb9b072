/*
 * Keeps the achievement and leaderboard screens in step with what the local games service says is
 * being shown. Update asks the service every frame, fills a screen just before it appears and then
 * sets both screens' visibility. CloseScreen tells the service first, so that the next Update does
 * not open the screen again. With any other kind of service, both screens stay hidden.
 */
#include "scene/progression/ServiceScreens.h"

#include <algorithm>
#include <string>

#include "engine/platform/LocalGamesService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "scene/ScreenStyle.h"

namespace zk {
namespace {

const Color kLockedBadge{0.30f, 0.33f, 0.45f, 1.0f};
const Color kPlayerRow{0.45f, 0.36f, 0.10f, 0.95f};
const Color kOtherRow{0.07f, 0.10f, 0.27f, 0.86f};

// Does nothing if the object is gone or already in the wanted state, so it can be called every
// frame.
void Show(Ref<SceneObject>& o, bool shown) {
  if (SceneObject* s = o.get(); s && s->activeSelf() != shown) s->SetActive(shown);
}

}  // namespace

void GamesServiceScreens::Update() {
  auto* local = dynamic_cast<LocalGamesService*>(scene().platform().games);
  const auto shown = local ? local->shownScreen() : LocalGamesService::Screen::None;
  const bool achievementsUp = shown == LocalGamesService::Screen::Achievements;
  const bool boardUp = shown == LocalGamesService::Screen::Leaderboard;
  SceneObject* a = achievementsScreen.get();
  SceneObject* b = leaderboardScreen.get();
  // Must run before Show: the screen still being inactive is what marks the moment of opening. The
  // contents are thus filled once per opening and do not change while the screen stays up.
  if (achievementsUp && a && !a->activeSelf()) FillAchievements();
  if (boardUp && b && !b->activeSelf()) FillLeaderboard();
  Show(achievementsScreen, achievementsUp);
  Show(leaderboardScreen, boardUp);
}

void GamesServiceScreens::CloseScreen() {
  if (auto* local = dynamic_cast<LocalGamesService*>(scene().platform().games)) local->CloseScreen();
  Show(achievementsScreen, false);
  Show(leaderboardScreen, false);
}

// Sets every row both ways, so nothing is left over from an earlier opening. Without a local
// service all rows read LOCKED and the count is "0 of" the total.
void GamesServiceScreens::FillAchievements() {
  const auto* local = dynamic_cast<const LocalGamesService*>(scene().platform().games);
  unlockedShown_ = 0;
  for (AchievementRow& row : achievements) {
    const bool unlocked = local && local->IsUnlocked(row.id);
    unlockedShown_ += unlocked ? 1 : 0;
    if (UIImage* badge = row.badge.get()) badge->color = unlocked ? style::kGold : kLockedBadge;
    if (Text* state = row.state.get()) {
      state->text = unlocked ? "UNLOCKED" : "LOCKED";
      state->color = unlocked ? style::kGreen : style::kMuted;
    }
  }
  if (Text* count = achievementsCount.get()) {
    count->text = std::to_string(unlockedShown_) + " of " + std::to_string(achievements.size()) + " unlocked";
  }
}

void GamesServiceScreens::FillLeaderboard() {
  auto* local = dynamic_cast<LocalGamesService*>(scene().platform().games);
  // Stays -1 when the player is not among the rows shown.
  playerRow_ = -1;
  if (!local) return;
  const std::string boardId = local->shownLeaderboard();
  // The game submits no score; the stand-in keeps this device's best under
  // the name the player goes by, the way a service knows its own players.
  const std::string name = Read(scene().prefs(), Keys::PlayerName);
  const int32_t best = Read(scene().prefs(), Keys::KEY_BEST_SCORE);
  // Comes before the list is read, so that a new best is already in it. A best of 0 is not
  // recorded.
  if (best > 0) local->RecordLocalBest(boardId, name, best);
  const std::vector<LocalGamesService::Row> rows = local->Leaderboard(boardId);
  for (size_t i = 0; i < board.size(); ++i) {
    BoardRow& view = board[i];
    const bool used = i < rows.size();
    Show(view.row, used);
    // A hidden row keeps its old texts; they are rewritten before it shows again.
    if (!used) continue;
    const bool mine = rows[i].name == name;
    if (mine) playerRow_ = static_cast<int>(i);
    if (UIImage* back = view.back.get()) back->color = mine ? kPlayerRow : kOtherRow;
    if (Text* t = view.rank.get()) t->text = std::to_string(i + 1);
    if (Text* t = view.name.get()) t->text = rows[i].name;
    if (Text* t = view.you.get()) t->text = mine ? "YOU" : "";
    if (Text* t = view.score.get()) t->text = std::to_string(rows[i].score);
  }
  if (Text* empty = leaderboardEmpty.get()) empty->text = rows.empty() ? "No scores yet: play a match" : "";
}

}  // namespace zk
