#include "game/flow/PrefKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace zk {
namespace {

class PrefKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetStderr(true); }

  PreferenceStore store_;
};

TEST_F(PrefKeysTest, FreshInstallReadsTheAbsentValues) {
  struct IntCase {
    IntKey key;
    int32_t expected;
  };
  const IntCase ints[] = {
      {Keys::PlayerCoins, 0},        {Keys::PlayerMask, -1},          {Keys::FirstTimePlay, 0},
      {Keys::Tutorial, 0},           {Keys::WatchedAd, 0},            {Keys::points, 0},
      {Keys::KEY_BEST_SCORE, 0},     {Keys::KEY_BEST_KILS, 0},        {Keys::KEY_LAST_KILLS, 0},
      {Keys::PREFS_KILL_COUNTER, 0}, {Keys::PREFS_JOYSTICK_CONTROL_MODE, 1},
      {Keys::PREFS_JOYSTICK_CONTROL_HAND, 0}, {Keys::PendingResultCoins, 0},
  };
  for (const IntCase& c : ints) EXPECT_EQ(Read(store_, c.key), c.expected) << c.key.name;

  EXPECT_EQ(Read(store_, Keys::PlayerMask, Keys::kPlayerMaskAbsentOnScreens), 0);
  EXPECT_EQ(Read(store_, Keys::PlayerName), "You");
  EXPECT_EQ(Read(store_, Keys::PREFS_CURRENT_SNAKE_COLOUR), "");
  EXPECT_EQ(Read(store_, Keys::PlayerTransparency), 0.0f);
  for (const TicksKey& key : {Keys::KEY_LAST_SURVIVAL_TIME, Keys::KEY_BEST_SURVIVAL_TIME, Keys::KEY_LAST_TOP,
                              Keys::KEY_BEST_TOP}) {
    EXPECT_EQ(Read(store_, key), 0) << key.name;
  }
  EXPECT_FALSE(Read(store_, Keys::First_ColorValue).has_value());
  EXPECT_FALSE(Has(store_, Keys::PREFS_FIRST_KILL));
  EXPECT_EQ(Read(store_, Keys::PlayerLockStatus(0)), 0);
  EXPECT_EQ(Read(store_, Keys::CharacterUnlocked(4)), 0);

  EXPECT_TRUE(store_.values().empty()) << "reading must not write";
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

TEST_F(PrefKeysTest, KeyTextsAreSpelledExactly) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string(Keys::KEY_BEST_KILS.name), "KEY_BEST_KILS"},
      {std::string(Keys::KEY_LAST_KILLS.name), "KEY_LAST_KILLS"},
      {std::string(Keys::PlayerdFirstTime.name), "PlayerdFirstTime"},
      {std::string(Keys::points.name), "points"},
      {std::string(Keys::PendingResultCoins.name), "PendingResultCoins"},
      {std::string(Keys::PREFS_ONE_LAKH_POINTS.name), "PREFS_ONE_LAKH_POINTS"},
      {Keys::PlayerLockStatus(0).name, "PlayerLockStatus0"},
      {Keys::PlayerLockStatus(12).name, "PlayerLockStatus12"},
      {Keys::CharacterUnlocked(3).name, "CharacterUnlocked_3"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST_F(PrefKeysTest, AllKeyNamesListsEachFixedKeyOnce) {
  std::vector<std::string_view> names = AllKeyNames();
  std::set<std::string_view> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
  EXPECT_EQ(names.size(), 50u);
  for (std::string_view name : {Keys::PlayerCoins.name, Keys::First_ColorValue.name, Keys::KEY_BEST_TOP.name,
                                Keys::PREFS_PLAY_SECOND_TIME.name, Keys::GDPR_Window.name}) {
    EXPECT_TRUE(unique.count(name)) << name;
  }
  for (std::string_view prefix : KeyFamilyPrefixes()) {
    EXPECT_FALSE(unique.count(prefix)) << prefix;
  }
}

TEST_F(PrefKeysTest, TypedWritesReadBackAndUseTheStoredForms) {
  Write(store_, Keys::PlayerCoins, 250);
  Write(store_, Keys::PlayerName, "Ada \"the snake\"");
  Write(store_, Keys::PlayerTransparency, 0.35f);
  Write(store_, Keys::PlayerLockStatus(2), 1);
  Write(store_, Keys::KEY_BEST_SURVIVAL_TIME, std::numeric_limits<int64_t>::max());
  Write(store_, Keys::KEY_LAST_TOP, std::numeric_limits<int64_t>::min());
  Write(store_, Keys::Second_ColorValue, Color(1.0f, 0.5f, 0.25f, 1.0f));
  SetFlag(store_, Keys::PREFS_EDIT_SNAKE);

  EXPECT_EQ(Read(store_, Keys::PlayerCoins), 250);
  EXPECT_EQ(Read(store_, Keys::PlayerName), "Ada \"the snake\"");
  EXPECT_EQ(Read(store_, Keys::PlayerTransparency), 0.35f);
  EXPECT_EQ(Read(store_, Keys::PlayerLockStatus(2)), 1);
  EXPECT_EQ(Read(store_, Keys::PlayerLockStatus(1)), 0);
  EXPECT_EQ(Read(store_, Keys::KEY_BEST_SURVIVAL_TIME), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Read(store_, Keys::KEY_LAST_TOP), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(Read(store_, Keys::Second_ColorValue), Color(1.0f, 0.5f, 0.25f, 1.0f));
  EXPECT_TRUE(Has(store_, Keys::PREFS_EDIT_SNAKE));

  // Other readers of the store see the agreed raw forms.
  EXPECT_EQ(store_.GetString(Keys::KEY_BEST_SURVIVAL_TIME.name), "9223372036854775807");
  EXPECT_EQ(store_.GetString(Keys::Second_ColorValue.name), "1,0.5,0.25,1");
  EXPECT_EQ(store_.GetInt(Keys::PREFS_EDIT_SNAKE.name), 1);

  Delete(store_, Keys::PlayerCoins);
  EXPECT_FALSE(Has(store_, Keys::PlayerCoins));
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

TEST_F(PrefKeysTest, PresenceTellsZeroFromAbsent) {
  Write(store_, Keys::PlayerMask, 0);
  EXPECT_TRUE(Has(store_, Keys::PlayerMask));
  EXPECT_EQ(Read(store_, Keys::PlayerMask), 0);
  Delete(store_, Keys::PlayerMask);
  EXPECT_EQ(Read(store_, Keys::PlayerMask), -1);
}

TEST_F(PrefKeysTest, TamperedTicksReadAsZeroWithAWarning) {
  for (const char* text : {"abc", "12abc", "", "1.5", " 12", "99999999999999999999"}) {
    Log::ClearRecent();
    store_.SetString(Keys::KEY_BEST_TOP.name, text);
    EXPECT_EQ(Read(store_, Keys::KEY_BEST_TOP), 0) << '"' << text << '"';
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u) << '"' << text << '"';
  }
}

TEST_F(PrefKeysTest, TamperedColourReadsAsAbsentWithAWarning) {
  store_.SetString(Keys::First_ColorValue.name, "0,5;0,5;0,5;1");
  EXPECT_FALSE(Read(store_, Keys::First_ColorValue).has_value());
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);

  store_.SetInt(Keys::Third_ColorValue.name, 3);  // wrong type altogether
  EXPECT_FALSE(Read(store_, Keys::Third_ColorValue).has_value());
  EXPECT_EQ(Log::Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace zk
