/*
 * Plays a user at the settings screen and checks three places after each step: the widgets, the
 * sound that results, and the preference file. The rig builds the screen closed; a test writes
 * preferences if it needs them, then opens it, which reads the store into the widgets and writes
 * corrected values back. Clicks are made by calling the handlers directly, and slider moves by
 * setting values. The file is read through a new store each time, so a change held only in memory
 * doesn't count as saved.
 */
#include "game/menus/SettingsManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/flow/PrefKeys.h"
#include "tests/TempDir.h"

namespace zk {
namespace {

using test::TempDir;

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

// Tests tell sprites apart by pointer, and the image size is what a fitted button should take on.
SpriteRef MakeSprite(const char* name, int w, int h) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->image = std::make_shared<const Image>(w, h);
  return s;
}

// The settings screen with every reference filled, closed, over a store kept in a file.
class SettingsRig : public ::testing::Test {
 protected:
  // The screen object is created inactive and stays so until Open, so its references are all
  // filled before it first runs.
  void SetUp() override {
    Log::SetStderr(false);
    store_ = std::make_unique<PreferenceStore>(dir_ / "prefs.json");
    scene_.SetPrefs(store_.get());

    music_ = scene_.CreateObject("bgMusic")->AddComponent<AudioSource>();
    screen_ = scene_.CreateObject("settingsCanvas", nullptr, false);
    m_ = screen_->AddComponent<SettingsManager>();
    m_->bgMusic = music_;
    m_->OnButtonSprite = on_;
    m_->OffButtonSprite = off_;
    m_->soundsElement = Child("sounds");
    m_->controlsElement = Child("controls");
    m_->moreElement = Child("more");
    m_->soundsUnSelectedHighlight = Child("soundsHighlight");
    m_->controlsUnSelectedHighlight = Child("controlsHighlight");
    m_->moreUnSelectedHighlight = Child("moreHighlight");
    m_->musicOnButton = ImageButton("musicOn");
    m_->musicOffButton = ImageButton("musicOff");
    m_->fixedJoystickButton = ImageButton("fixed");
    m_->freeJoystickButton = ImageButton("free");
    m_->leftHandSelected = Child("leftMark");
    m_->rightHandSelected = Child("rightMark");
    slider_ = Child("slider")->AddComponent<Slider>();
    m_->soundVolumeSlider = slider_;
  }
  void TearDown() override {
    Log::SetStderr(true);
  }

  SceneObject* Child(const char* name) { return scene_.CreateObject(name, screen_); }
  // The 10 by 10 start matches neither sprite, so a button that was fitted to its sprite can be
  // told from one left alone.
  Button* ImageButton(const char* name) {
    SceneObject* o = Child(name);
    o->AddComponent<UIRect>()->size = {10.0f, 10.0f};
    o->AddComponent<UIImage>();
    return o->AddComponent<Button>();
  }
  static const Sprite* Worn(const Ref<Button>& b) { return b->gameObject().GetComponent<UIImage>()->sprite.get(); }
  static vec2 Size(const Ref<Button>& b) { return b->gameObject().GetComponent<UIRect>()->size; }

  // The tick gives the opened screen one frame, which is when the music picks up the slider's
  // value.
  void Open() {
    screen_->SetActive(true);
    scene_.Tick(kFrame);
  }
  void Close() { screen_->SetActive(false); }
  // What a fresh launch would read back from the file.
  PreferenceStore Saved() const { return PreferenceStore(dir_ / "prefs.json"); }

  // Order matters here: dir_ refers into temp_, and the scene uses the store. Members are
  // destroyed in reverse, so the scene goes before the store, and the folder goes last.
  TempDir temp_{"zembrak-settings"};
  const fs::path& dir_ = temp_.path();
  std::unique_ptr<PreferenceStore> store_;
  Scene scene_{1};
  AudioSource* music_ = nullptr;
  SceneObject* screen_ = nullptr;
  SettingsManager* m_ = nullptr;
  Slider* slider_ = nullptr;
  SpriteRef on_ = MakeSprite("on", 120, 60);
  SpriteRef off_ = MakeSprite("off", 100, 50);
};

TEST_F(SettingsRig, FirstOpeningWritesAndSavesTheDefaultsAndShowsThem) {
  Open();
  // The file starts out empty, so the fallback of -1 in these reads would reveal a key that
  // opening did not write.
  const PreferenceStore saved = Saved();
  EXPECT_EQ(saved.GetInt(Keys::PREFS_SOUND_TOGGLE.name, -1), 1);
  EXPECT_EQ(saved.GetFloat(Keys::PREFS_SOUND_VOLUME.name, -1.0f), 1.0f);
  // Mode 1 is the fixed joystick and hand 0 the right one, as the widgets checked below show.
  EXPECT_EQ(saved.GetInt(Keys::PREFS_JOYSTICK_CONTROL_MODE.name, -1), 1);
  EXPECT_EQ(saved.GetInt(Keys::PREFS_JOYSTICK_CONTROL_HAND.name, -1), 0);

  EXPECT_EQ(music_->volume(), 1.0f);
  EXPECT_EQ(slider_->value(), 1.0f);
  EXPECT_TRUE(slider_->interactable);
  EXPECT_EQ(Worn(m_->musicOnButton), on_.get());
  EXPECT_EQ(Worn(m_->musicOffButton), off_.get());
  EXPECT_EQ(Size(m_->musicOnButton), vec2(120.0f, 60.0f)) << "fitted to its sprite";
  EXPECT_EQ(Size(m_->musicOffButton), vec2(100.0f, 50.0f));
  EXPECT_EQ(Worn(m_->fixedJoystickButton), on_.get());
  EXPECT_EQ(Worn(m_->freeJoystickButton), off_.get());
  EXPECT_EQ(Size(m_->fixedJoystickButton), vec2(10.0f, 10.0f)) << "only the music switch is resized";
  EXPECT_TRUE(m_->rightHandSelected->activeSelf());
  EXPECT_FALSE(m_->leftHandSelected->activeSelf());
}

TEST_F(SettingsRig, TheTabsShowOneContentAndTheOthersNotOpenLooks) {
  struct Case {
    const char* what;
    void (*click)(SettingsManager&);  // null: just opened
    // A highlight marks a tab that is not open, so its digit is the opposite of its content's:
    // "010101" shows the controls and lights the other two tabs.
    const char* shown;  // sounds, controls, more contents; then the three highlights
  };
  const Case cases[] = {
      {"opening", nullptr, "100011"},
      {"controls", [](SettingsManager& m) { m.ControlSettingsButtonClicked(); }, "010101"},
      {"more", [](SettingsManager& m) { m.MoreSettingsButtonClicked(); }, "001110"},
      {"sounds", [](SettingsManager& m) { m.SoundSettingsButtonClicked(); }, "100011"},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.click) c.click(*m_);
    std::string shown;
    // The order has to match the digits of the expected strings.
    for (const Ref<SceneObject>* o : {&m_->soundsElement, &m_->controlsElement, &m_->moreElement,
                                      &m_->soundsUnSelectedHighlight, &m_->controlsUnSelectedHighlight,
                                      &m_->moreUnSelectedHighlight}) {
      shown += (*o)->activeSelf() ? '1' : '0';
    }
    EXPECT_EQ(shown, c.shown);
  }
  // Reopening starts on the sounds tab again.
  Close();
  Open();
  EXPECT_TRUE(m_->soundsElement->activeSelf());
  EXPECT_FALSE(m_->moreElement->activeSelf());
}

TEST_F(SettingsRig, MusicOffThenOnBringsBackTheVolumeItHadBefore) {
  Open();
  // SetValue notifies the screen, which stores 0.6; that is the volume the switch has to bring
  // back.
  slider_->SetValue(0.6f);
  m_->SoundTogglButtonClicked();
  scene_.Tick(kFrame);
  EXPECT_EQ(Saved().GetInt(Keys::PREFS_SOUND_TOGGLE.name, -1), 0);
  EXPECT_FLOAT_EQ(Saved().GetFloat(Keys::PREFS_SOUND_VOLUME.name, -1.0f), 0.6f) << "kept for switching on";
  EXPECT_EQ(music_->volume(), 0.0f);
  // Muting drops the slider to 0, yet the stored volume stays 0.6. If that drop were stored like a
  // user's move, there would be nothing to come back to.
  EXPECT_EQ(slider_->value(), 0.0f);
  EXPECT_FALSE(slider_->interactable);
  EXPECT_EQ(Worn(m_->musicOffButton), on_.get());
  EXPECT_EQ(Worn(m_->musicOnButton), off_.get());

  // Reopened while muted, the screen still knows the volume to come back to.
  Close();
  Open();
  // Opening while muted sets the slider to 0 again, and this must not overwrite the stored 0.6
  // either.
  EXPECT_EQ(music_->volume(), 0.0f);
  EXPECT_FLOAT_EQ(Saved().GetFloat(Keys::PREFS_SOUND_VOLUME.name, -1.0f), 0.6f);

  m_->SoundTogglButtonClicked();
  // Checked before the next tick: the click itself sets the volume, without waiting for the frame
  // update.
  EXPECT_FLOAT_EQ(music_->volume(), 0.6f) << "heard at once";
  scene_.Tick(kFrame);
  EXPECT_EQ(Saved().GetInt(Keys::PREFS_SOUND_TOGGLE.name, -1), 1);
  EXPECT_FLOAT_EQ(Saved().GetFloat(Keys::PREFS_SOUND_VOLUME.name, -1.0f), 0.6f);
  EXPECT_FLOAT_EQ(music_->volume(), 0.6f);
  EXPECT_FLOAT_EQ(slider_->value(), 0.6f);
  EXPECT_TRUE(slider_->interactable);
}

TEST_F(SettingsRig, MusicSwitchedOnWithNoVolumeToComeBackToPlaysAtTheDefault) {
  // Muted with a stored volume of 0 (an older version stored the slider's drop).
  Write(*store_, Keys::PREFS_SOUND_TOGGLE, 0);
  // A remembered 0 counts as no volume at all; bringing it back would leave the music switched on
  // but silent.
  Write(*store_, Keys::PREFS_SOUND_VOLUME, 0.0f);
  Open();
  m_->SoundTogglButtonClicked();
  scene_.Tick(kFrame);
  EXPECT_EQ(music_->volume(), 1.0f);
  EXPECT_EQ(slider_->value(), 1.0f);
  EXPECT_EQ(Saved().GetFloat(Keys::PREFS_SOUND_VOLUME.name, -1.0f), 1.0f);
}

TEST_F(SettingsRig, WhileOpenTheMusicFollowsTheSliderEvenUnstored) {
  Open();
  // With no notification nothing is stored, so the music can only reach 0.25 by the screen reading
  // the slider each frame. The file keeps the 1.0 from the first opening.
  slider_->SetValueWithoutNotify(0.25f);
  scene_.Tick(kFrame);
  EXPECT_FLOAT_EQ(music_->volume(), 0.25f);
  EXPECT_FLOAT_EQ(Saved().GetFloat(Keys::PREFS_SOUND_VOLUME.name, -1.0f), 1.0f);
  // Closed, the screen leaves the music alone.
  Close();
  slider_->SetValueWithoutNotify(0.75f);
  scene_.Tick(kFrame);
  // Still the 0.25 from before closing, though the slider now stands at 0.75.
  EXPECT_FLOAT_EQ(music_->volume(), 0.25f);
}

TEST_F(SettingsRig, ASliderWithAnotherRangeStillGivesAVolumeInZeroToOne) {
  // Set before opening, so the stored volume is mapped onto this range: 0.5 becomes 50 of 100, and
  // on the way back 20 is stored as 0.2.
  slider_->minValue = 0.0f;
  slider_->maxValue = 100.0f;
  Write(*store_, Keys::PREFS_SOUND_TOGGLE, 1);
  Write(*store_, Keys::PREFS_SOUND_VOLUME, 0.5f);
  Open();
  EXPECT_FLOAT_EQ(slider_->value(), 50.0f);
  EXPECT_FLOAT_EQ(music_->volume(), 0.5f);
  slider_->SetValue(20.0f);
  EXPECT_FLOAT_EQ(Saved().GetFloat(Keys::PREFS_SOUND_VOLUME.name, -1.0f), 0.2f);
}

TEST_F(SettingsRig, OpeningReadsTheStoreAndTamperedVolumesAreBroughtIntoRange) {
  struct Case {
    const char* what;
    int toggle, mode, hand;
    float volume;
    // What is expected after opening. The three differ when muted: slider and music are at 0 while
    // the file keeps 0.7.
    float slider, music, storedVolume;
    // Mode 0 means free, and the odd 7 is taken as free too; only hand 1 means left, so 3 falls to
    // the right.
    bool free, left;
  };
  // One screen opened again and again: only the first opening comes before it listens to the slider.
  const Case cases[] = {
      {"music off, first opening: the stored volume survives", 0, 1, 0, 0.7f, 0.0f, 0.0f, 0.7f, false, false},
      {"stored choices", 1, 0, 1, 0.7f, 0.7f, 0.7f, 0.7f, true, true},
      {"volume above 1", 1, 1, 0, 5.0f, 1.0f, 1.0f, 1.0f, false, false},
      {"volume not a number", 1, 1, 0, std::nanf(""), 1.0f, 1.0f, 1.0f, false, false},
      {"odd mode and hand", 1, 7, 3, 0.5f, 0.5f, 0.5f, 0.5f, true, false},
      {"music off, a later opening: the stored volume survives", 0, 1, 0, 0.7f, 0.0f, 0.0f, 0.7f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The values are written while the screen is closed, so it is the opening that has to pick
    // them up. On the first pass it is closed already.
    Close();
    Write(*store_, Keys::PREFS_SOUND_TOGGLE, c.toggle);
    Write(*store_, Keys::PREFS_SOUND_VOLUME, c.volume);
    Write(*store_, Keys::PREFS_JOYSTICK_CONTROL_MODE, c.mode);
    Write(*store_, Keys::PREFS_JOYSTICK_CONTROL_HAND, c.hand);
    Open();
    EXPECT_FLOAT_EQ(slider_->value(), c.slider);
    EXPECT_FLOAT_EQ(music_->volume(), c.music);
    EXPECT_EQ(m_->ifFreeJoyStickControlMode, c.free);
    EXPECT_EQ(m_->isLeftHand, c.left);
    EXPECT_EQ(Worn(m_->freeJoystickButton), c.free ? on_.get() : off_.get());
    EXPECT_EQ(m_->leftHandSelected->activeSelf(), c.left);
    const PreferenceStore saved = Saved();
    EXPECT_FLOAT_EQ(saved.GetFloat(Keys::PREFS_SOUND_VOLUME.name, -1.0f), c.storedVolume);
    // Written back as the screen shows them.
    EXPECT_EQ(saved.GetInt(Keys::PREFS_JOYSTICK_CONTROL_MODE.name, -1), c.free ? 0 : 1);
    // Odd values are replaced in the file, not just ignored: mode 7 is saved as 0 and hand 3 as 0.
    EXPECT_EQ(saved.GetInt(Keys::PREFS_JOYSTICK_CONTROL_HAND.name, -1), c.left ? 1 : 0);
  }
}

}  // namespace
}  // namespace zk

namespace zk {
namespace {

// The sound tab's effects row and vibration switch, wired like the others.
class EffectsSettingsRig : public SettingsRig {
 protected:
  // The base goes first, since it makes the screen and the manager that these widgets are attached
  // to. The screen is still closed, so they are in place before the first opening.
  void SetUp() override {
    SettingsRig::SetUp();
    effects_ = Child("effectsSlider")->AddComponent<Slider>();
    m_->effectsVolumeSlider = effects_;
    m_->vibrationOnButton = ImageButton("vibrationOn");
    m_->vibrationOffButton = ImageButton("vibrationOff");
    scene_.effects().SetListening(true);
  }
  Slider* effects_ = nullptr;
};

TEST_F(EffectsSettingsRig, TheEffectsVolumeAndVibrationAreStoredAndHeardAndTheMusicSwitchLeavesThem) {
  Open();
  EXPECT_EQ(effects_->normalizedValue(), 1.0f) << "full on a fresh install";
  EXPECT_EQ(Worn(m_->vibrationOnButton), on_.get());

  effects_->SetNormalizedValue(0.4f);
  // Heard and saved straight from the slider's notification; no tick is needed in between.
  EXPECT_FLOAT_EQ(scene_.effects().volume(), 0.4f);
  EXPECT_FLOAT_EQ(Saved().GetFloat(Keys::PREFS_EFFECTS_VOLUME.name, -1.0f), 0.4f);

  // Vibration is on after a fresh start, so this first press switches it off.
  m_->VibrationToggleButtonClicked();
  EXPECT_FALSE(scene_.effects().vibration());
  EXPECT_EQ(Saved().GetInt(Keys::PREFS_VIBRATION.name, -1), 0);
  EXPECT_EQ(Worn(m_->vibrationOffButton), on_.get());
  m_->VibrationToggleButtonClicked();
  EXPECT_EQ(scene_.effects().vibrateMilliseconds(), 30) << "switched on, it buzzes once";
  // The third press leaves vibration off, the value that the reopening at the end has to read
  // back.
  m_->VibrationToggleButtonClicked();

  // The music switch is the music's alone.
  m_->SoundTogglButtonClicked();
  // Makes sure the music really is off; otherwise the unchanged effects volume below would prove
  // nothing.
  ASSERT_TRUE(m_->ifMusicOff);
  EXPECT_FLOAT_EQ(scene_.effects().volume(), 0.4f);
  EXPECT_FLOAT_EQ(effects_->normalizedValue(), 0.4f);

  // Read back when the screen opens again.
  Close();
  // Changed behind the closed screen's back, so the 0.4 seen after opening must have come from the
  // store.
  scene_.effects().SetVolume(1.0f);
  Open();
  EXPECT_FLOAT_EQ(effects_->normalizedValue(), 0.4f);
  EXPECT_FLOAT_EQ(scene_.effects().volume(), 0.4f);
  EXPECT_FALSE(scene_.effects().vibration());
}

TEST_F(EffectsSettingsRig, CorruptStoredEffectsValuesAreBroughtBackAndSavedSo) {
  // Volumes are clamped to 0 to 1, so 7 becomes 1 and -2 becomes 0. Any vibration value but 0
  // counts as on, -1 included, and is saved back as 1.
  const struct {
    float volume;
    int32_t vibration;
    float volumeSeen;
    bool vibrationSeen;
  } cases[] = {{7.0f, 5, 1.0f, true}, {-2.0f, -1, 0.0f, true}, {0.25f, 0, 0.25f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    Close();
    Write(*store_, Keys::PREFS_SOUND_TOGGLE, 1);
    Write(*store_, Keys::PREFS_EFFECTS_VOLUME, c.volume);
    Write(*store_, Keys::PREFS_VIBRATION, c.vibration);
    Open();
    EXPECT_FLOAT_EQ(scene_.effects().volume(), c.volumeSeen);
    EXPECT_EQ(scene_.effects().vibration(), c.vibrationSeen);
    EXPECT_FLOAT_EQ(Saved().GetFloat(Keys::PREFS_EFFECTS_VOLUME.name, -1.0f), c.volumeSeen);
    EXPECT_EQ(Saved().GetInt(Keys::PREFS_VIBRATION.name, -1), c.vibrationSeen ? 1 : 0);
  }
}

}  // namespace
}  // namespace zk
