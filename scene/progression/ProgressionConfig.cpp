/*
 * Reads the progression part of the scene data: achievement and leaderboard identifiers,
 * achievement titles, the prize wheel, the daily rewards and the praise texts. Values that are
 * empty, out of range or of the wrong count are refused through FailField with the field's name,
 * so a mistake in the data shows up on loading. The appearance settings must have been read
 * before, because the daily rewards are checked against them.
 */
#include "scene/progression/ProgressionConfig.h"

#include <iterator>
#include <utility>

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

// A name's place here is the number stored in the prize, so "Life" gives 2. Reordering the list
// would change what the stored numbers mean.
constexpr const char* kCategories[] = {"None", "Gold", "Life", "Energy", "Gem1", "Gem2", "Gem3", "Gem4", "Money"};
constexpr size_t kWheelPieces = 8;

// The match is exact, capitals included: "gold" is refused.
int ReadCategory(const SceneData& data, std::string_view path) {
  const std::string name = data.GetString(path);
  for (size_t i = 0; i < std::size(kCategories); ++i) {
    if (name == kCategories[i]) return static_cast<int>(i);
  }
  FailField(data, path, "a prize category (None, Gold, Life, Energy, Gem1 to Gem4, Money)");
}

WheelConfig ReadWheel(const SceneData& data) {
  WheelConfig w;
  const SceneData wheel = data.Child("wheel");
  w.turnCost = wheel.GetInt("turnCost", 0, 1000000);
  w.controlResultReward = wheel.GetBool("controlResultReward");
  w.useCustomBackgrounds = wheel.GetBool("useCustomBackgrounds");
  const std::vector<SceneData> pieces = wheel.Elements("pieces");
  if (pieces.size() != kWheelPieces) FailField(wheel, "pieces", "a list of exactly 8 prizes");
  for (const SceneData& p : pieces) {
    WheelPrize prize;
    prize.category = ReadCategory(p, "category");
    prize.color = ReadColor(p, "color");
    prize.amount = p.GetInt("amount", 0, 1000000);
    prize.chance = p.GetInt("chance", 0, 100);
    w.prizes.push_back(prize);
  }
  return w;
}

// What `argument` holds depends on the kind: an amount for coins, a number of a face or character
// otherwise.
std::vector<DailyReward> ReadDailyRewards(const SceneData& data, const AppearanceConfig& looks) {
  // A day can only give a face or a character the game has.
  const int faces = static_cast<int>(looks.customization.facePrices.size());
  const int characters = static_cast<int>(looks.characters.size());
  std::vector<DailyReward> days;
  const std::vector<SceneData> entries = data.Elements("dailyRewards");
  if (entries.size() != 7) FailField(data, "dailyRewards", "a list of exactly 7 days");
  for (const SceneData& e : entries) {
    DailyReward day;
    const std::string kind = e.GetString("reward");
    if (kind == "coins") {
      day.kind = DailyReward::Kind::Coins;
      day.argument = e.GetInt("amount", 0, 1000000);
    } else if (kind == "face") {
      day.kind = DailyReward::Kind::Face;
      // Counted from 0, with number 0 not allowed as a reward: if the game has 5 faces, 1 to 4 are
      // accepted.
      day.argument = e.GetInt("face", 1, faces - 1);
    } else if (kind == "character") {
      day.kind = DailyReward::Kind::Character;
      day.argument = e.GetInt("character", 1, characters - 1);
    } else {
      FailField(e, "reward", "coins, face or character");
    }
    days.push_back(day);
  }
  return days;
}

}  // namespace

ProgressionConfig ReadProgressionConfig(const SceneData& data, const AppearanceConfig& looks) {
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

  const SceneData titles = a.Child("titles");
  // Pairs each title's key with the identifier read above. The pointers lead into `c.ids`, so the
  // identifiers have to be filled before the loop copies them into the titles.
  const std::pair<const char*, const std::string*> named[] = {
      {"firstKill", &c.ids.firstKill},   {"fiveKills", &c.ids.fiveKills},
      {"tenKills", &c.ids.tenKills},     {"hundredKills", &c.ids.hundredKills},
      {"snakeEdit", &c.ids.snakeEdit},   {"socialMediaShare", &c.ids.socialMediaShare},
      {"twoHundredPoints", &c.ids.twoHundredPoints}, {"oneLakhPoints", &c.ids.oneLakhPoints},
      {"playSecondTime", &c.ids.playSecondTime}};
  for (const auto& [key, id] : named) {
    // Two texts are asked for because both words[0] and words[1] are used without a further check.
    const std::vector<std::string> words = titles.GetStrings(key, 2);
    c.titles.push_back({*id, words[0], words[1]});
  }

  c.wheel = ReadWheel(data);
  c.dailyRewards = ReadDailyRewards(data, looks);
  c.praiseTexts = data.GetStrings("praiseTexts");
  // More texts than kChoices are accepted, fewer are not. The message spells the number out, so it
  // has to be changed together with the constant.
  if (c.praiseTexts.size() < static_cast<size_t>(TextEffect::kChoices)) {
    FailField(data, "praiseTexts", "a list of at least 3 texts");
  }
  return c;
}

}  // namespace zk
