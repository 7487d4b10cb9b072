#include "scene/progression/ProgressionConfig.h"

#include "game/menus/TextEffect.h"
#include "scene/ConfigReads.h"

namespace zk {
namespace {

// An identifier the service could never match is a typo in the data, not a choice.
std::string ReadId(const SceneData& data, std::string_view path) {
  std::string id = data.GetString(path);
  if (id.empty()) FailField(data, path, "a games-service identifier (not empty)");
  return id;
}

}  // namespace

ProgressionConfig ReadProgressionConfig(const SceneData& data) {
  ProgressionConfig c;
  const SceneData a = data.Child("achievements");
  c.ifAchievementReportingEnabled = a.GetBool("ifAchievementReportingEnabled");
  const SceneData ids = a.Child("ids");
  c.ids.firstKill = ReadId(ids, "firstKill");
  c.ids.fiveKills = ReadId(ids, "fiveKills");
  c.ids.tenKills = ReadId(ids, "tenKills");
  c.ids.hundredKills = ReadId(ids, "hundredKills");
  c.ids.snakeEdit = ReadId(ids, "snakeEdit");
  c.ids.socialMediaShare = ReadId(ids, "socialMediaShare");
  c.ids.twoHundredPoints = ReadId(ids, "twoHundredPoints");
  c.ids.oneLakhPoints = ReadId(ids, "oneLakhPoints");
  c.ids.playSecondTime = ReadId(ids, "playSecondTime");
  c.iosAchievementIds = a.GetStrings("iosAchievementIds");
  c.leaderboard = ReadId(a, "leaderboard");
  c.iOSLeaderboard = ReadId(a, "iOSLeaderboard");

  c.praiseTexts = data.GetStrings("praiseTexts");
  if (c.praiseTexts.size() < static_cast<size_t>(TextEffect::kChoices)) {
    FailField(data, "praiseTexts", "a list of at least 3 texts");
  }
  return c;
}

}  // namespace zk
