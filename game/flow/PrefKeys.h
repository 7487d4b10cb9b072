#pragma once
// Every key the game keeps in the preference store, with its type and the value
// a reader gets while it is absent. Game code reads and writes through these
// keys and the helpers below; no other file spells a key text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/prefs/PreferenceStore.h"

namespace zk {

struct IntKey {
  std::string_view name;
  int32_t absent = 0;
};
struct FloatKey {
  std::string_view name;
  float absent = 0.0f;
};
struct TextKey {
  std::string_view name;
  std::string_view absent = {};
};
// Text holding a signed 64-bit tick count (100 ns units); absent is "0".
struct TicksKey {
  std::string_view name;
};
// Text holding a colour as "r,g,b,a"; absent until first chosen.
struct ColorKey {
  std::string_view name;
};
// An achievement flag: written as 1, only ever tested for presence.
struct FlagKey {
  std::string_view name;
};
// One member of an indexed family ("PlayerLockStatus" + i); owns its text.
struct IndexedIntKey {
  std::string name;
  int32_t absent = 0;
};

inline constexpr int64_t kTicksPerSecond = 10'000'000;

// Identifiers match the stored texts exactly, odd spellings included.
namespace Keys {

// Currency, identity and match start.
inline constexpr IntKey PlayerCoins{"PlayerCoins", 0};
inline constexpr TextKey PlayerName{"PlayerName", "You"};
inline constexpr IntKey FirstTimePlay{"FirstTimePlay", 0};
inline constexpr IntKey PlayerdFirstTime{"PlayerdFirstTime", 0};  // never written by the game
inline constexpr IntKey AutomaticPlay{"AutomaticPlay", 0};
inline constexpr IntKey VantriModeSelected{"VantriModeSelected", 0};
inline constexpr IntKey Tutorial{"Tutorial", 0};
inline constexpr IntKey WatchedAd{"WatchedAd", 0};  // the game only ever clears it
inline constexpr IntKey points{"points", 0};
// Coins a result screen showed and has not paid yet: written at the game over,
// cleared by the payout on leaving it, paid at the next start if it never was.
inline constexpr IntKey PendingResultCoins{"PendingResultCoins", 0};

// Snake look. PlayerMask's absent value is the snake's "no mask"; the face and
// character screens and the preview's refresh read it with kPlayerMaskAbsentOnScreens.
inline constexpr IntKey PlayerMask{"PlayerMask", -1};
inline constexpr int32_t kPlayerMaskAbsentOnScreens = 0;
inline constexpr IntKey SelectedPlayerIndex{"SelectedPlayerIndex", 0};
inline constexpr IntKey CurrentSnake{"CurrentSnake", 0};
inline constexpr IntKey SelectedCharacter{"SelectedCharacter", 0};
inline constexpr ColorKey First_ColorValue{"First_ColorValue"};
inline constexpr ColorKey Second_ColorValue{"Second_ColorValue"};
inline constexpr ColorKey Third_ColorValue{"Third_ColorValue"};
inline constexpr IntKey SecondColorAvailability{"SecondColorAvailability", 0};
inline constexpr IntKey ThirdColorAvailability{"ThirdColorAvailability", 0};
inline constexpr FloatKey PlayerTransparency{"PlayerTransparency", 0.0f};
inline constexpr TextKey PREFS_INITIAL_SNAKE_COLOUR{"PREFS_INITIAL_SNAKE_COLOUR", ""};
inline constexpr TextKey PREFS_CURRENT_SNAKE_COLOUR{"PREFS_CURRENT_SNAKE_COLOUR", ""};
inline constexpr IntKey PREFS_MASK_CHANGED{"PREFS_MASK_CHANGED", 0};  // written, never read
inline constexpr IntKey PlayerWon{"PlayerWon", 0};

// 1 when face `face` / character `character` is unlocked.
IndexedIntKey PlayerLockStatus(int face);
IndexedIntKey CharacterUnlocked(int character);

// Statistics. Best kills really is spelled with one L.
inline constexpr IntKey KEY_LAST_SCORE{"KEY_LAST_SCORE", 0};
inline constexpr IntKey KEY_BEST_SCORE{"KEY_BEST_SCORE", 0};
inline constexpr IntKey KEY_LAST_KILLS{"KEY_LAST_KILLS", 0};
inline constexpr IntKey KEY_BEST_KILS{"KEY_BEST_KILS", 0};
inline constexpr TicksKey KEY_LAST_SURVIVAL_TIME{"KEY_LAST_SURVIVAL_TIME"};
inline constexpr TicksKey KEY_BEST_SURVIVAL_TIME{"KEY_BEST_SURVIVAL_TIME"};
inline constexpr TicksKey KEY_LAST_TOP{"KEY_LAST_TOP"};
inline constexpr TicksKey KEY_BEST_TOP{"KEY_BEST_TOP"};

// Achievements.
inline constexpr FlagKey PREFS_FIRST_KILL{"PREFS_FIRST_KILL"};
inline constexpr FlagKey PREFS_FIVE_KILL{"PREFS_FIVE_KILL"};
inline constexpr FlagKey PREFS_TEN_KILL{"PREFS_TEN_KILL"};
inline constexpr FlagKey PREFS_HUNDRED_KILL{"PREFS_HUNDRED_KILL"};
inline constexpr FlagKey PREFS_EDIT_SNAKE{"PREFS_EDIT_SNAKE"};
inline constexpr FlagKey PREFS_SOCIAL_MEDIA{"PREFS_SOCIAL_MEDIA"};
inline constexpr FlagKey PREFS_TWO_HUNDRED_POINTS{"PREFS_TWO_HUNDRED_POINTS"};
inline constexpr FlagKey PREFS_ONE_LAKH_POINTS{"PREFS_ONE_LAKH_POINTS"};
inline constexpr FlagKey PREFS_PLAY_SECOND_TIME{"PREFS_PLAY_SECOND_TIME"};
inline constexpr IntKey PREFS_KILL_COUNTER{"PREFS_KILL_COUNTER", 0};
inline constexpr IntKey PREFS_SECOND_PLAY{"PREFS_SECOND_PLAY", 0};

// Settings. The sound pair is written by the settings screen when the toggle is
// absent; the absent values here match what it writes (sound on, full volume).
inline constexpr IntKey PREFS_SOUND_TOGGLE{"PREFS_SOUND_TOGGLE", 1};
inline constexpr FloatKey PREFS_SOUND_VOLUME{"PREFS_SOUND_VOLUME", 1.0f};
inline constexpr IntKey PREFS_JOYSTICK_CONTROL_MODE{"PREFS_JOYSTICK_CONTROL_MODE", 1};  // 1 fixed, 0 free
inline constexpr IntKey PREFS_JOYSTICK_CONTROL_HAND{"PREFS_JOYSTICK_CONTROL_HAND", 0};  // 1 left, 0 right
inline constexpr IntKey GDPR_Window{"GDPR_Window", 0};
// The desktop's own choices: the pointer steers (1) and the window fills the screen (1).
inline constexpr IntKey PREFS_MOUSE_STEERING{"PREFS_MOUSE_STEERING", 0};
inline constexpr IntKey PREFS_FULLSCREEN{"PREFS_FULLSCREEN", 0};
// The sound effects' own volume (the music switch leaves them on) and the buzz on a kill or death.
inline constexpr FloatKey PREFS_EFFECTS_VOLUME{"PREFS_EFFECTS_VOLUME", 1.0f};
inline constexpr IntKey PREFS_VIBRATION{"PREFS_VIBRATION", 1};  // 1 on, 0 off

}  // namespace Keys

// Every fixed key text (the indexed families are not listed), for dumps.
std::vector<std::string_view> AllKeyNames();
// The prefixes of the indexed families, for dumps.
std::vector<std::string_view> KeyFamilyPrefixes();

int32_t Read(const PreferenceStore& store, const IntKey& key);
// For readers that pass another absent value than the key's (see PlayerMask).
int32_t Read(const PreferenceStore& store, const IntKey& key, int32_t absent);
int32_t Read(const PreferenceStore& store, const IndexedIntKey& key);
float Read(const PreferenceStore& store, const FloatKey& key);
std::string Read(const PreferenceStore& store, const TextKey& key);
// Text that is not a decimal int64 reads as 0, with a warning.
int64_t Read(const PreferenceStore& store, const TicksKey& key);
// Absent, or text that is not a colour (logged as a warning), reads as nullopt.
std::optional<Color> Read(const PreferenceStore& store, const ColorKey& key);

void Write(PreferenceStore& store, const IntKey& key, int32_t value);
void Write(PreferenceStore& store, const IndexedIntKey& key, int32_t value);
void Write(PreferenceStore& store, const FloatKey& key, float value);
void Write(PreferenceStore& store, const TextKey& key, std::string_view value);
void Write(PreferenceStore& store, const TicksKey& key, int64_t ticks);
void Write(PreferenceStore& store, const ColorKey& key, const Color& value);
// Marks an achievement flag as reported.
void SetFlag(PreferenceStore& store, const FlagKey& key);

template <typename Key>
bool Has(const PreferenceStore& store, const Key& key) {
  return store.HasKey(key.name);
}
template <typename Key>
void Delete(PreferenceStore& store, const Key& key) {
  store.DeleteKey(key.name);
}

}  // namespace zk
