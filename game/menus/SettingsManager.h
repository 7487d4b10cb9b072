#pragma once
// The settings screen: three tabs (sounds, controls, more), the music switch
// and volume slider, the joystick mode and the hand layout. Every choice goes
// to the preference store at once; the screen rebuilds its state from the
// store each time it opens.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace zk {

class AudioSource;
class Button;
class SceneObject;
class Slider;

class SettingsManager : public Component {
 public:
  // The screen the scene's buttons reach; set when it first opens.
  static inline Ref<SettingsManager> instance;

  Ref<SceneObject> soundsElement;
  Ref<SceneObject> controlsElement;
  Ref<SceneObject> moreElement;
  Ref<SceneObject> soundsUnSelectedHighlight;
  Ref<SceneObject> controlsUnSelectedHighlight;
  Ref<SceneObject> moreUnSelectedHighlight;
  Ref<AudioSource> bgMusic;
  Ref<Button> musicOnButton;
  Ref<Button> musicOffButton;
  SpriteRef OnButtonSprite;
  SpriteRef OffButtonSprite;
  Ref<Slider> soundVolumeSlider;
  // The effects' own volume and the vibration switch; the music switch leaves both alone.
  Ref<Slider> effectsVolumeSlider;
  Ref<Button> vibrationOnButton;
  Ref<Button> vibrationOffButton;
  Ref<Button> fixedJoystickButton;
  Ref<Button> freeJoystickButton;
  Ref<SceneObject> leftHandSelected;
  Ref<SceneObject> rightHandSelected;

  bool ifMusicOff = false;
  float bgMusicVolume = 0.0f;
  bool ifFreeJoyStickControlMode = false;
  bool isLeftHand = false;
  float effectsVolume = 1.0f;
  bool ifVibrationOff = false;

  // Buttons.
  void SoundSettingsButtonClicked();
  void ControlSettingsButtonClicked();
  void MoreSettingsButtonClicked();
  void SoundTogglButtonClicked();
  void FixedJoyStickSelectedClicked();
  void FreeJoyStickSelectedClicked();
  void LeftHandLayoutSelectedClicked();
  void RightHandLayoutSelectedClicked();
  void VibrationToggleButtonClicked();

  void CheckForSavedSettings();
  void ToggleSoundOnOff();
  void SetSound();
  void SliderValueChangeCheck();
  void SetJoyStickControlMode();
  void SetControlLayoutMode();
  void EffectsVolumeChangeCheck();
  void SetEffects();

  void Awake() override { instance = this; }
  void OnEnable() override;
  void Update() override;

 private:
  enum class Tab { Sounds, Controls, More };
  void OpenTab(Tab tab);
  // The slider's place between its ends: the volume, 0..1, whatever its range.
  float SliderVolume() const;
  void ShowOnSlider(float volume);

  bool listening_ = false;
  bool listeningToEffects_ = false;
};

}  // namespace zk
