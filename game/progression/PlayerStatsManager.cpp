/*
 * Records each match statistic as a last and a best value in the preference store. A save writes
 * the last value, then reads the stored best back and replaces it only if beaten. Nothing is
 * cached here, so every comparison and load sees what the store holds at that moment.
 */
#include "game/progression/PlayerStatsManager.h"

#include "engine/scene/Scene.h"

namespace zk {

void PlayerStatsManager::SaveScore(int score) {
  Write(scene().prefs(), KEY_LAST_SCORE, score);
  // With a best of 500, another 500 changes only the last score, while 501 changes both.
  if (LoadBestScore() < score) Write(scene().prefs(), KEY_BEST_SCORE, score);
}

void PlayerStatsManager::SaveKills(int kills) {
  Write(scene().prefs(), KEY_LAST_KILLS, kills);
  if (LoadBestKills() < kills) Write(scene().prefs(), KEY_BEST_KILLS, kills);
}

// Times compare as whole ticks, so a run longer by a single tick of 100 ns is a new best.
void PlayerStatsManager::SaveSurvivalTime(int64_t time) {
  Write(scene().prefs(), KEY_LAST_SURVIVAL_TIME, time);
  if (LoadBestSurvivalTime() < time) Write(scene().prefs(), KEY_BEST_SURVIVAL_TIME, time);
}

void PlayerStatsManager::SaveTopOneTime(int64_t time) {
  Write(scene().prefs(), KEY_LAST_TOP, time);
  if (LoadBestTopOneTime() < time) Write(scene().prefs(), KEY_BEST_TOP, time);
}

int PlayerStatsManager::LoadBestScore() const { return Read(scene().prefs(), KEY_BEST_SCORE); }
int PlayerStatsManager::LoadLastScore() const { return Read(scene().prefs(), KEY_LAST_SCORE); }
int PlayerStatsManager::LoadBestKills() const { return Read(scene().prefs(), KEY_BEST_KILLS); }
int PlayerStatsManager::LoadLastKills() const { return Read(scene().prefs(), KEY_LAST_KILLS); }
int64_t PlayerStatsManager::LoadBestSurvivalTime() const { return Read(scene().prefs(), KEY_BEST_SURVIVAL_TIME); }
int64_t PlayerStatsManager::LoadLastSurvivalTime() const { return Read(scene().prefs(), KEY_LAST_SURVIVAL_TIME); }
int64_t PlayerStatsManager::LoadBestTopOneTime() const { return Read(scene().prefs(), KEY_BEST_TOP); }
int64_t PlayerStatsManager::LoadLastTopOneTime() const { return Read(scene().prefs(), KEY_LAST_TOP); }

}  // namespace zk
