/*
 * Checks both sides of the typed preference keys: what each kind of key reads when nothing is
 * stored, which text and value type a typed write leaves in the PreferenceStore, and what
 * malformed stored data turns into. Tests write through Write, SetFlag and Delete, or through the
 * store's raw setters, and then look from the other side. The log's warning count is part of the
 * checked behaviour, so it has to start from zero in each test. A hand-written table is held
 * against AllKeyNames and KeyFamilyPrefixes to keep the stored texts distinct.
 */
#include "game/flow/PrefKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace zk {
namespace {

// GoogleTest builds a new fixture object for each test, so store_ starts empty every time. The log
// is static state shared by the whole process and has to be reset by hand.
class PrefKeysTest : public ::testing::Test {
 protected:
  // Log::Count is compared with exact numbers below, so warnings left by an earlier test would
  // break those checks. Stderr is silenced because the tampering tests provoke warnings on
  // purpose.
  void SetUp() override {
    Log::SetStderr(false);
    Log::ClearRecent();
  }
  // The stderr switch outlives the fixture, so it is turned back on for whatever test runs next in
  // the same process.
  void TearDown() override { Log::SetStderr(true); }

  PreferenceStore store_;
};

TEST_F(PrefKeysTest, FreshInstallReadsTheAbsentValues) {
  struct IntCase {
    IntKey key;
    int32_t expected;
  };
  // Two of these keys do not fall back to 0: PlayerMask gives -1, which keeps a stored mask 0
  // apart from no mask at all, and PREFS_JOYSTICK_CONTROL_MODE gives 1.
  const IntCase ints[] = {
      {Keys::PlayerCoins, 0},        {Keys::PlayerMask, -1},          {Keys::FirstTimePlay, 0},
      {Keys::Tutorial, 0},           {Keys::WatchedAd, 0},            {Keys::points, 0},
      {Keys::KEY_BEST_SCORE, 0},     {Keys::KEY_BEST_KILS, 0},        {Keys::KEY_LAST_KILLS, 0},
      {Keys::PREFS_KILL_COUNTER, 0}, {Keys::PREFS_JOYSTICK_CONTROL_MODE, 1},
      {Keys::PREFS_JOYSTICK_CONTROL_HAND, 0}, {Keys::PendingResultCoins, 0},
  };
  for (const IntCase& c : ints) EXPECT_EQ(Read(store_, c.key), c.expected) << c.key.name;

  // The third argument replaces the key's own fallback for this one call: the same absent key read
  // as -1 above and reads as 0 here.
  EXPECT_EQ(Read(store_, Keys::PlayerMask, Keys::kPlayerMaskAbsentOnScreens), 0);
  EXPECT_EQ(Read(store_, Keys::PlayerName), "You");
  EXPECT_EQ(Read(store_, Keys::PREFS_CURRENT_SNAKE_COLOUR), "");
  EXPECT_EQ(Read(store_, Keys::PlayerTransparency), 0.0f);
  // An absent time reads as 0 silently. Malformed text also reads as 0 but logs a warning, which
  // is why the warning count is checked at the end.
  for (const TicksKey& key : {Keys::KEY_LAST_SURVIVAL_TIME, Keys::KEY_BEST_SURVIVAL_TIME, Keys::KEY_LAST_TOP,
                              Keys::KEY_BEST_TOP}) {
    EXPECT_EQ(Read(store_, key), 0) << key.name;
  }
  // No colour value can stand for "nothing stored", so a colour read returns an optional that
  // callers must test.
  EXPECT_FALSE(Read(store_, Keys::First_ColorValue).has_value());
  EXPECT_FALSE(Has(store_, Keys::PREFS_FIRST_KILL));
  EXPECT_EQ(Read(store_, Keys::PlayerLockStatus(0)), 0);
  EXPECT_EQ(Read(store_, Keys::CharacterUnlocked(4)), 0);

  // If a read stored its fallback, Has would turn true after a mere look and absence could no
  // longer be told from a written value.
  EXPECT_TRUE(store_.values().empty()) << "reading must not write";
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

// Values already saved are found by these texts, so odd spellings such as KILS and
// PlayerdFirstTime must stay. A family key appends its number to a prefix: 12 gives
// PlayerLockStatus12, while CharacterUnlocked has an underscore before the 3.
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

// One row per fixed key: its text as stored, the type it is stored as, and a
// typed write of it. Each helper takes one kind of key only, so a key of
// another type does not build.
struct KeyRow {
  // Both texts are views, so the characters behind them must outlive the row.
  std::string_view name;  // the constant's text
  std::string_view text;  // as the saved data spells it
  size_t stored;          // PreferenceStore::Value's alternative: 0 int, 1 float, 2 text
  std::function<void(PreferenceStore&)> write;
};
// The lambda copies the key, so the write does not depend on the helper's argument still existing.
// The value 3 is arbitrary; only the stored type and text are checked.
KeyRow Int(const IntKey& k, std::string_view text) { return {k.name, text, 0, [k](auto& s) { Write(s, k, 3); }}; }
KeyRow Float(const FloatKey& k, std::string_view text) {
  return {k.name, text, 1, [k](auto& s) { Write(s, k, 0.5f); }};
}
KeyRow Text(const TextKey& k, std::string_view text) { return {k.name, text, 2, [k](auto& s) { Write(s, k, "x"); }}; }
// Ticks are 64-bit and the store's integer is 32-bit, so they are kept as decimal text,
// alternative 2.
KeyRow Ticks(const TicksKey& k, std::string_view text) {
  return {k.name, text, 2, [k](auto& s) { Write(s, k, int64_t{12}); }};
}
KeyRow Colour(const ColorKey& k, std::string_view text) {
  return {k.name, text, 2, [k](auto& s) { Write(s, k, Color(1.0f, 0.0f, 0.0f, 1.0f)); }};
}
// SetFlag takes no value: it stores the integer 1, so a flag shares alternative 0 with the integer
// keys.
KeyRow Flag(const FlagKey& k, std::string_view text) { return {k.name, text, 0, [k](auto& s) { SetFlag(s, k); }}; }

TEST_F(PrefKeysTest, EachFixedKeyIsDefinedOnceWithItsTextAndType) {
  using namespace Keys;
  // Each text is spelled again as a literal, so a change to a constant shows up as a mismatch. The
  // loop walks these rows and not AllKeyNames, so a new fixed key needs its own row.
  const KeyRow rows[] = {
      Int(PlayerCoins, "PlayerCoins"), Text(PlayerName, "PlayerName"), Int(FirstTimePlay, "FirstTimePlay"),
      Int(PlayerdFirstTime, "PlayerdFirstTime"), Int(AutomaticPlay, "AutomaticPlay"),
      Int(VantriModeSelected, "VantriModeSelected"), Int(Tutorial, "Tutorial"), Int(WatchedAd, "WatchedAd"),
      Int(points, "points"),

      Int(PlayerMask, "PlayerMask"), Int(SelectedPlayerIndex, "SelectedPlayerIndex"),
      Int(CurrentSnake, "CurrentSnake"), Int(SelectedCharacter, "SelectedCharacter"),
      Colour(First_ColorValue, "First_ColorValue"), Colour(Second_ColorValue, "Second_ColorValue"),
      Colour(Third_ColorValue, "Third_ColorValue"), Int(SecondColorAvailability, "SecondColorAvailability"),
      Int(ThirdColorAvailability, "ThirdColorAvailability"), Float(PlayerTransparency, "PlayerTransparency"),
      Text(PREFS_INITIAL_SNAKE_COLOUR, "PREFS_INITIAL_SNAKE_COLOUR"),
      Text(PREFS_CURRENT_SNAKE_COLOUR, "PREFS_CURRENT_SNAKE_COLOUR"), Int(PREFS_MASK_CHANGED, "PREFS_MASK_CHANGED"),
      Int(PlayerWon, "PlayerWon"),

      Int(KEY_LAST_SCORE, "KEY_LAST_SCORE"), Int(KEY_BEST_SCORE, "KEY_BEST_SCORE"),
      Int(KEY_LAST_KILLS, "KEY_LAST_KILLS"), Int(KEY_BEST_KILS, "KEY_BEST_KILS"),
      Ticks(KEY_LAST_SURVIVAL_TIME, "KEY_LAST_SURVIVAL_TIME"), Ticks(KEY_BEST_SURVIVAL_TIME, "KEY_BEST_SURVIVAL_TIME"),
      Ticks(KEY_LAST_TOP, "KEY_LAST_TOP"), Ticks(KEY_BEST_TOP, "KEY_BEST_TOP"),

      Flag(PREFS_FIRST_KILL, "PREFS_FIRST_KILL"), Flag(PREFS_FIVE_KILL, "PREFS_FIVE_KILL"),
      Flag(PREFS_TEN_KILL, "PREFS_TEN_KILL"), Flag(PREFS_HUNDRED_KILL, "PREFS_HUNDRED_KILL"),
      Flag(PREFS_EDIT_SNAKE, "PREFS_EDIT_SNAKE"), Flag(PREFS_SOCIAL_MEDIA, "PREFS_SOCIAL_MEDIA"),
      Flag(PREFS_TWO_HUNDRED_POINTS, "PREFS_TWO_HUNDRED_POINTS"), Flag(PREFS_ONE_LAKH_POINTS, "PREFS_ONE_LAKH_POINTS"),
      Flag(PREFS_PLAY_SECOND_TIME, "PREFS_PLAY_SECOND_TIME"), Int(PREFS_KILL_COUNTER, "PREFS_KILL_COUNTER"),
      Int(PREFS_SECOND_PLAY, "PREFS_SECOND_PLAY"),

      Int(PREFS_SOUND_TOGGLE, "PREFS_SOUND_TOGGLE"), Float(PREFS_SOUND_VOLUME, "PREFS_SOUND_VOLUME"),
      Int(PREFS_JOYSTICK_CONTROL_MODE, "PREFS_JOYSTICK_CONTROL_MODE"),
      Int(PREFS_JOYSTICK_CONTROL_HAND, "PREFS_JOYSTICK_CONTROL_HAND"), Int(GDPR_Window, "GDPR_Window"),
      Int(PREFS_MOUSE_STEERING, "PREFS_MOUSE_STEERING"), Int(PREFS_FULLSCREEN, "PREFS_FULLSCREEN"),
      Float(PREFS_EFFECTS_VOLUME, "PREFS_EFFECTS_VOLUME"), Int(PREFS_VIBRATION, "PREFS_VIBRATION"),
      Int(PendingResultCoins, "PendingResultCoins"),
  };
  const std::vector<std::string_view> names = AllKeyNames();
  std::set<std::string_view> texts;
  for (const KeyRow& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_TRUE(texts.insert(row.text).second) << "two keys share one text";
    EXPECT_EQ(row.name, row.text);
    // Exactly 1 catches both a key missing from the list (0) and one listed twice (2).
    EXPECT_EQ(std::count(names.begin(), names.end(), row.text), 1) << "listed once among the key names";
    // With a new store per row, a size of 1 proves that the write touched a single entry. The size
    // check is an ASSERT because begin() must not be dereferenced on an empty container.
    PreferenceStore store;
    row.write(store);
    ASSERT_EQ(store.values().size(), 1u);
    EXPECT_EQ(store.values().begin()->first, row.text);
    EXPECT_EQ(store.values().begin()->second.index(), row.stored) << "stored as its type";
  }
  // Nothing else shares a text with them, and no fixed key is a family's bare prefix.
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
  for (std::string_view prefix : KeyFamilyPrefixes()) {
    EXPECT_EQ(std::count(names.begin(), names.end(), prefix), 0) << prefix;
  }
}

TEST_F(PrefKeysTest, TypedWritesReadBackAndUseTheStoredForms) {
  Write(store_, Keys::PlayerCoins, 250);
  Write(store_, Keys::PlayerName, "Ada \"the snake\"");
  Write(store_, Keys::PlayerTransparency, 0.35f);
  Write(store_, Keys::PlayerLockStatus(2), 1);
  // The extremes must survive digit for digit. A detour through double would round
  // 9223372036854775807 up to 9223372036854775808.
  Write(store_, Keys::KEY_BEST_SURVIVAL_TIME, std::numeric_limits<int64_t>::max());
  Write(store_, Keys::KEY_LAST_TOP, std::numeric_limits<int64_t>::min());
  // These components are exact in binary, so the colour can be compared with == after its trip
  // through text.
  Write(store_, Keys::Second_ColorValue, Color(1.0f, 0.5f, 0.25f, 1.0f));
  SetFlag(store_, Keys::PREFS_EDIT_SNAKE);

  EXPECT_EQ(Read(store_, Keys::PlayerCoins), 250);
  EXPECT_EQ(Read(store_, Keys::PlayerName), "Ada \"the snake\"");
  EXPECT_EQ(Read(store_, Keys::PlayerTransparency), 0.35f);
  EXPECT_EQ(Read(store_, Keys::PlayerLockStatus(2)), 1);
  // Writing index 2 must leave its neighbour 1 absent, which shows that the number is part of the
  // stored key.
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

// Has is the direct test for presence. After Delete the read returns to the fallback -1, not to
// the 0 that was stored last.
TEST_F(PrefKeysTest, PresenceTellsZeroFromAbsent) {
  Write(store_, Keys::PlayerMask, 0);
  EXPECT_TRUE(Has(store_, Keys::PlayerMask));
  EXPECT_EQ(Read(store_, Keys::PlayerMask), 0);
  Delete(store_, Keys::PlayerMask);
  EXPECT_EQ(Read(store_, Keys::PlayerMask), -1);
}

// The whole text must be one number that fits: "12abc" is not read as 12, a leading blank is
// refused, and the last entry exceeds the 64-bit maximum of 9223372036854775807.
TEST_F(PrefKeysTest, TamperedTicksReadAsZeroWithAWarning) {
  for (const char* text : {"abc", "12abc", "", "1.5", " 12", "99999999999999999999"}) {
    // Cleared for every text, so each must log its own single warning; otherwise the second pass
    // would count 2.
    Log::ClearRecent();
    store_.SetString(Keys::KEY_BEST_TOP.name, text);
    EXPECT_EQ(Read(store_, Keys::KEY_BEST_TOP), 0) << '"' << text << '"';
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u) << '"' << text << '"';
  }
}

TEST_F(PrefKeysTest, TamperedColourReadsAsAbsentWithAWarning) {
  // Split at its commas, this text still has four parts: "0", "5;0", "5;0" and "5;1". Counting
  // parts is not enough; each part must be a complete number.
  store_.SetString(Keys::First_ColorValue.name, "0,5;0,5;0,5;1");
  EXPECT_FALSE(Read(store_, Keys::First_ColorValue).has_value());
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);

  store_.SetInt(Keys::Third_ColorValue.name, 3);  // wrong type altogether
  EXPECT_FALSE(Read(store_, Keys::Third_ColorValue).has_value());
  // The log is not cleared in between, so 2 is the sum of both bad reads.
  EXPECT_EQ(Log::Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace zk
