/*
 * Moves typed values between the game and the preference store. The key's type picks the overload,
 * and the key carries both the stored name and, for most types, the value to return when nothing
 * is stored. Tick counts and colours are stored as text, so their reads parse it and fall back
 * with a warning when it is malformed. The name lists let a caller go through the known keys
 * without knowing their types.
 */
#include "game/flow/PrefKeys.h"

#include <array>
#include <charconv>

#include "engine/core/Log.h"

namespace zk {

namespace {

constexpr std::string_view kPlayerLockStatusPrefix = "PlayerLockStatus";
constexpr std::string_view kCharacterUnlockedPrefix = "CharacterUnlocked_";

// Joins prefix and number without a separator, so index 3 under the first prefix gives
// "PlayerLockStatus3". The key's absent value stays at its type's default.
IndexedIntKey Indexed(std::string_view prefix, int index) {
  IndexedIntKey key;
  key.name = std::string(prefix) + std::to_string(index);
  return key;
}

}  // namespace

namespace Keys {

IndexedIntKey PlayerLockStatus(int face) { return Indexed(kPlayerLockStatusPrefix, face); }
IndexedIntKey CharacterUnlocked(int character) { return Indexed(kCharacterUnlockedPrefix, character); }

}  // namespace Keys

// The list is kept by hand: a new key is missing from it until added here. Indexed keys can't be
// listed by full name, so KeyFamilyPrefixes covers them.
std::vector<std::string_view> AllKeyNames() {
  using namespace Keys;
  return {
      PlayerCoins.name, PlayerName.name, FirstTimePlay.name, PlayerdFirstTime.name,
      AutomaticPlay.name, VantriModeSelected.name, Tutorial.name, WatchedAd.name, points.name,
      PendingResultCoins.name,

      PlayerMask.name, SelectedPlayerIndex.name, CurrentSnake.name, SelectedCharacter.name,
      First_ColorValue.name, Second_ColorValue.name, Third_ColorValue.name,
      SecondColorAvailability.name, ThirdColorAvailability.name, PlayerTransparency.name,
      PREFS_INITIAL_SNAKE_COLOUR.name, PREFS_CURRENT_SNAKE_COLOUR.name, PREFS_MASK_CHANGED.name,
      PlayerWon.name,

      KEY_LAST_SCORE.name, KEY_BEST_SCORE.name, KEY_LAST_KILLS.name, KEY_BEST_KILS.name,
      KEY_LAST_SURVIVAL_TIME.name, KEY_BEST_SURVIVAL_TIME.name, KEY_LAST_TOP.name, KEY_BEST_TOP.name,

      PREFS_FIRST_KILL.name, PREFS_FIVE_KILL.name, PREFS_TEN_KILL.name, PREFS_HUNDRED_KILL.name,
      PREFS_EDIT_SNAKE.name, PREFS_SOCIAL_MEDIA.name, PREFS_TWO_HUNDRED_POINTS.name,
      PREFS_ONE_LAKH_POINTS.name, PREFS_PLAY_SECOND_TIME.name, PREFS_KILL_COUNTER.name,
      PREFS_SECOND_PLAY.name,

      PREFS_SOUND_TOGGLE.name, PREFS_SOUND_VOLUME.name, PREFS_JOYSTICK_CONTROL_MODE.name,
      PREFS_JOYSTICK_CONTROL_HAND.name, GDPR_Window.name, PREFS_MOUSE_STEERING.name, PREFS_FULLSCREEN.name,
      PREFS_EFFECTS_VOLUME.name, PREFS_VIBRATION.name,
  };
}

std::vector<std::string_view> KeyFamilyPrefixes() { return {kPlayerLockStatusPrefix, kCharacterUnlockedPrefix}; }

int32_t Read(const PreferenceStore& store, const IntKey& key) { return store.GetInt(key.name, key.absent); }

// The caller's fallback replaces the key's own absent value, which is ignored here.
int32_t Read(const PreferenceStore& store, const IntKey& key, int32_t absent) {
  return store.GetInt(key.name, absent);
}

int32_t Read(const PreferenceStore& store, const IndexedIntKey& key) { return store.GetInt(key.name, key.absent); }

float Read(const PreferenceStore& store, const FloatKey& key) { return store.GetFloat(key.name, key.absent); }

std::string Read(const PreferenceStore& store, const TextKey& key) { return store.GetString(key.name, key.absent); }

int64_t Read(const PreferenceStore& store, const TicksKey& key) {
  // A missing entry becomes "0" and parses to 0, so it raises no warning.
  const std::string text = store.GetString(key.name, "0");
  int64_t ticks = 0;
  const char* end = text.data() + text.size();
  // Parsing stops at the first character that doesn't fit: "12x" yields 12 with the pointer short
  // of the end, which is why the end is checked too. Empty or overflowing text sets the error
  // code.
  auto result = std::from_chars(text.data(), end, ticks);
  // Only outside tampering can put anything but our own decimal text here.
  if (result.ec != std::errc() || result.ptr != end) {
    Log::Warning("Preference {} holds \"{}\", not a tick count; reading it as 0", key.name, text);
    return 0;
  }
  return ticks;
}

std::optional<Color> Read(const PreferenceStore& store, const ColorKey& key) {
  // Returning early keeps a colour that was never stored from being logged as malformed; the
  // caller gets nullopt either way.
  if (!store.HasKey(key.name)) return std::nullopt;
  const std::string text = store.GetString(key.name);
  std::optional<Color> color = ColorFromText(text);
  if (!color) Log::Warning("Preference {} holds \"{}\", not a colour; treating it as unset", key.name, text);
  return color;
}

void Write(PreferenceStore& store, const IntKey& key, int32_t value) { store.SetInt(key.name, value); }

void Write(PreferenceStore& store, const IndexedIntKey& key, int32_t value) { store.SetInt(key.name, value); }

void Write(PreferenceStore& store, const FloatKey& key, float value) { store.SetFloat(key.name, value); }

void Write(PreferenceStore& store, const TextKey& key, std::string_view value) { store.SetString(key.name, value); }

void Write(PreferenceStore& store, const TicksKey& key, int64_t ticks) {
  // The longest 64-bit value, the most negative one, takes 20 characters with its sign, so the
  // conversion always fits and its error code needs no check.
  std::array<char, 24> buffer{};
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), ticks);
  // to_chars writes no terminating zero, so the length comes from its end pointer.
  store.SetString(key.name, std::string_view(buffer.data(), static_cast<size_t>(result.ptr - buffer.data())));
}

void Write(PreferenceStore& store, const ColorKey& key, const Color& value) {
  // The colour Read parses this text with ColorFromText, so both conversions must keep to one
  // format.
  store.SetString(key.name, ColorToText(value));
}

void SetFlag(PreferenceStore& store, const FlagKey& key) { store.SetInt(key.name, 1); }

}  // namespace zk
