#pragma once
// Reports the game's achievements to the games service, each once: a flag in
// the store, written when the service confirms, stops further reports. A kill
// counter kept in the store over all matches drives the four kill achievements.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/flow/PrefKeys.h"

namespace zk {

class AchievementManager : public Component {
 public:
  static inline Ref<AchievementManager> _instance;

  // Milestones of the kill counter.
  static constexpr int kFirstKill = 1;
  static constexpr int kFiveKills = 5;
  static constexpr int kTenKills = 10;
  static constexpr int kHundredKills = 100;
  static constexpr double kCompleteProgress = 100.0;

  bool ifAchievementReportingEnabled = true;
  std::vector<std::string> iosAchievementIds;  // another platform's; unused here

  // Games-service identifiers, one per achievement (configuration).
  std::string firstKillId;
  std::string fiveKillsId;
  std::string tenKillsId;
  std::string hundredKillsId;
  std::string snakeEditId;
  std::string socialMediaShareId;
  std::string twoHundredPointsId;
  std::string oneLakhPointsId;
  std::string playSecondTimeId;

  void Awake() override { _instance = this; }

  void FirstSnakeKill();
  void Kill5Snakes();
  void Kill10Snakes();
  void Kill100Snakes();
  void SnakeEdit();
  void SocialMediaShare();
  void GetTwoHundredPoints();
  void GetOneLakhPoints();
  void PlaySecondTime();

  // Every kill by the player: maybe a praise text, the counter, the milestones.
  void EnemySnakeKillCounter();
  void CheckIfColorAndMaskChanged();
  void CheckPointsAchievements(int points);
  void PlaySessionCount();

 private:
  // Reports one achievement unless it is flagged or reporting is off.
  void Report(const FlagKey& flag, const std::string& id);
  void ShowPraiseText();
};

}  // namespace zk
