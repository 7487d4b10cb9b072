#pragma once
// The games-service identifiers of the achievements and the leaderboard, the
// reporting switch, and the praise texts that some kills bring up.
#include <string>
#include <vector>

#include "engine/data/SceneData.h"

namespace zk {

struct AchievementIds {
  std::string firstKill;
  std::string fiveKills;
  std::string tenKills;
  std::string hundredKills;
  std::string snakeEdit;
  std::string socialMediaShare;
  std::string twoHundredPoints;
  std::string oneLakhPoints;
  std::string playSecondTime;
};

struct ProgressionConfig {
  bool ifAchievementReportingEnabled = true;
  AchievementIds ids;
  std::vector<std::string> iosAchievementIds;
  std::string leaderboard;
  std::string iOSLeaderboard;
  std::vector<std::string> praiseTexts;  // at least three: one of the first three shows
};

// Reads "achievements" and "praiseTexts"; throws SceneDataError.
ProgressionConfig ReadProgressionConfig(const SceneData& data);

}  // namespace zk
