#pragma once
// The games-service identifiers of the achievements and the leaderboard, the
// reporting switch, and the praise texts that some kills bring up.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/data/SceneData.h"
#include "scene/customization/AppearanceConfig.h"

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

// How the service's achievement screen names one achievement.
struct AchievementTitle {
  std::string id;  // its games-service identifier
  std::string title;
  std::string text;
};

// One prize piece of the fortune wheel.
struct WheelPrize {
  int category = 0;  // FortuneWheel::GameController::RewardEnum, 0..8
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  int amount = 0;
  int chance = 0;  // 0..100
};

struct WheelConfig {
  int turnCost = 0;
  bool controlResultReward = false;
  bool useCustomBackgrounds = false;
  std::vector<WheelPrize> prizes;  // exactly eight
};

// One day of the daily calendar: what its claim pays.
struct DailyReward {
  enum class Kind { Coins, Face, Character };
  Kind kind = Kind::Coins;
  int argument = 0;  // coins, a face number or a character number
};

struct ProgressionConfig {
  bool ifAchievementReportingEnabled = true;
  AchievementIds ids;
  std::vector<std::string> iosAchievementIds;
  std::string leaderboard;
  std::string iOSLeaderboard;
  std::vector<AchievementTitle> titles;  // the nine, in the order of `ids`
  WheelConfig wheel;
  std::vector<DailyReward> dailyRewards;  // seven
  std::vector<std::string> praiseTexts;  // at least three: one of the first three shows
};

// Reads "achievements", "wheel" and "praiseTexts"; throws SceneDataError.
// The daily days' faces and characters are checked against `looks`.
ProgressionConfig ReadProgressionConfig(const SceneData& data, const AppearanceConfig& looks);

}  // namespace zk
