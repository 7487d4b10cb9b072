/*
 * Runs the settings screen: its tabs, music and effects volume, vibration, joystick mode and hand
 * layout. On enabling, the stored values are loaded into the members, and the same methods that
 * serve the buttons then show them and write them back. From then on a click or slider move
 * changes a member first, and a setter passes it to the sound objects, the preferences and the
 * button pictures. The music volume in bgMusicVolume is kept apart from the slider's position,
 * because a muted slider shows 0.
 */
#include "game/menus/SettingsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/EffectBus.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/flow/PrefKeys.h"
#include "game/menus/AudioScript.h"

namespace zk {
namespace {

// These numbers are what the store holds, so changing one would misread settings already saved.
// AudioScript compares the music switch with a literal 1, which kMusicOn has to match.
constexpr int32_t kMusicOn = 1;
constexpr int32_t kMusicOff = 0;
constexpr int32_t kFixedMode = 1;
constexpr int32_t kFreeMode = 0;
constexpr int32_t kLeftHand = 1;
constexpr int32_t kRightHand = 0;
constexpr float kFullVolume = 1.0f;
constexpr int kVibrationProbeMilliseconds = 30;

void Show(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}

// The button's image wears `sprite`; `nativeSize` also fits the image to the sprite's own pixels.
void Wear(const Ref<Button>& button, const SpriteRef& sprite, bool nativeSize) {
  Button* b = button.get();
  if (!b) return;
  UIImage* image = b->gameObject().GetComponent<UIImage>();
  if (!image) return;
  image->sprite = sprite;
  // Even an empty sprite has been assigned by now, but only one with an image has a size to copy:
  // a picture of 120 by 48 pixels makes the rect 120 by 48.
  if (!nativeSize || !sprite || !sprite->image) return;
  if (UIRect* rect = b->gameObject().GetComponent<UIRect>()) {
    rect->size = {static_cast<float>(sprite->image->width), static_cast<float>(sprite->image->height)};
  }
}

// The stored volume: a tampered value is logged and brought back into 0..1.
float StoredVolume(const PreferenceStore& prefs) {
  const float stored = Read(prefs, Keys::PREFS_SOUND_VOLUME);
  if (stored >= 0.0f && stored <= 1.0f) return stored;
  // NaN needs its own case because clamp would return it unchanged; 1.4 simply becomes 1. The
  // corrected value reaches the store later, through SetSound.
  const float fixed = std::isnan(stored) ? Keys::PREFS_SOUND_VOLUME.absent : std::clamp(stored, 0.0f, 1.0f);
  Log::Warning("Stored music volume {} is outside 0..1; {} used", stored, fixed);
  return fixed;
}

}  // namespace

void SettingsManager::OnEnable() {
  OpenTab(Tab::Sounds);
  CheckForSavedSettings();
  // Enabling happens at every opening, so the flag keeps a second listener from being added. It is
  // set only when the slider exists, so a missing slider is looked for again next time. The
  // listener holds a Ref and checks it, since the slider may outlive this manager.
  if (!listeningToEffects_) {
    if (Slider* slider = effectsVolumeSlider.get()) {
      listeningToEffects_ = true;
      Ref<SettingsManager> self(this);
      slider->onValueChanged.AddListener([self](float) {
        if (SettingsManager* manager = self.get()) manager->EffectsVolumeChangeCheck();
      });
    }
  }
  if (!listening_) {
    if (Slider* slider = soundVolumeSlider.get()) {
      listening_ = true;
      Ref<SettingsManager> self(this);
      slider->onValueChanged.AddListener([self](float) {
        if (SettingsManager* manager = self.get()) manager->SliderValueChangeCheck();
      });
    }
  }
}

void SettingsManager::Update() {
  // The slider is heard at once while the screen is open, stored or not.
  if (AudioSource* music = bgMusic.get(); music && soundVolumeSlider.get()) music->SetVolume(SliderVolume());
}

void SettingsManager::SoundSettingsButtonClicked() { OpenTab(Tab::Sounds); }
void SettingsManager::ControlSettingsButtonClicked() { OpenTab(Tab::Controls); }
void SettingsManager::MoreSettingsButtonClicked() { OpenTab(Tab::More); }

// Every tab is first put in its unselected state and then the chosen one is flipped, so the
// previous tab need not be remembered.
void SettingsManager::OpenTab(Tab tab) {
  Show(soundsElement, false);
  Show(controlsElement, false);
  Show(moreElement, false);
  Show(soundsUnSelectedHighlight, true);
  Show(controlsUnSelectedHighlight, true);
  Show(moreUnSelectedHighlight, true);
  switch (tab) {
    case Tab::Sounds:
      Show(soundsUnSelectedHighlight, false);
      Show(soundsElement, true);
      break;
    case Tab::Controls:
      Show(controlsUnSelectedHighlight, false);
      Show(controlsElement, true);
      break;
    case Tab::More:
      Show(moreUnSelectedHighlight, false);
      Show(moreElement, true);
      break;
  }
}

void SettingsManager::CheckForSavedSettings() {
  PreferenceStore& prefs = scene().prefs();
  // The presence of the music switch stands for the whole group: without it the volume, joystick
  // mode and hand are all overwritten with defaults.
  if (Has(prefs, Keys::PREFS_SOUND_TOGGLE)) {
    ifMusicOff = Read(prefs, Keys::PREFS_SOUND_TOGGLE) == kMusicOff;
    bgMusicVolume = StoredVolume(prefs);
    ShowOnSlider(bgMusicVolume);
    // Unexpected numbers fall to one side: a stored 7 reads as free joystick here and as right
    // hand below, and the setters at the end then write 0 for both.
    ifFreeJoyStickControlMode = Read(prefs, Keys::PREFS_JOYSTICK_CONTROL_MODE) != kFixedMode;
    isLeftHand = Read(prefs, Keys::PREFS_JOYSTICK_CONTROL_HAND) == kLeftHand;
  } else {
    // First opening: music on at full volume, fixed joystick, right hand.
    Write(prefs, Keys::PREFS_SOUND_TOGGLE, kMusicOn);
    Write(prefs, Keys::PREFS_SOUND_VOLUME, kFullVolume);
    Write(prefs, Keys::PREFS_JOYSTICK_CONTROL_MODE, kFixedMode);
    Write(prefs, Keys::PREFS_JOYSTICK_CONTROL_HAND, kRightHand);
    prefs.Flush();
    bgMusicVolume = kFullVolume;
    ShowOnSlider(kFullVolume);
    ifMusicOff = false;
    ifFreeJoyStickControlMode = false;
    isLeftHand = false;
  }
  // The effects keep their own pair, whatever the music switch says.
  effectsVolume = AudioScript::StoredEffectsVolume(prefs);
  ifVibrationOff = !AudioScript::StoredVibration(prefs);
  // Volume and vibration are both loaded before the slider moves, because a change it reports runs
  // SetEffects, which stores the two together.
  if (Slider* slider = effectsVolumeSlider.get()) slider->SetNormalizedValue(effectsVolume);
  SetEffects();
  // The screen shows the stored state and writes it back.
  ToggleSoundOnOff();
  // With music on, ToggleSoundOnOff has already done this. Muted, this is the only call that
  // writes the checked volume back.
  SetSound();
  SetJoyStickControlMode();
  SetControlLayoutMode();
}

// With the volume at 0.6, switching off stores 0 for the switch and shows 0 on the slider while
// bgMusicVolume stays 0.6. Switching on again brings the slider and the music back to 0.6.
void SettingsManager::SoundTogglButtonClicked() {
  ifMusicOff = !ifMusicOff;
  // Switched on at volume 0 the music would stay silent: the default volume comes back instead.
  if (!ifMusicOff && bgMusicVolume <= 0.0f) bgMusicVolume = kFullVolume;
  ToggleSoundOnOff();
}

void SettingsManager::ToggleSoundOnOff() {
  PreferenceStore& prefs = scene().prefs();
  Write(prefs, Keys::PREFS_SOUND_TOGGLE, ifMusicOff ? kMusicOff : kMusicOn);
  // Saved now: with the slider already at 0 nothing else would flush the switch.
  prefs.Flush();
  if (Slider* slider = soundVolumeSlider.get()) slider->interactable = !ifMusicOff;
  if (ifMusicOff) {
    // The slider drops to 0 but the volume stays stored, so switching on again is heard.
    ShowOnSlider(0.0f);
  } else {
    ShowOnSlider(bgMusicVolume);
    SetSound();
  }
  // OnButtonSprite marks the selected button of the pair, not that music is on, so the off button
  // wears it while muted.
  Wear(musicOffButton, ifMusicOff ? OnButtonSprite : OffButtonSprite, true);
  Wear(musicOnButton, ifMusicOff ? OffButtonSprite : OnButtonSprite, true);
}

void SettingsManager::SetSound() {
  // Muted, the volume is stored but not applied, or the music would be heard again.
  if (!ifMusicOff) {
    if (AudioSource* music = bgMusic.get()) music->SetVolume(bgMusicVolume);
  }
  PreferenceStore& prefs = scene().prefs();
  Write(prefs, Keys::PREFS_SOUND_VOLUME, bgMusicVolume);
  prefs.Flush();
}

void SettingsManager::SliderValueChangeCheck() {
  // Muted, the slider only shows 0; the volume to come back to is kept.
  if (ifMusicOff) return;
  bgMusicVolume = SliderVolume();
  SetSound();
}

void SettingsManager::FixedJoyStickSelectedClicked() {
  ifFreeJoyStickControlMode = false;
  PreferenceStore& prefs = scene().prefs();
  Write(prefs, Keys::PREFS_JOYSTICK_CONTROL_MODE, kFixedMode);
  prefs.Flush();
  Wear(fixedJoystickButton, OnButtonSprite, false);
  Wear(freeJoystickButton, OffButtonSprite, false);
}

void SettingsManager::FreeJoyStickSelectedClicked() {
  ifFreeJoyStickControlMode = true;
  PreferenceStore& prefs = scene().prefs();
  Write(prefs, Keys::PREFS_JOYSTICK_CONTROL_MODE, kFreeMode);
  prefs.Flush();
  Wear(fixedJoystickButton, OffButtonSprite, false);
  Wear(freeJoystickButton, OnButtonSprite, false);
}

// Goes through the click handlers, so opening the screen stores the mode and dresses both buttons
// just as a click does.
void SettingsManager::SetJoyStickControlMode() {
  if (ifFreeJoyStickControlMode) {
    FreeJoyStickSelectedClicked();
  } else {
    FixedJoyStickSelectedClicked();
  }
}

void SettingsManager::LeftHandLayoutSelectedClicked() {
  isLeftHand = true;
  SetControlLayoutMode();
}

void SettingsManager::RightHandLayoutSelectedClicked() {
  isLeftHand = false;
  SetControlLayoutMode();
}

void SettingsManager::SetControlLayoutMode() {
  Log::Info("{}", isLeftHand ? "Left Hand" : "Right Hand");
  Show(leftHandSelected, isLeftHand);
  Show(rightHandSelected, !isLeftHand);
  PreferenceStore& prefs = scene().prefs();
  Write(prefs, Keys::PREFS_JOYSTICK_CONTROL_HAND, isLeftHand ? kLeftHand : kRightHand);
  prefs.Flush();
}

void SettingsManager::VibrationToggleButtonClicked() {
  ifVibrationOff = !ifVibrationOff;
  // Runs before the buzz so that the effects already have vibration switched on when asked for it.
  SetEffects();
  // A buzz says it is on, where the device has one.
  if (!ifVibrationOff) scene().effects().Vibrate(kVibrationProbeMilliseconds);
}

void SettingsManager::EffectsVolumeChangeCheck() {
  // Without a slider the last loaded volume stays and is stored again.
  if (const Slider* slider = effectsVolumeSlider.get()) effectsVolume = slider->normalizedValue();
  SetEffects();
}

void SettingsManager::SetEffects() {
  EffectBus& effects = scene().effects();
  effects.SetVolume(effectsVolume);
  effects.SetVibration(!ifVibrationOff);
  PreferenceStore& prefs = scene().prefs();
  // The volume is read back from the effects, so the store gets the value they report rather than
  // the one handed in.
  Write(prefs, Keys::PREFS_EFFECTS_VOLUME, effects.volume());
  Write(prefs, Keys::PREFS_VIBRATION, ifVibrationOff ? 0 : 1);
  prefs.Flush();
  Wear(vibrationOffButton, ifVibrationOff ? OnButtonSprite : OffButtonSprite, false);
  Wear(vibrationOnButton, ifVibrationOff ? OffButtonSprite : OnButtonSprite, false);
}

float SettingsManager::SliderVolume() const {
  const Slider* slider = soundVolumeSlider.get();
  // Without a slider the remembered volume stands in, so a caller never takes a missing slider for
  // silence.
  return slider ? slider->normalizedValue() : bgMusicVolume;
}

void SettingsManager::ShowOnSlider(float volume) {
  if (Slider* slider = soundVolumeSlider.get()) slider->SetNormalizedValue(volume);
}

}  // namespace zk
