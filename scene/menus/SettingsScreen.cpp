/*
 * Builds the settings panel and the main menu's gear tray in code, from nested scene objects that
 * get a rectangle, an image, a text or a button. BuildSettingsScreen works from the outside in:
 * canvas, backdrop, panel, then the SettingsManager, then the tabs and pages. The manager has to
 * exist before the pages, because their builders store the buttons, sliders and marks they make in
 * its fields. Presses travel by name: a button carries an operation string, which the operation
 * binder turns into a call. Siblings made later are drawn over earlier ones, so the order of
 * creation is part of the look.
 */
#include "scene/menus/SettingsScreen.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/flow/GameManager.h"
#include "game/menus/AudioScript.h"
#include "game/menus/SettingsManager.h"
#include "game/menus/SliderAnimation.h"
#include "scene/menus/MouseSteeringChoice.h"
#include "scene/menus/SettingsConfig.h"
#include "scene/art/SettingsArt.h"

namespace zk {
namespace {

// Above the menu and the result screen; the review dialog's panels go above it.
constexpr int kSettingsSortingOrder = 25;

// The alpha of 0.86 lets the menu or the arena show faintly through; the panel's own colours are
// opaque.
const Color kBackdrop{0.02f, 0.03f, 0.10f, 0.86f};
const Color kPanelColor{0.10f, 0.14f, 0.34f, 1.0f};
const Color kInset{0.06f, 0.09f, 0.24f, 1.0f};
const Color kTabOpen{0.26f, 0.56f, 1.0f, 1.0f};
const Color kTabClosed{0.17f, 0.21f, 0.44f, 1.0f};
const Color kSlate{0.30f, 0.36f, 0.58f, 1.0f};
const Color kClose{0.88f, 0.32f, 0.38f, 1.0f};
const Color kGreen{0.22f, 0.78f, 0.42f, 1.0f};
const Color kGold{1.0f, 0.84f, 0.30f, 1.0f};
const Color kHint{0.74f, 0.80f, 1.0f, 0.85f};

// Reference pixels of a 1280×720 screen.
constexpr vec2 kPanelSize{900.0f, 580.0f};
// Centred in the 900 wide panel, this leaves 40 at either side. From kContentTop it ends at 196 +
// 340 = 536, which leaves 44 below, so a taller page needs a taller panel as well.
constexpr vec2 kContentSize{820.0f, 340.0f};
constexpr float kContentTop = 196.0f;
// Three of these take 756 of the bar's 820, which leaves a gap of 32 between neighbours. A fourth
// tab would not fit at this width.
constexpr vec2 kTabSize{252.0f, 66.0f};
constexpr vec2 kChoiceSize{176.0f, 88.0f};  // the switch halves' own size
// Kept on both sides of a row. A caption runs from 40 to 360 and the pair of choices starts at 820
// - 40 - 366 = 414, so the two stay 54 apart.
constexpr float kRowInset = 40.0f;
constexpr float kChoiceGap = 14.0f;
constexpr int kRowFont = 34;
constexpr int kChoiceFont = 30;

// The offset is counted from the anchor, x to the right and y downwards, so a right or bottom
// anchor takes a negative offset to stay inside the parent. The close button, at anchor {1, 0}
// with offset {-22, 22}, sits 22 in from the panel's upper-right corner.
SceneObject* Pinned(Scene& scene, const char* name, SceneObject* parent, vec2 anchor, vec2 offset, vec2 size) {
  SceneObject* o = scene.CreateObject(name, parent);
  o->AddComponent<UIRect>()->Pin(anchor, offset, size);
  return o;
}

// With `active` false the object is created switched off, which is how the pages behind the
// unopened tabs start.
SceneObject* Stretched(Scene& scene, const char* name, SceneObject* parent, bool active = true) {
  SceneObject* o = scene.CreateObject(name, parent, active);
  o->AddComponent<UIRect>()->Stretch();
  return o;
}

UIImage* Paint(SceneObject* o, const Color& color, float radius) {
  auto* image = o->AddComponent<UIImage>();
  image->color = color;
  image->cornerRadius = radius;
  return image;
}

Text* Caption(SceneObject* o, std::string text, int size, const Color& color,
              Text::Alignment alignment = Text::Alignment::Center) {
  auto* label = o->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  label->shadow = true;
  return label;
}

// A label over the whole of its parent.
void Label(Scene& scene, SceneObject* parent, std::string text, int size) {
  Caption(Stretched(scene, "Label", parent), std::move(text), size, Color::white);
}

// The operation is a "Group.Name" string that the compiler does not check, so renaming one where
// it is bound means changing it here too. Null leaves onClick empty, for a button whose operation
// takes an argument that the caller adds itself.
Button* Clickable(SceneObject* o, const char* operation) {
  auto* button = o->AddComponent<Button>();
  if (operation) button->onClick.AddOperation(operation);
  return button;
}

// A row's caption on the left of the content box.
void RowCaption(Scene& scene, SceneObject* parent, const char* name, float top, std::string text) {
  Caption(Pinned(scene, name, parent, {0.0f, 0.0f}, {kRowInset, top}, {320.0f, kChoiceSize.y}), std::move(text),
          kRowFont, Color::white, Text::Alignment::Left);
}

// One of the two choices at the right end of a row: `slot` 0 is the outer one.
SceneObject* Choice(Scene& scene, const char* name, SceneObject* parent, int slot, float top, const char* operation,
                    std::string text) {
  // Slots count from the right edge inwards: slot 0 lands at -40 and slot 1 at -40 - (176 + 14) =
  // -230.
  const float x = -kRowInset - static_cast<float>(slot) * (kChoiceSize.x + kChoiceGap);
  SceneObject* o = Pinned(scene, name, parent, {1.0f, 0.0f}, {x, top}, kChoiceSize);
  // Both halves of a pair start with the off look; nothing here reads which one is chosen.
  o->AddComponent<UIImage>()->sprite = art::SettingsSprite("switch_off");
  Clickable(o, operation);
  Label(scene, o, std::move(text), kChoiceFont);
  return o;
}

// The one part of a tab that the manager is given: the cover that makes it look closed.
struct TabParts {
  Ref<SceneObject> unselected;
};

TabParts Tab(Scene& scene, const char* name, SceneObject* bar, float anchorX, const char* operation, std::string text) {
  SceneObject* o = Pinned(scene, name, bar, {anchorX, 0.5f}, {0.0f, 0.0f}, kTabSize);
  Paint(o, kTabOpen, 22.0f);
  Clickable(o, operation);
  // The not-open look covers the open one; the label stays on top of both.
  SceneObject* closed = Stretched(scene, "UnSelectedHighlight", o);
  // The cover lies over the whole button, so it must let presses through or the tab could not be
  // clicked while it looks closed.
  Paint(closed, kTabClosed, 22.0f)->raycastTarget = false;
  Label(scene, o, std::move(text), kChoiceFont);
  return {closed};
}

// A volume slider at the right end of a row, 0..1 between the config's ends.
Slider* VolumeRow(Scene& scene, SceneObject* sounds, const char* caption, const char* name, float top,
                  std::string text, const SettingsConfig& config) {
  // The caption box is 88 high and the track 48, so starting it (88 - 48) / 2 = 20 higher puts
  // both on the same middle line.
  RowCaption(scene, sounds, caption, top - 20.0f, std::move(text));
  // As wide as two choices and their gap, 2 × 176 + 14 = 366, so the track lines up with the
  // switches above and below it.
  const float width = 2.0f * kChoiceSize.x + kChoiceGap;
  SceneObject* track = Pinned(scene, name, sounds, {1.0f, 0.0f}, {-kRowInset, top}, {width, 48.0f});
  auto* slider = track->AddComponent<Slider>();
  slider->minValue = config.volumeMin;
  slider->maxValue = config.volumeMax;
  // Puts the handle at the top end without raising a change, so building the screen does not count
  // as the player moving the slider.
  slider->SetValueWithoutNotify(config.volumeMax);
  return slider;
}

void BuildSounds(Scene& scene, SceneObject* sounds, SettingsManager& m, const SettingsConfig& config) {
  // Four rows: the music switch, its volume, the effects' volume, the vibration switch.
  constexpr float kMusicTop = 6.0f, kVolumeTop = 114.0f, kEffectsTop = 184.0f, kVibrationTop = 246.0f;
  RowCaption(scene, sounds, "MusicCaption", kMusicTop, "Music");
  // ON and OFF carry the same toggle operation, so a press on either half makes the same call. The
  // vibration pair below works this way too, while the joystick and hand choices have an operation
  // for each button.
  m.musicOffButton = Choice(scene, "MusicOffButton", sounds, 0, kMusicTop, "SettingsManager.SoundTogglButtonClicked",
                            "OFF")->GetComponent<Button>();
  m.musicOnButton = Choice(scene, "MusicOnButton", sounds, 1, kMusicTop, "SettingsManager.SoundTogglButtonClicked",
                           "ON")->GetComponent<Button>();
  m.soundVolumeSlider = VolumeRow(scene, sounds, "VolumeCaption", "VolumeSlider", kVolumeTop, "Music volume", config);
  m.effectsVolumeSlider =
      VolumeRow(scene, sounds, "EffectsCaption", "EffectsVolumeSlider", kEffectsTop, "Effects volume", config);

  RowCaption(scene, sounds, "VibrationCaption", kVibrationTop, "Vibration");
  m.vibrationOffButton = Choice(scene, "VibrationOffButton", sounds, 0, kVibrationTop,
                                "SettingsManager.VibrationToggleButtonClicked", "OFF")->GetComponent<Button>();
  // The tightest fit of the page: this row ends at 246 + 88 = 334 of the content's 340, so any
  // extra height above has to be won back elsewhere.
  m.vibrationOnButton = Choice(scene, "VibrationOnButton", sounds, 1, kVibrationTop,
                               "SettingsManager.VibrationToggleButtonClicked", "ON")->GetComponent<Button>();
}

// The desktop's row: the mouse steers (the joystick rows stay as they are).
void BuildMouseRow(Scene& scene, SceneObject* controls, float top) {
  RowCaption(scene, controls, "MouseCaption", top, "Mouse steering");
  auto* choice = controls->AddComponent<MouseSteeringChoice>();
  choice->chosenSprite = art::SettingsSprite("switch_on");
  choice->otherSprite = art::SettingsSprite("switch_off");
  // Made with no operation, because Choose needs an argument: the buttons get it just below,
  // "false" for OFF and "true" for ON.
  choice->offButton = Choice(scene, "MouseOffButton", controls, 0, top, nullptr, "OFF")->GetComponent<Button>();
  choice->onButton = Choice(scene, "MouseOnButton", controls, 1, top, nullptr, "ON")->GetComponent<Button>();
  choice->offButton->onClick.AddOperation("MouseSteeringChoice.Choose", "false");
  choice->onButton->onClick.AddOperation("MouseSteeringChoice.Choose", "true");
  // Called once the sprites and both buttons are in place, so that the pair shows the stored
  // choice from the start. OnEnable calls it again each time the page is opened.
  choice->Show();
}

void BuildControls(Scene& scene, SceneObject* controls, SettingsManager& m) {
  // Three rows: the joystick, the hand, the mouse.
  constexpr float kJoystickTop = 14.0f, kHandTop = 114.0f, kMouseTop = 204.0f;
  RowCaption(scene, controls, "JoystickCaption", kJoystickTop, "Joystick");
  m.freeJoystickButton = Choice(scene, "FreeJoystickButton", controls, 0, kJoystickTop,
                                "SettingsManager.FreeJoyStickSelectedClicked", "FREE")->GetComponent<Button>();
  m.fixedJoystickButton = Choice(scene, "FixedJoystickButton", controls, 1, kJoystickTop,
                                 "SettingsManager.FixedJoyStickSelectedClicked", "FIXED")->GetComponent<Button>();

  RowCaption(scene, controls, "HandCaption", kHandTop, "Hand");
  // Each entry points at the manager's own field for its mark, so the loop can fill the right one.
  // The hands are not made with Choice because they show the chosen side with a check mark on a
  // plain button, not with the switch sprites.
  const struct {
    const char* name;
    const char* mark;
    int slot;
    const char* operation;
    const char* text;
    Ref<SceneObject>* selected;
  } hands[] = {
      {"RightHandButton", "RightHandSelected", 0, "SettingsManager.RightHandLayoutSelectedClicked", "RIGHT",
       &m.rightHandSelected},
      {"LeftHandButton", "LeftHandSelected", 1, "SettingsManager.LeftHandLayoutSelectedClicked", "LEFT",
       &m.leftHandSelected},
  };
  for (const auto& hand : hands) {
    // The same slot arithmetic as in Choice, so the hand buttons stand in line with the
    // joystick's; change both together.
    const float x = -kRowInset - static_cast<float>(hand.slot) * (kChoiceSize.x + kChoiceGap);
    SceneObject* o = Pinned(scene, hand.name, controls, {1.0f, 0.0f}, {x, kHandTop}, kChoiceSize);
    Paint(o, kSlate, 26.0f);
    Clickable(o, hand.operation);
    Label(scene, o, hand.text, kChoiceFont);
    // Sits on the button's upper-right corner, a little outside it.
    SceneObject* mark = Pinned(scene, hand.mark, o, {1.0f, 0.0f}, {12.0f, -12.0f}, {44.0f, 44.0f});
    auto* image = mark->AddComponent<UIImage>();
    image->sprite = art::SettingsSprite("check");
    // The mark overlaps the button's corner and would otherwise catch the presses meant for it.
    image->raycastTarget = false;
    *hand.selected = mark;
  }

  BuildMouseRow(scene, controls, kMouseTop);

  // The hint is pinned to the bottom and takes 296 to 330 of the 340; the mouse row ends at 204 +
  // 88 = 292, so there is no room for a fourth row above it.
  Caption(Pinned(scene, "ControlsHint", controls, {0.5f, 1.0f}, {0.0f, -10.0f}, {740.0f, 34.0f}),
          "Changes take effect in your next match.", 22, kHint);
}

void BuildMore(Scene& scene, SceneObject* more, const SettingsConfig& config) {
  Caption(Pinned(scene, "GameTitle", more, {0.5f, 0.0f}, {0.0f, 26.0f}, {600.0f, 70.0f}), "ZEMBRAK", 56, kGold);
  Caption(Pinned(scene, "Version", more, {0.5f, 0.0f}, {0.0f, 98.0f}, {600.0f, 40.0f}), "Version " + config.version,
          26, kHint);
  SceneObject* rate = Pinned(scene, "ReviewButton", more, {0.5f, 0.0f}, {0.0f, 156.0f}, {360.0f, 84.0f});
  Paint(rate, kGreen, 42.0f);
  Clickable(rate, "SettingsScreen.ShowReviewDialog");
  Label(scene, rate, "Rate Zembrak", kRowFont);
  Caption(Pinned(scene, "Credits", more, {0.5f, 1.0f}, {0.0f, -22.0f}, {760.0f, 40.0f}), config.credits, 22, kHint);
}

}  // namespace

// Call it once per scene: it adds its components and children without looking for earlier ones, so
// a second call would build a second screen over the first. Without a settingsCanvas it returns
// before the gear tray as well.
void BuildSettingsScreen(Scene& scene, GameManager& game, const SettingsConfig& config) {
  SceneObject* settings = game.settingsCanvas.get();
  if (!settings) {
    Log::Warning("No settingsCanvas: no settings screen");
    return;
  }
  settings->AddComponent<Canvas>()->sortingOrder = kSettingsSortingOrder;
  // Over the whole screen, so presses never reach the menu or the arena behind.
  Paint(Stretched(scene, "Backdrop", settings), kBackdrop, 0.0f);
  SceneObject* panel = Pinned(scene, "Panel", settings, {0.5f, 0.5f}, {0.0f, 0.0f}, kPanelSize);
  Paint(panel, kPanelColor, 32.0f);
  Caption(Pinned(scene, "Title", panel, {0.5f, 0.0f}, {0.0f, 22.0f}, {500.0f, 64.0f}), "SETTINGS", 46, Color::white);
  SceneObject* close = Pinned(scene, "SettingsCloseButton", panel, {1.0f, 0.0f}, {-22.0f, 22.0f}, {64.0f, 64.0f});
  // A radius of half the 64 pixel side makes the button round; the gear's 44 of 88 does the same.
  Paint(close, kClose, 32.0f);
  Clickable(close, "SettingsScreen.Close");
  Label(scene, close, "×", 44);

  auto* manager = settings->AddComponent<SettingsManager>();
  manager->OnButtonSprite = art::SettingsSprite("switch_on");
  manager->OffButtonSprite = art::SettingsSprite("switch_off");
  // Read once, here, so the AudioScript has to be awake before the screen is built. Without it the
  // manager gets no music from here, but the rest of the screen is still built.
  if (AudioScript* audio = AudioScript::instance.get()) {
    manager->bgMusic = audio->bgMusic;
  } else {
    Log::Warning("No AudioScript: the settings screen changes no music");
  }

  SceneObject* bar = Pinned(scene, "Tabs", panel, {0.5f, 0.0f}, {0.0f, 104.0f}, {kContentSize.x, kTabSize.y});
  manager->soundsUnSelectedHighlight =
      Tab(scene, "SoundsTab", bar, 0.0f, "SettingsManager.SoundSettingsButtonClicked", "SOUNDS").unselected;
  manager->controlsUnSelectedHighlight =
      Tab(scene, "ControlsTab", bar, 0.5f, "SettingsManager.ControlSettingsButtonClicked", "CONTROLS").unselected;
  manager->moreUnSelectedHighlight =
      Tab(scene, "MoreTab", bar, 1.0f, "SettingsManager.MoreSettingsButtonClicked", "MORE").unselected;

  SceneObject* content = Pinned(scene, "Content", panel, {0.5f, 0.0f}, {0.0f, kContentTop}, kContentSize);
  Paint(content, kInset, 24.0f);
  SceneObject* sounds = Stretched(scene, "SoundsElement", content);
  // The three pages fill the same box, so only the sounds page starts active; otherwise they would
  // be drawn over one another.
  SceneObject* controls = Stretched(scene, "ControlsElement", content, false);
  SceneObject* more = Stretched(scene, "MoreElement", content, false);
  manager->soundsElement = sounds;
  manager->controlsElement = controls;
  manager->moreElement = more;
  BuildSounds(scene, sounds, *manager, config);
  BuildControls(scene, controls, *manager);
  BuildMore(scene, more, config);

  if (SceneObject* menu = game.mainMenuCanvas.get()) {
    BuildGearTray(scene, *menu, config);
  } else {
    Log::Warning("No mainMenuCanvas: no gear tray");
  }
}

void BuildGearTray(Scene& scene, SceneObject& parent, const SettingsConfig& config) {
  // Created switched off and turned on in the last line, so that SliderAnimation does not become
  // active before it has its panel and both positions.
  SceneObject* group = scene.CreateObject("GearTray", &parent, false);
  // The tray first, so that it slides out from under the gear. One row, low
  // enough to stay clear of the menu's QUIT above it and of the play card beside it.
  SceneObject* tray = Pinned(scene, "GearTrayPanel", group, {0.0f, 1.0f}, {24.0f, config.gearLowerPosition},
                             {370.0f, 80.0f});
  Paint(tray, kPanelColor, 24.0f);
  const struct {
    const char* name;
    float left;
    const char* operation;
    const char* text;
  } entries[] = {
      {"TraySettingsButton", 12.0f, "SettingsScreen.Open", "Settings"},
      {"TrayRateButton", 188.0f, "SettingsScreen.ShowReviewDialog", "Rate us"},
  };
  // The tray is 370 wide: 12 + 170 = 182, a gap of 6, then 188 + 170 = 358, which leaves the same
  // 12 at the right. A third entry needs a wider tray.
  for (const auto& entry : entries) {
    SceneObject* o = Pinned(scene, entry.name, tray, {0.0f, 0.5f}, {entry.left, 0.0f}, {170.0f, 60.0f});
    Paint(o, kSlate, 31.0f);
    Clickable(o, entry.operation);
    Label(scene, o, entry.text, kChoiceFont);
  }
  // With the default positions the open tray's lower edge is 124 above the screen's bottom, 12
  // clear of the gear, which reaches up to 24 + 88 = 112. Shut, at 200 downwards, the 80 high tray
  // lies wholly below the screen.
  SceneObject* gear = Pinned(scene, "GearButton", group, {0.0f, 1.0f}, {24.0f, -24.0f}, {88.0f, 88.0f});
  Paint(gear, kSlate, 44.0f);
  Clickable(gear, "SliderAnimation.GearButtonClicked");
  SceneObject* icon = Stretched(scene, "Icon", gear);
  // Replaces the full stretch with one inset by 14, so the picture takes 60 of the gear's 88.
  icon->GetComponent<UIRect>()->Stretch(14.0f);
  auto* picture = icon->AddComponent<UIImage>();
  picture->sprite = art::SettingsSprite("gear");
  picture->raycastTarget = false;

  auto* slide = group->AddComponent<SliderAnimation>();
  slide->contentPanel = tray->GetComponent<UIRect>();
  // The shut position is also the offset the tray was pinned at above, so the tray starts where
  // the slide expects it when shut.
  slide->lowerPosition = config.gearLowerPosition;
  slide->upperPosition = config.gearUpperPosition;
  group->SetActive(true);
}

}  // namespace zk
