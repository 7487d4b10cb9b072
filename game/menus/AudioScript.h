#pragma once
// The holder of the music, kept for the application's whole run: it applies
// the stored volume at start-up, signs the player in to the games service and,
// when the application quits, schedules the come-back reminder.
#include "engine/platform/Notifications.h"
#include "engine/scene/Component.h"

namespace zk {

class AudioSource;
class PreferenceStore;

class AudioScript : public Component {
 public:
  // The first holder made; any later one removes its own object.
  static inline Ref<AudioScript> instance;

  static constexpr int kReminderId = 1;
  static constexpr double kReminderDelaySeconds = 82800.0;  // 23 hours

  Ref<AudioSource> bgMusic;

  // Music volume from the store: full on a fresh install, silent when switched off.
  void SetSavedVolume();
  // The reminder scheduled at every quit.
  static NotificationRequest Reminder();
  // The effects' stored pair: a value out of range is logged and brought back.
  static float StoredEffectsVolume(const PreferenceStore& prefs);
  static bool StoredVibration(const PreferenceStore& prefs);
  // Hands the stored effects volume and vibration switch to the scene's effects.
  void SetSavedEffects();

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;

 private:
  bool IsTheHolder() const { return instance.get() == this; }
};

}  // namespace zk
