/*
 * Turns game events into achievement reports and keeps the stored counters behind some of them.
 * The one-line methods pair a preference flag with an achievement id and hand both to Report,
 * which sends nothing once the flag is present. The flag is written only in the success callback,
 * so the store records confirmed reports, not attempts. Counters are written and flushed before
 * any achievement is reported from them.
 */
#include "game/progression/AchievementManager.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/GamesService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/menus/TextEffect.h"
#include "game/snakes/Snake.h"

namespace zk {

namespace {

constexpr int kPraiseDrawEnd = 3;  // draws 0..2
constexpr int kPraiseDraw = 1;     // one kill in three
constexpr int kTwoHundredPoints = 200;
constexpr int kOneLakhPoints = 100000;

// The next value of a stored counter, which tampering may have pushed to the top.
int32_t NextCount(PreferenceStore& store, const IntKey& key) {
  // An absent counter yields 1, so the event being counted is included; a stored 7 yields 8.
  if (!Has(store, key)) return 1;
  const int32_t stored = Read(store, key);
  // Adding one to the largest value would overflow a signed integer, which is undefined behaviour.
  if (stored == std::numeric_limits<int32_t>::max()) {
    Log::Warning("Preference {} is already at its largest value; it stays there", key.name);
    return stored;
  }
  return stored + 1;
}

}  // namespace

void AchievementManager::Report(const FlagKey& flag, const std::string& id) {
  // The flag's presence alone decides, whatever its value. The enabling switch is checked before
  // the service, so disabled reporting logs no warning.
  if (Has(scene().prefs(), flag) || !ifAchievementReportingEnabled) return;
  GamesService* games = scene().platform().games;
  if (!games) {
    Log::Warning("No games service; achievement {} is not reported", flag.name);
    return;
  }
  // The Ref and a copy of the flag go into the callback, so a late answer needs neither the
  // caller's arguments nor a manager that still exists.
  Ref<AchievementManager> self = this;
  games->ReportProgress(id, kCompleteProgress, [self, flag](bool success) {
    // A refused report leaves the flag absent, so the next trigger tries again.
    if (!success) return;
    AchievementManager* manager = self.get();
    if (!manager) return;
    PreferenceStore& store = manager->scene().prefs();
    SetFlag(store, flag);
    store.Flush();
  });
}

void AchievementManager::FirstSnakeKill() { Report(Keys::PREFS_FIRST_KILL, firstKillId); }
void AchievementManager::Kill5Snakes() { Report(Keys::PREFS_FIVE_KILL, fiveKillsId); }
void AchievementManager::Kill10Snakes() { Report(Keys::PREFS_TEN_KILL, tenKillsId); }
void AchievementManager::Kill100Snakes() { Report(Keys::PREFS_HUNDRED_KILL, hundredKillsId); }
void AchievementManager::SnakeEdit() { Report(Keys::PREFS_EDIT_SNAKE, snakeEditId); }
void AchievementManager::SocialMediaShare() { Report(Keys::PREFS_SOCIAL_MEDIA, socialMediaShareId); }
void AchievementManager::GetTwoHundredPoints() { Report(Keys::PREFS_TWO_HUNDRED_POINTS, twoHundredPointsId); }
void AchievementManager::GetOneLakhPoints() { Report(Keys::PREFS_ONE_LAKH_POINTS, oneLakhPointsId); }
void AchievementManager::PlaySecondTime() { Report(Keys::PREFS_PLAY_SECOND_TIME, playSecondTimeId); }

void AchievementManager::ShowPraiseText() {
  if (TextEffect* effect = TextEffect::_instance.get()) effect->ShowAnEffect();
}

void AchievementManager::EnemySnakeKillCounter() {
  // The draw decides only the praise text; the kill is counted below whatever the outcome. No text
  // appears unless the player's snake is active and enabled.
  if (scene().random().Range(0, kPraiseDrawEnd) == kPraiseDraw) {
    Snake* player = Snake::player.get();
    if (player && player->isActiveAndEnabled()) ShowPraiseText();
  }

  PreferenceStore& store = scene().prefs();
  const int32_t count = NextCount(store, Keys::PREFS_KILL_COUNTER);
  Write(store, Keys::PREFS_KILL_COUNTER, count);
  store.Flush();
  Log::Info("Here is the value of kill counter: {}", count);

  // A milestone retries every lower kill achievement not yet confirmed.
  switch (count) {
    // At kTenKills, for example, the ten, five and first kill reports are all requested, and
    // Report drops those already confirmed. Counts between milestones match no case and request
    // nothing.
    case kHundredKills:
      Kill100Snakes();
      [[fallthrough]];
    case kTenKills:
      Kill10Snakes();
      [[fallthrough]];
    case kFiveKills:
      Kill5Snakes();
      [[fallthrough]];
    case kFirstKill:
      FirstSnakeKill();
      break;
    default:
      break;
  }
}

void AchievementManager::CheckIfColorAndMaskChanged() {
  GameManager* game = GameManager::instance.get();
  // playerMaskNo only gates the check; the outcome rests on whether the stored current and initial
  // colours differ.
  if (!game || game->playerMaskNo == -1) return;
  const PreferenceStore& store = scene().prefs();
  if (Read(store, Keys::PREFS_CURRENT_SNAKE_COLOUR) != Read(store, Keys::PREFS_INITIAL_SNAKE_COLOUR)) {
    Log::Info("Color and mask have been changed ****************");
    SnakeEdit();
  }
}

void AchievementManager::CheckPointsAchievements(int points) {
  // One call reports at most one of the two: 199 points report nothing, 200 to 99999 the lower
  // achievement, and 100000 or more only the higher.
  if (points >= kTwoHundredPoints && points < kOneLakhPoints) {
    GetTwoHundredPoints();
  } else if (points >= kOneLakhPoints) {
    GetOneLakhPoints();
  }
}

void AchievementManager::PlaySessionCount() {
  PreferenceStore& store = scene().prefs();
  const int32_t count = NextCount(store, Keys::PREFS_SECOND_PLAY);
  Write(store, Keys::PREFS_SECOND_PLAY, count);
  store.Flush();
  // The count is always above 0 here, so the first counted play already reports.
  if (count > 0) PlaySecondTime();
}

}  // namespace zk
