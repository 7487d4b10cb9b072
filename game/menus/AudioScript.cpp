/*
 * Keeps one music holder alive across scene loads and has it apply the stored sound settings.
 * Awake settles which copy is the holder, and Start and OnApplicationQuit do nothing in any other
 * copy. The static readers of the effects settings check the stored values and return usable ones
 * without writing to the store, so the settings screen shares them.
 */
#include "game/menus/AudioScript.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/EffectBus.h"
#include "engine/core/Log.h"
#include "engine/platform/GamesService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/devtools/DebugLabel.h"
#include "game/flow/PrefKeys.h"

namespace zk {

void AudioScript::Awake() {
  if (AudioScript* first = instance.get(); first && first != this) {
    scene().Destroy(&gameObject());
    return;
  }
  instance = this;
  scene().DontDestroyOnLoad(&gameObject());
}

void AudioScript::Start() {
  // A later copy's Start can still come before its removal at the end of the frame.
  if (!IsTheHolder()) return;
  SetSavedVolume();
  SetSavedEffects();
  GamesService* games = scene().platform().games;
  if (!games) {
    Log::Info("No games service: the player is not signed in");
    return;
  }
  // The callback captures nothing, so it does not depend on this component still existing when the
  // answer comes.
  games->SignIn([](bool success) {
    if (success) return;
    Log::Warning("Authentication failed");
    DebugLabel::Write("Authentication failed");
  });
}

// Full volume is set first and stands if no switch was ever stored. A stored switch other than 1
// mutes; with 1 the stored volume applies, or full volume if none is stored.
void AudioScript::SetSavedVolume() {
  AudioSource* music = bgMusic.get();
  if (!music) return;
  music->SetVolume(1.0f);
  const PreferenceStore& prefs = scene().prefs();
  if (!Has(prefs, Keys::PREFS_SOUND_TOGGLE)) return;
  if (Read(prefs, Keys::PREFS_SOUND_TOGGLE) != 1) {
    music->SetVolume(0.0f);
    return;
  }
  // The source keeps a tampered value within 0..1.
  music->SetVolume(Has(prefs, Keys::PREFS_SOUND_VOLUME) ? Read(prefs, Keys::PREFS_SOUND_VOLUME) : 1.0f);
}

float AudioScript::StoredEffectsVolume(const PreferenceStore& prefs) {
  const float stored = Read(prefs, Keys::PREFS_EFFECTS_VOLUME);
  if (stored >= 0.0f && stored <= 1.0f) return stored;
  // NaN fails both comparisons above and would pass through clamp unchanged, so it takes the key's
  // default instead. Other values go to the nearer end: 1.7 becomes 1 and -0.2 becomes 0.
  const float fixed = std::isnan(stored) ? Keys::PREFS_EFFECTS_VOLUME.absent : std::clamp(stored, 0.0f, 1.0f);
  Log::Warning("Stored effects volume {} is outside 0..1; {} used", stored, fixed);
  return fixed;
}

bool AudioScript::StoredVibration(const PreferenceStore& prefs) {
  const int32_t stored = Read(prefs, Keys::PREFS_VIBRATION);
  // Any other number, such as 2, is logged and gives way to the key's default.
  if (stored == 0 || stored == 1) return stored == 1;
  Log::Warning("Stored vibration switch {} is neither 0 nor 1; on used", stored);
  return Keys::PREFS_VIBRATION.absent == 1;
}

void AudioScript::SetSavedEffects() {
  const PreferenceStore& prefs = scene().prefs();
  EffectBus& effects = scene().effects();
  effects.SetVolume(StoredEffectsVolume(prefs));
  effects.SetVibration(StoredVibration(prefs));
}

NotificationRequest AudioScript::Reminder() {
  NotificationRequest r;
  r.id = kReminderId;
  r.delaySeconds = kReminderDelaySeconds;
  r.title = "Zembrak";
  r.message = "Hi there, come back and beat your record";
  r.backgroundColor = {255, 68, 68, 255};
  r.sound = r.vibration = r.lights = true;
  r.largeIcon = "app_icon";
  r.inexact = true;
  return r;
}

void AudioScript::OnApplicationQuit() {
  if (!IsTheHolder()) return;
  Notifications* notifications = scene().platform().notifications;
  if (!notifications) return;
  // The same identifier each time: a quit within a day replaces the earlier reminder.
  notifications->Schedule(Reminder());
}

}  // namespace zk
