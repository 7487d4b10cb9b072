// The customization screens as the shipped scene data builds them, reached
// from the menu with a player's clicks: what each stores, and what the
// look-and-feel preview shows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/LocalAdService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/controls/ArrowController.h"
#include "game/customization/ColorSelectionManager.h"
#include "game/customization/FaceSelection.h"
#include "game/customization/LooknFeelDisplay.h"
#include "game/customization/MaskGUIScript.h"
#include "game/customization/MaskManager.h"
#include "game/customization/MaskSelector.h"
#include "game/customization/PlayerSelection.h"
#include "game/customization/RingColorSelector.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/progression/DailyRewardsHandler.h"
#include "game/snakes/ColorTemplate.h"
#include "scene/SceneBuilder.h"
#include "scene/art/Art.h"
#include "scene/customization/CustomizationArt.h"
#include "tests/scene/ThroughLoading.h"

namespace zk {
namespace {

// One step of simulated time. The frame budgets below are counted in it: 1200 frames are 20
// seconds and 2000 are about 33.
constexpr double kFrame = 1.0 / 60.0;

// Compares the whole text of a line, not a part of it. The callers clear the recent lines first,
// so that a message from an earlier step cannot satisfy the check.
bool Logged(std::string_view text) {
  for (const LogLine& line : Log::Recent()) {
    if (line.text == text) return true;
  }
  return false;
}

// One run of the game on `store`; a second World on the same store is a restart.
struct World {
  // The store and the advert service are attached before the scenes start, so that start-up
  // already reads the test's preferences and plays its adverts through this service. Failure is
  // left in ok rather than asserted, since a fatal gtest assertion cannot be used in a
  // constructor; the fixture checks it afterwards.
  explicit World(PreferenceStore& store) : ads(Settings()) {
    config = ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()));
    scene.SetPrefs(&store);
    scene.platform().ads = &ads;
    // Advert time moves with the scene's frames, so a test that ticks the scene also plays the
    // video on. The listener holds this, which is why a World has to stay at one address for its
    // whole life.
    scene.AddFrameListener([this](double delta) { ads.Tick(delta); });
    RegisterScenes(scene, config);
    StartScenes(scene);
    ok = test::TickThroughLoading(scene);
    game = GameManager::instance.get();
    for (int frames = 0; ok && frames < 1200 && !game->mainMenuCanvas->activeSelf(); ++frames) scene.Tick(kFrame);
    ok = ok && game && game->mainMenuCanvas->activeSelf();
    CloseAdverts();
  }
  // The app-open advert of the start, and any other, closed by the player once it lets them.
  void CloseAdverts() {
    // Goes on while an advert is showing, another is queued or the advert's panel is still
    // visible, because the service and the scene need not be done on the same frame. An advert is
    // closed once it has finished, not as soon as it could be, so a rewarded one is watched to its
    // end here. The frame limit keeps a stuck advert from hanging the test.
    for (int frames = 0; frames < 2000 && (ads.current().kind != AdKind::None || ads.queued() > 0 || Shown("AdContent"));
         ++frames) {
      if (ads.finished()) ads.Close();
      scene.Tick(kFrame);
    }
  }
  static LocalAdSettings Settings() {
    LocalAdSettings s = LocalAdSettings::Headless();
    s.waitForClose = true;  // the test decides when a video is closed
    // The gap between these two times is what the video test lives on: from half a second the
    // player may close the video, but it counts as watched only at three seconds. Were they equal,
    // closing early could not be told from watching it through.
    s.rewardedWatchSeconds = 3.0;
    s.rewardedClosableAfterSeconds = 0.5;
    return s;
  }

  // Ticks whole frames until the summed time reaches the wanted length, so a part of a frame is
  // rounded up; half a second comes to about 30 frames. Adverts move on too, through the frame
  // listener.
  void Run(double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) scene.Tick(kFrame);
  }
  // A player's click on the named object; false (with the reason logged) when a player could not click it.
  bool Click(const std::string& name) {
    // Hidden objects are looked up as well, so that a button on a closed screen fails with the
    // reason the event system gives and not as a missing object.
    SceneObject* o = UIEventSystem::FindIncludingInactive(scene, name);
    std::string why = "no such object";
    const bool clicked = o && ui.Click(scene, *o, why);
    // This failure does not stop the test by itself; callers wrap the call in ASSERT_TRUE when the
    // later steps depend on the click.
    if (!clicked) ADD_FAILURE() << "click " << name << ": " << why;
    // A frame passes before returning, so the caller sees the screen after the scene has had a
    // chance to react to the click.
    scene.Tick(kFrame);
    return clicked;
  }
  // Asks for the whole chain of parents to be active, so an object that is switched on inside a
  // closed canvas is not shown. A name that is not in the scene also gives false.
  bool Shown(const char* name) {
    SceneObject* o = UIEventSystem::FindIncludingInactive(scene, name);
    return o && o->activeInHierarchy();
  }
  // A press (and release) at a screen point, as the window delivers it.
  void PressAt(vec2 p) {
    ui.Handle(scene, {PointerPhase::Press, p, 0});
    scene.Tick(kFrame);
    ui.Handle(scene, {PointerPhase::Release, p, 0});
  }
  // An object without an image, or no object at all, gives the clear colour, which differs from
  // the opaque colours the tests expect and so fails the comparison instead of crashing.
  Color Tint(const char* name) {
    SceneObject* o = UIEventSystem::FindIncludingInactive(scene, name);
    const UIImage* image = o ? o->GetComponent<UIImage>() : nullptr;
    return image ? image->color : Color::clear;
  }
  // Looked up through the static instance on each call, so after a restart it gives the preview of
  // the new scene and not the one that was destroyed.
  LooknFeelDisplay& preview() { return *LooknFeelDisplay::instance.get(); }
  ColorSelectionManager& colours() { return *ColorSelectionManager::instance.get(); }
  // Counts from 1 to 6, as the preview's fields do, and does no range check: 1 reads the first
  // entry of the table, 6 the last.
  Color Segment(int i) {
    const Ref<UIImage>* s[] = {&preview().firstColorRenderer,  &preview().secondColorRenderer,
                               &preview().thirdColorRenderer,  &preview().fourthColorRenderer,
                               &preview().fifthColorRenderer,  &preview().sixthColorRenderer};
    return s[i - 1]->get()->color;
  }
  PreferenceStore& prefs() { return scene.prefs(); }

  SceneConfig config;
  // Declared before the scene, which keeps a pointer to it: members are destroyed in reverse
  // order, so the scene goes first and cannot be left pointing at a dead service.
  LocalAdService ads;
  Scene scene{5};
  UIEventSystem ui;
  GameManager* game = nullptr;
  bool ok = false;
};

// Gives each test its own empty store and a game already at the menu with no advert over it. The
// store lives outside the World, so whatever a test writes there, by clicks or directly, is what
// the next World finds after Restart.
class CustomizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    // Both flags have to be in the store before the World is built, because its constructor runs
    // the start-up that reads them.
    Write(store, Keys::Tutorial, 1);
    Write(store, Keys::GDPR_Window, 1);  // no terms window over the menu
    world = std::make_unique<World>(store);
    // A fatal failure here keeps gtest from running the test body, so the tests may use the game
    // pointer without checking it.
    ASSERT_TRUE(world->ok);
  }
  void TearDown() override {
    // The game is taken down while the log is still kept off stderr, so that messages from its
    // destruction stay out of the test output too.
    world.reset();
    Log::SetStderr(true);
  }
  // The old World is destroyed before the next is built, so two games never share the store or the
  // static instance pointers. A reference to the old World, such as the w most tests take, dangles
  // after this call; take a new one or go through world.
  void Restart() {
    world.reset();
    world = std::make_unique<World>(store);
    ASSERT_TRUE(world->ok);
  }

  // Declared before the world so that it outlives it, since the scene works on this very object
  // and not on a copy.
  PreferenceStore store;
  std::unique_ptr<World> world;
};

// These are compared for exact equality, so the literals have to stay the same as the scene data's
// values for the buttons named beside them.
const Color kRed{0.95f, 0.25f, 0.25f, 1.0f};    // QuickColour0
const Color kYellow{1.0f, 0.9f, 0.2f, 1.0f};    // QuickColour2
const Color kSky{0.2f, 0.8f, 1.0f, 1.0f};       // QuickColour4

TEST_F(CustomizationTest, AFreshInstallWritesTheFirstLookAndTheRingFlags) {
  World& w = *world;
  const Color ring1 = w.config.appearance.customization.defaultSkinColor;
  const std::string text = ColorToText(ring1);
  EXPECT_EQ(w.prefs().GetString("First_ColorValue"), text);
  // A whole snake is stored as its ring colours' texts joined together; on a fresh install the
  // same default colour stands there three times.
  EXPECT_EQ(w.prefs().GetString("PREFS_INITIAL_SNAKE_COLOUR"), text + text + text);
  EXPECT_EQ(w.prefs().GetString("PREFS_CURRENT_SNAKE_COLOUR"), text + text + text);
  // The fallback given to a read differs from the value expected, here and in the reads below that
  // pass 9 or -1. With 0 as the fallback, a key that was never written would pass as a stored 0.
  EXPECT_EQ(w.prefs().GetFloat("PlayerTransparency", -1.0f), 0.0f);
  EXPECT_EQ(w.prefs().GetInt("PlayerMask", 9), -1);
  EXPECT_TRUE(w.preview().eyes->activeSelf());
  EXPECT_EQ(w.preview().maskRenderer->color, ring1) << "the plain head takes ring 1";
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(w.Segment(i), ring1) << i;

  // The ring flags are not part of what start-up writes. They appear, as 0, when the colour screen
  // is first opened, so the check for the missing key has to come before the click.
  EXPECT_FALSE(w.prefs().HasKey("SecondColorAvailability"));
  ASSERT_TRUE(w.Click("ColoursButton"));
  EXPECT_EQ(w.prefs().GetInt("SecondColorAvailability", 9), 0);
  EXPECT_EQ(w.prefs().GetInt("ThirdColorAvailability", 9), 0);
  // Ring 1 comes selected, so the first press on the palette picks.
  EXPECT_EQ(w.colours().messageToUser->text, "Tap/Drag to select color");
  EXPECT_TRUE(w.colours().ring1->activeSelf()) << "the marker of ring 1";
  EXPECT_TRUE(w.colours().firstRing->highLighter->activeSelf());
}

// Ring 3 depends on ring 2, so switching ring 2 off has to take ring 3 with it. What goes is the
// use of the colours, not the stored colours themselves.
TEST_F(CustomizationTest, RingTwoOffWhileThreeIsOnSwitchesBothOffAndKeepsTheirColours) {
  World& w = *world;
  ASSERT_TRUE(w.Click("ColoursButton"));
  ASSERT_TRUE(w.Click("RingSwatch1"));
  ASSERT_TRUE(w.Click("QuickColour0"));
  ASSERT_TRUE(w.Click("SecondRingToggle"));
  ASSERT_TRUE(w.Click("RingSwatch2"));
  ASSERT_TRUE(w.Click("QuickColour4"));
  ASSERT_TRUE(w.Click("ThirdRingToggle"));
  ASSERT_TRUE(w.Click("RingSwatch3"));
  ASSERT_TRUE(w.Click("QuickColour2"));
  EXPECT_EQ(w.preview().color3, kYellow);
  // The six segments go through the rings twice: segment i shows ring (i - 1) % 3 + 1, so segment
  // 5 takes ring 2, which is the sky colour.
  const Color shown[] = {kRed, kSky, kYellow, kRed, kSky, kYellow};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(w.Segment(i), shown[i - 1]) << i;
  EXPECT_EQ(ColorFromText(w.prefs().GetString("Third_ColorValue")), kYellow) << "the text reads back to the same floats";

  // Ring 3 is both on and selected at this point, the hardest case: its flag has to fall, its
  // selection has to be dropped so that the next pick cannot colour a ring that is off, and the
  // preview has to go back to ring 1 throughout.
  ASSERT_TRUE(w.Click("SecondRingToggle"));
  EXPECT_EQ(w.prefs().GetInt("SecondColorAvailability", 9), 0);
  EXPECT_EQ(w.prefs().GetInt("ThirdColorAvailability", 9), 0);
  EXPECT_EQ(w.colours().selectedColorRing.get(), nullptr) << "ring 3 was being edited";
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(w.Segment(i), kRed) << i;
  // The stored sky colour is what makes the check after reopening worth having: ring 2 has an old
  // colour to fall back on, and still has to come up in ring 1's tint.
  EXPECT_EQ(ColorFromText(w.prefs().GetString("Second_ColorValue")), kSky) << "kept in the store";
  EXPECT_TRUE(w.prefs().HasKey("Third_ColorValue"));

  // Reopened with ring 2 off, swatch 2 shows ring 1; switching it on uses that tint.
  ASSERT_TRUE(w.Click("ColoursBackButton"));
  ASSERT_TRUE(w.Click("ColoursButton"));
  EXPECT_EQ(w.Tint("RingSwatch2"), kRed);
  ASSERT_TRUE(w.Click("SecondRingToggle"));
  EXPECT_EQ(w.preview().color2, kRed) << "not the stored second colour";
  // A tap on ring 3's toggle while ring 2 is off changes nothing.
  ASSERT_TRUE(w.Click("SecondRingToggle"));
  // The click before this one switched ring 2 off again, so here the toggle is tapped without the
  // ring it depends on.
  ASSERT_TRUE(w.Click("ThirdRingToggle"));
  EXPECT_EQ(w.prefs().GetInt("ThirdColorAvailability", 9), 0);
}

TEST_F(CustomizationTest, TheSliderIsRestoredOnOpeningAndStoredOnLeaving) {
  World& w = *world;
  ASSERT_TRUE(w.Click("ColoursButton"));
  ASSERT_TRUE(w.Click("MoreTransparent"));
  // The value is read back instead of being written as a number, so the test does not depend on
  // how far one click moves the slider.
  const float value = w.colours().transparencySlider->value();
  EXPECT_GT(value, 0.0f);
  EXPECT_EQ(w.prefs().GetFloat("PlayerTransparency"), 0.0f) << "stored only when the screen closes";
  // The slider holds transparency and the preview opacity, so the two add up to one: a slider at
  // 0.25 gives an alpha of 0.75.
  EXPECT_FLOAT_EQ(w.Segment(1).a, 1.0f - value) << "the preview shows it at once";
  ASSERT_TRUE(w.Click("ColoursBackButton"));
  EXPECT_EQ(w.prefs().GetFloat("PlayerTransparency"), value);

  // Written behind the closed screen's back, so the slider can have this value only by reading the
  // store on opening. 0.375 is exact in binary, which allows the comparison without a tolerance,
  // and its 37.5 percent is shown as 38.
  w.prefs().SetFloat("PlayerTransparency", 0.375f);
  ASSERT_TRUE(w.Click("ColoursButton"));
  EXPECT_EQ(w.colours().transparencySlider->value(), 0.375f);
  EXPECT_EQ(w.colours().transparencyValueHolder->text, "38%");
  // With the key deleted while the screen is open, finding it again afterwards proves that leaving
  // writes the value even though the slider was not touched.
  w.prefs().DeleteKey("PlayerTransparency");
  ASSERT_TRUE(w.Click("ColoursBackButton"));
  EXPECT_EQ(w.prefs().GetFloat("PlayerTransparency", -1.0f), 0.375f) << "written back though unchanged";
}

TEST(ColourScreen, ThePercentageIsWholeAndHalvesGoToEven) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.625f, "62%"}, {0.875f, "88%"}, {0.8f, "80%"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(ColorSelectionManager::PercentText(value), text) << value;
}

TEST(Palette, KnownPointsOfTheGeneratedPalette) {
  const Image& image = *art::Palette()->image;
  // The share of the picture's width that the hues take, without the grey strip at the right.
  // Positions among the hues are scaled by it: were the strip a tenth of the width, a third of the
  // way across the field would be u = 0.3, not 0.333.
  const float field = static_cast<float>(art::kPaletteWidth - art::kPaletteStripWidth) / art::kPaletteWidth;
  struct Case {
    const char* what;
    float u, v;
    Color want;
  };
  const Case cases[] = {
      {"top-left: pure red", 0.0f, 0.0f, {1, 0, 0, 1}},
      {"a third across the field, at the top: green", field / 3.0f, 0.0f, {0, 1, 0, 1}},
      {"the strip's top: white", 1.0f, 0.0f, {1, 1, 1, 1}},
      {"the strip's bottom: black", 1.0f, 1.0f, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    // Sampled on the very edges of the picture, 0 and 1, where a sample must still come back and
    // not count as outside. The tolerance below leaves room for blending between neighbouring
    // pixels.
    const std::optional<Color> got = SampleBilinear(image, c.u, c.v, WrapMode::Border);
    ASSERT_TRUE(got) << c.what;
    EXPECT_NEAR(got->r, c.want.r, 0.03f) << c.what;
    EXPECT_NEAR(got->g, c.want.g, 0.03f) << c.what;
    EXPECT_NEAR(got->b, c.want.b, 0.03f) << c.what;
  }
}

// Goes through press, drag and release one by one, as Click cannot hold the pointer down. What
// decides is where the press began: a drag picks only if its press was on the palette, and only
// until the release.
TEST_F(CustomizationTest, ThePaletteFollowsADragBegunOnItAndMarksThePickedSpot) {
  World& w = *world;
  ASSERT_TRUE(w.Click("ColoursButton"));
  ASSERT_TRUE(w.Click("RingSwatch1"));
  const ScreenRect palette = ScreenRectOf(*UIEventSystem::FindIncludingInactive(w.scene, "ColorPallette"));
  auto drag = [&](vec2 p) {
    w.ui.Handle(w.scene, {PointerPhase::Drag, p, 0});
    w.scene.Tick(kFrame);
  };
  auto release = [&](vec2 p) {
    w.ui.Handle(w.scene, {PointerPhase::Release, p, 0});
    w.scene.Tick(kFrame);
  };
  // Gives the middle of the mark on the screen, or nothing while it is hidden, so one call tests
  // both whether a spot is marked and where.
  auto mark = [&]() -> std::optional<vec2> {
    if (!w.Shown("PaletteMark")) return std::nullopt;
    return ScreenRectOf(*UIEventSystem::FindIncludingInactive(w.scene, "PaletteMark")).center();
  };
  const Color before = w.Tint("RingSwatch1");
  // Begun left of it, on the dimmed backdrop: neither the press nor its drag onto the palette picks.
  const vec2 off{palette.x - 20.0f, palette.y + 10.0f};
  w.ui.Handle(w.scene, {PointerPhase::Press, off, 0});
  w.scene.Tick(kFrame);
  drag({palette.x + 40.0f, palette.y + 10.0f});
  release({palette.x + 40.0f, palette.y + 10.0f});
  EXPECT_EQ(w.Tint("RingSwatch1"), before) << "off the palette nothing is picked";
  EXPECT_FALSE(mark());

  // The top-left corner is red; dragging right goes on picking, towards yellow, and the mark goes along.
  const vec2 corner{palette.x + 1.0f, palette.y + 1.0f};
  w.ui.Handle(w.scene, {PointerPhase::Press, corner, 0});
  w.scene.Tick(kFrame);
  // The press alone already picks, before any movement. One pixel in from the corner is near
  // enough to pure red for the tolerance.
  const Color red = w.Tint("RingSwatch1");
  EXPECT_NEAR(red.r, 1.0f, 0.03f);
  EXPECT_NEAR(red.g, 0.0f, 0.03f);
  ASSERT_TRUE(mark());
  EXPECT_NEAR(mark()->x, corner.x, 1.5f);
  EXPECT_NEAR(mark()->y, corner.y, 1.5f);
  float green = red.g;
  // Along the top, green climbs from red towards yellow, so the drag's progress can be read from
  // the green part alone. The way is cut into four steps of 3% of the palette's width, and a rise
  // is asked for at each, which shows that the drags in between pick too and not just the last.
  const vec2 end = corner + vec2(palette.width * 0.12f, 0.0f);
  for (int i = 1; i <= 4; ++i) {
    drag(corner + (end - corner) * (static_cast<float>(i) / 4.0f));
    const Color now = w.Tint("RingSwatch1");
    EXPECT_GT(now.g, green + 0.05f) << "step " << i;
    green = now.g;
  }
  const Color dragged = w.Tint("RingSwatch1");
  // Unlike the transparency, which waits for the screen to close, a colour is in the store while
  // the pointer is still down.
  EXPECT_EQ(ColorFromText(w.prefs().GetString("First_ColorValue")), dragged) << "stored as it is picked";
  ASSERT_TRUE(mark());
  EXPECT_NEAR(mark()->x, end.x, 1.5f);
  // Dragged off the picture the last pick stays; after the release a move picks nothing.
  drag({end.x, palette.y - 30.0f});
  release({end.x, palette.y - 30.0f});
  drag(corner);
  EXPECT_EQ(w.Tint("RingSwatch1"), dragged);
  EXPECT_TRUE(mark());

  // A ready-made colour is not on the palette: the mark goes.
  ASSERT_TRUE(w.Click("QuickColour4"));
  EXPECT_FALSE(mark());
}

TEST_F(CustomizationTest, TheTransparencySliderFollowsADrag) {
  World& w = *world;
  ASSERT_TRUE(w.Click("ColoursButton"));
  Slider& slider = *w.colours().transparencySlider;
  const ScreenRect track = ScreenRectOf(slider.gameObject());
  const float y = track.y + track.height * 0.5f;
  // The press lands two pixels inside the track's left end, so that it surely hits the slider, yet
  // is close enough to the end to read as 0 within the tolerance.
  w.ui.Handle(w.scene, {PointerPhase::Press, {track.x + 2.0f, y}, 0});
  w.scene.Tick(kFrame);
  EXPECT_NEAR(slider.normalizedValue(), 0.0f, 0.01f);
  struct Step {
    float x;  // share of the track; past its ends the value stops at the end
    float want;
  };
  // The pointer is held 40 pixels below the middle of the track to show that only its sideways
  // movement counts once the drag has begun. The steps past an end are followed by one back inside
  // or come last: 1.6 stops at 1, and 0.5 after it must read 0.5 at once.
  for (const Step s : {Step{0.25f, 0.25f}, Step{0.75f, 0.75f}, Step{1.6f, 1.0f}, Step{0.5f, 0.5f}, Step{-1.0f, 0.0f}}) {
    w.ui.Handle(w.scene, {PointerPhase::Drag, {track.x + track.width * s.x, y + 40.0f}, 0});
    w.scene.Tick(kFrame);
    EXPECT_NEAR(slider.normalizedValue(), s.want, 0.01f) << s.x;
  }
  w.ui.Handle(w.scene, {PointerPhase::Drag, {track.x + track.width * 0.5f, y}, 0});
  w.scene.Tick(kFrame);
  EXPECT_EQ(w.colours().transparencyValueHolder->text, ColorSelectionManager::PercentText(slider.value()));
  EXPECT_FLOAT_EQ(w.Segment(1).a, 1.0f - slider.value()) << "the preview follows";
}

TEST_F(CustomizationTest, TheMaskScreensPagesStripAndNoMask) {
  World& w = *world;
  // Without this a tap on icon 5 would open the shop instead of wearing the mask, as the lock test
  // further down shows.
  Write(w.prefs(), Keys::PlayerLockStatus(5), 1);  // bought: worn from here
  ASSERT_TRUE(w.Click("MasksButton"));
  MaskGUIScript& masks = *MaskGUIScript::instance.get();
  EXPECT_EQ(masks.pageCount(), 2) << "eight icons";
  EXPECT_EQ(masks.allMaskSelector.size(), 8u);
  // The ending index is inclusive, so 8 makes nine icons. Pages hold four: eight icons fill two,
  // and the ninth needs a third.
  masks.maskEndingIndex = 8;
  masks.AssignMasksToCategory();
  EXPECT_EQ(masks.pageCount(), 3) << "a ninth icon opens a third page";
  // Choosing the tab sets the range again, which undoes the index changed by hand above.
  ASSERT_TRUE(w.Click("ANIMALSTab"));
  EXPECT_EQ(masks.pageCount(), 2);

  // The grid's second page, then an icon on it.
  ASSERT_TRUE(w.Click("MaskPageNext"));
  // Gives the scroll time to come to rest, since icon 5 sits on the second page and has to be in
  // view to be clicked.
  w.Run(0.5);
  EXPECT_EQ(masks.scrollRect->currentPage(), 1);
  ASSERT_TRUE(w.Click("MaskIcon5"));
  EXPECT_EQ(w.prefs().GetInt("PlayerMask"), 5);
  EXPECT_EQ(w.game->playerMaskNo, 5);
  EXPECT_FALSE(w.preview().eyes->activeSelf());
  EXPECT_EQ(w.preview().maskRenderer->sprite, MaskManager::instance->masks[5]);
  ASSERT_TRUE(w.Click("NoMaskButton"));
  EXPECT_EQ(w.prefs().GetInt("PlayerMask"), -1);
  EXPECT_TRUE(w.preview().eyes->activeSelf());
  EXPECT_EQ(w.preview().maskRenderer->color, w.preview().color1);

  // The strip pages by four; with a catalogue of eight a second step right does nothing.
  MaskManager& catalogue = *MaskManager::instance.get();
  // Cut to exactly two steps of four. From 0 the strip moves to 4; another step would start at 8,
  // one past the last mask, so it stays at 4.
  catalogue.masks.resize(8);
  masks.currIndex = 0;
  ASSERT_TRUE(w.Click("StripRight"));
  EXPECT_EQ(masks.currIndex, 4);
  ASSERT_TRUE(w.Click("StripRight"));
  EXPECT_EQ(masks.currIndex, 4);
  ASSERT_TRUE(w.Click("StripLeft"));
  EXPECT_EQ(masks.currIndex, 0);
  ASSERT_TRUE(w.Click("MasksBackButton"));
  EXPECT_TRUE(w.game->mainMenuCanvas->activeSelf());
}

// Tests the price from both sides, one coin short and exact, then the two ends of a rewarded
// video. The price and the list of video characters come from the scene data, so changing them
// there does not break the test.
TEST_F(CustomizationTest, ACharacterCostsItsPriceToTheLastCoinAndAVideoOneAWatchedVideo) {
  World& w = *world;
  const int price = w.config.appearance.customization.characterPrices[1];
  ASSERT_GT(price, 0);
  Write(w.prefs(), Keys::PlayerCoins, price - 1);
  ASSERT_TRUE(w.Click("SkinsButton"));
  EXPECT_TRUE(w.Shown("SelectedCharacterMark")) << "character 0 is owned and worn";
  EXPECT_FALSE(PlayerSelection::instance->LeftButton->interactable);
  ASSERT_TRUE(w.Click("CharacterRight"));
  EXPECT_FALSE(w.Shown("SelectedCharacterMark"));
  EXPECT_EQ(PlayerSelection::instance->priceText->text, std::to_string(price));

  Log::ClearRecent();
  ASSERT_TRUE(w.Click("BuyCharacterButton"));
  EXPECT_TRUE(Logged("Not enough coins to buy this character."));
  EXPECT_EQ(Read(w.prefs(), Keys::PlayerCoins), price - 1) << "one coin short: nothing changes";
  EXPECT_FALSE(w.prefs().HasKey("CharacterUnlocked_1"));
  EXPECT_EQ(PlayerSelection::instance->shopMessage->text, "Not enough coins");
  EXPECT_TRUE(w.Shown("BuyCharacterButton"));

  Write(w.prefs(), Keys::PlayerCoins, price);
  // The exact price has to be enough, so the comparison behind the purchase must allow equality
  // and leave 0 coins.
  ASSERT_TRUE(w.Click("BuyCharacterButton"));
  EXPECT_EQ(Read(w.prefs(), Keys::PlayerCoins), 0);
  EXPECT_EQ(w.prefs().GetInt(std::string(PlayerSelection::UNLOCK_PREFIX) + "1"), 1);
  EXPECT_EQ(w.game->CoinText->text, "0");
  // Choosing is a step of its own after buying, and it writes two keys that have to agree,
  // CurrentSnake and SelectedCharacter.
  ASSERT_TRUE(w.Click("SelectCharacterButton"));
  EXPECT_EQ(w.prefs().GetInt("CurrentSnake"), 1);
  EXPECT_EQ(w.prefs().GetInt("SelectedCharacter"), 1);
  EXPECT_TRUE(w.Shown("SelectedCharacterMark"));

  // A video character: closed early it stays locked; watched to the end it unlocks.
  const std::vector<bool>& video = w.config.appearance.customization.rewardedCharacters;
  // Finds the first character sold for a video. Should the scene data hold none, the assertion
  // after the loop stops the test before the index is used.
  int v = 0;
  while (v < static_cast<int>(video.size()) && !video[static_cast<size_t>(v)]) ++v;
  ASSERT_LT(v, static_cast<int>(video.size()));
  while (PlayerSelection::instance->Index < v) ASSERT_TRUE(w.Click("CharacterRight"));
  const std::string key = "CharacterUnlocked_" + std::to_string(v);
  ASSERT_TRUE(w.Click("VideoCharacterButton"));
  while (!w.ads.closable()) w.scene.Tick(kFrame);
  // Closed on the first frame that allows it, about half a second in, well before the three
  // seconds that count as watched.
  w.ads.Close();
  // A second is left for a late reward to arrive, so that the missing key below means no reward
  // and not one still on its way.
  w.Run(1.0);
  EXPECT_FALSE(w.prefs().HasKey(key)) << "closed early: nothing";
  ASSERT_TRUE(w.Click("VideoCharacterButton"));
  while (!w.ads.finished()) w.scene.Tick(kFrame);
  // The reward is looked for after the video has been closed and a frame has passed, not at the
  // moment it finishes.
  w.ads.Close();
  w.scene.Tick(kFrame);
  EXPECT_EQ(w.prefs().GetInt(key), 1);
  EXPECT_TRUE(w.Shown("SelectCharacterButton"));

  ASSERT_TRUE(w.Click("CharactersBackButton"));
  EXPECT_TRUE(w.game->mainMenuCanvas->activeSelf());
  // The board of the preview is moved on the character screen, and leaving has to put it back
  // where the menu expects it.
  EXPECT_EQ(w.game->snakeLooknFellBoard->transform().localPosition(), w.game->snakeLooknFeel_DefaultPos);

  // The choice survives a restart.
  Restart();
  EXPECT_EQ(PlayerSelection::instance->Index, 1);
  EXPECT_EQ(PlayerSelection::instance->CurrentSnakeTemplate.get(), PlayerSelection::instance->SnakeTemplates[1].get());
}

TEST_F(CustomizationTest, BuyingAFacePutsItOnAndMovesTheMark) {
  World& w = *world;
  const int price = w.config.appearance.customization.facePrices[3];
  Write(w.prefs(), Keys::PlayerCoins, price - 1);
  ASSERT_TRUE(w.Click("ShopButton"));
  // Opening the shop brings up a loading screen, which has to be gone before anything under it can
  // be clicked.
  w.CloseAdverts();  // the short loading screen
  Log::ClearRecent();
  ASSERT_TRUE(w.Click("BuyFace3"));
  EXPECT_TRUE(Logged("Not Enough Coins"));
  EXPECT_EQ(Read(w.prefs(), Keys::PlayerCoins), price - 1);
  EXPECT_FALSE(w.prefs().HasKey("PlayerLockStatus3"));
  EXPECT_EQ(FaceSelection::instance->shopMessage->text, "Not enough coins");

  Write(w.prefs(), Keys::PlayerCoins, price);
  // One click both buys and wears: it takes the coins, sets the lock flag, stores the mask and
  // updates the preview. A character, in contrast, is worn with a second click.
  ASSERT_TRUE(w.Click("BuyFace3"));
  EXPECT_EQ(Read(w.prefs(), Keys::PlayerCoins), 0);
  EXPECT_EQ(w.prefs().GetInt("PlayerLockStatus3"), 1);
  EXPECT_EQ(w.prefs().GetInt("PlayerMask"), 3);
  EXPECT_EQ(w.game->playerMaskNo, 3);
  EXPECT_TRUE(w.Shown("SelectedFace3"));
  EXPECT_FALSE(w.Shown("BuyFace3"));
  EXPECT_TRUE(w.Shown("SelectFace3"));
  EXPECT_EQ(w.preview().maskRenderer->sprite, MaskManager::instance->masks[3]) << "on the preview at once";
  // Face 0 can be chosen without buying it, and choosing it has to clear the mark of face 3, since
  // one face is worn at a time.
  ASSERT_TRUE(w.Click("SelectFace0"));
  EXPECT_TRUE(w.Shown("SelectedFace0"));
  EXPECT_FALSE(w.Shown("SelectedFace3"));
  EXPECT_EQ(w.prefs().GetInt("PlayerMask"), 0);
  ASSERT_TRUE(w.Click("ShopBackButton"));
  EXPECT_TRUE(w.game->mainMenuCanvas->activeSelf());
}

TEST_F(CustomizationTest, TheStoredLookIsCheckedWhenThePreviewStarts) {
  // A second colour whose ring is off, a mask number one past the catalogue, a lost duel.
  Write(store, Keys::Second_ColorValue, Color(0.1f, 0.2f, 0.3f, 1.0f));
  Write(store, Keys::SecondColorAvailability, 0);
  // Masks are numbered from 0, so the count itself is the first number out of range; with eight
  // masks the valid ones would be 0 to 7. The preview is expected to replace it with 0 in the
  // store as well.
  Write(store, Keys::PlayerMask, art::MaskCount());
  Write(store, Keys::PlayerWon, 0);
  Restart();
  World& w = *world;
  const Color ring1 = w.preview().color1;
  // Segments 2 and 5 are the two that ring 2 colours. With its flag at 0 they must take ring 1's
  // colour, even though a second colour is stored.
  EXPECT_EQ(w.Segment(2), ring1);
  EXPECT_EQ(w.Segment(5), ring1);
  EXPECT_EQ(w.prefs().GetInt("PlayerMask"), 0);
  EXPECT_EQ(w.preview().maskRenderer->sprite, MaskManager::instance->masks[0]);
  EXPECT_FALSE(w.preview().hatRenderer->gameObject().activeSelf()) << "no hat after a lost duel";

  // A hat as the mask after a lost duel: only the plain head in ring 1's colour, and the eyes.
  const int hat = MaskManager::instance->length() - 1;
  Write(store, Keys::PlayerWon, 0);
  Write(store, Keys::PlayerMask, hat);
  Restart();
  EXPECT_FALSE(world->preview().hatRenderer->gameObject().activeSelf()) << "no hat after a lost duel";
  EXPECT_EQ(world->preview().maskRenderer->sprite, art::Get("head"));
  EXPECT_EQ(world->preview().maskRenderer->color, world->preview().color1);
  EXPECT_TRUE(world->preview().eyes->activeSelf());

  // A won duel with no hat chosen wears the duel's hat over the plain head.
  Write(store, Keys::PlayerWon, 1);
  // With no mask chosen the hat can come only from the won duel, so its sprite is checked for
  // being there, not for being a certain one.
  Write(store, Keys::PlayerMask, -1);
  Restart();
  EXPECT_TRUE(world->preview().hatRenderer->gameObject().activeSelf());
  EXPECT_NE(world->preview().hatRenderer->sprite, nullptr);
  world->preview().ShowHat(MaskManager::instance->masks.back());
  EXPECT_EQ(world->preview().hatRenderer->sprite, MaskManager::instance->masks.back()) << "a hat chosen shows at once";

  // A hat as the mask after a won duel: the hat shows over the plain head.
  Write(store, Keys::PlayerWon, 1);
  Write(store, Keys::PlayerMask, hat);
  Restart();
  EXPECT_TRUE(world->preview().hatRenderer->gameObject().activeSelf());
  EXPECT_EQ(world->preview().hatRenderer->sprite, MaskManager::instance->masks[static_cast<size_t>(hat)]);
  EXPECT_TRUE(world->preview().eyes->activeSelf());
}

// Each bad value has to show a default and be reported once, however often the screens read it
// again. The log is cleared before the restart because the counting includes what start-up
// reports.
TEST_F(CustomizationTest, TamperedStoredLookValuesShowTheDefaultsWithOneWarningEach) {
  store.SetString("First_ColorValue", "red,green");
  Write(store, Keys::CurrentSnake, 99);
  Write(store, Keys::SelectedCharacter, -5);
  Write(store, Keys::PlayerMask, -7);
  Log::ClearRecent();
  Restart();
  World& w = *world;
  const Color ring1 = w.config.appearance.customization.defaultSkinColor;
  EXPECT_EQ(w.Segment(1), ring1);
  EXPECT_EQ(w.prefs().GetString("First_ColorValue"), "red,green") << "not rewritten where nothing writes it";
  EXPECT_TRUE(w.preview().eyes->activeSelf()) << "a negative mask number is no mask";
  ASSERT_TRUE(w.Click("SkinsButton"));
  // Going right and back left refreshes the buttons several times, which gives a warning tied to
  // the refresh every chance to repeat itself before the counts are taken.
  ASSERT_TRUE(w.Click("CharacterRight"));
  ASSERT_TRUE(w.Click("CharacterLeft"));
  EXPECT_EQ(PlayerSelection::instance->Index, 0);
  EXPECT_TRUE(w.Shown("SelectedCharacterMark")) << "character 0 stands in for the selection";
  size_t colourWarnings = 0, characterWarnings = 0, selectedWarnings = 0;
  for (const LogLine& line : Log::Recent()) {
    if (line.level != LogLevel::Warning) continue;
    // The comparison adds 1 for a matching line and 0 otherwise. The offending value is part of
    // the searched text, so warnings about other keys are not counted.
    colourWarnings += line.text.find("'red,green'") != std::string::npos;
    characterWarnings += line.text.find("CurrentSnake 99") != std::string::npos;
    selectedWarnings += line.text.find("SelectedCharacter -5") != std::string::npos;
  }
  EXPECT_EQ(colourWarnings, 1u);
  EXPECT_EQ(characterWarnings, 1u);
  EXPECT_EQ(selectedWarnings, 1u) << "not once per refresh of the buttons";
}

TEST_F(CustomizationTest, EveryScreenIsReachedAndLeftWithTheKeyboardAlone) {
  World& w = *world;
  // Tab to the menu's button, Enter; the screen's focus starts on its way back, Enter again.
  const std::pair<const char*, const char*> screens[] = {{"ColoursButton", "colorCanvas"},
                                                         {"MasksButton", "maskCanvas"},
                                                         {"SkinsButton", "skinsCanvas"},
                                                         {"ShopButton", "faceShopCanvas"}};
  for (const auto& [button, screen] : screens) {
    SCOPED_TRACE(button);
    Button* target = UIEventSystem::FindIncludingInactive(w.scene, button)->GetComponent<Button>();
    // Tabs until the wanted button has the focus, without relying on its place in the order. The
    // limit ends the loop if the focus never gets there, and the assertion after it reports that.
    for (int tabs = 0; tabs < 40 && w.ui.KeyboardFocus(w.scene) != target; ++tabs) w.ui.MoveFocus(w.scene, 1);
    ASSERT_EQ(w.ui.KeyboardFocus(w.scene), target);
    ASSERT_TRUE(w.ui.ClickFocused(w.scene));
    w.scene.Tick(kFrame);
    w.CloseAdverts();
    EXPECT_TRUE(w.Shown(screen));
    EXPECT_FALSE(w.game->mainMenuCanvas->activeSelf());
    // No Tab is pressed on the new screen: the focus has to start on its back button by itself, so
    // that a second Enter leads straight back to the menu.
    Button* back = w.ui.KeyboardFocus(w.scene);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back->gameObject().name().find("Back"), std::string::npos) << back->gameObject().name();
    ASSERT_TRUE(w.ui.ClickFocused(w.scene));
    w.scene.Tick(kFrame);
    EXPECT_FALSE(w.Shown(screen));
    EXPECT_TRUE(w.game->mainMenuCanvas->activeSelf());
  }
}

TEST_F(CustomizationTest, TheFreeModeArrowWearsRingOnesColour) {
  World& w = *world;
  ASSERT_TRUE(w.Click("ColoursButton"));
  ASSERT_TRUE(w.Click("RingSwatch1"));
  ASSERT_TRUE(w.Click("QuickColour2"));
  ASSERT_TRUE(w.Click("ColoursBackButton"));
  // The control mode has to be stored before the match is started, so that the match comes up with
  // the arrow.
  Write(w.prefs(), Keys::PREFS_JOYSTICK_CONTROL_MODE, 0);  // free mode
  ASSERT_TRUE(w.Click("PlayButton"));
  w.Run(0.5);
  std::vector<ArrowController*> arrows;
  w.scene.FindObjectsOfType(arrows);
  ASSERT_FALSE(arrows.empty());
  const Color marker = arrows[0]->_arrowSprite->color;
  // The arrow's opacity is its own affair, so alpha is set to 1 before comparing and just the
  // colour has to match.
  EXPECT_EQ(marker.WithAlpha(1.0f), kYellow);
}

// Any missing link, be it the icon, its selector or the badge, counts as no lock shown instead of
// crashing.
bool LockShown(World& w, const std::string& icon) {
  const SceneObject* o = UIEventSystem::FindIncludingInactive(w.scene, icon);
  const MaskSelector* m = o ? o->GetComponent<MaskSelector>() : nullptr;
  return m && m->lockBadge && m->lockBadge->activeSelf();
}

// A locked face leads from the mask screen to the shop and back, and the shop has to remember
// where the player came from. The test goes that way by icon and by strip, then opens the shop
// from the menu to see that the memory does not outlast its visit.
TEST_F(CustomizationTest, AFaceTheShopSellsIsLockedOnTheMaskScreenUntilBought) {
  World& w = *world;
  const std::vector<int>& prices = w.config.appearance.customization.facePrices;
  ASSERT_GT(prices.size(), 3u);
  ASSERT_TRUE(w.Click("MasksButton"));
  EXPECT_FALSE(LockShown(w, "MaskIcon0")) << "face 0 is always owned";
  EXPECT_TRUE(LockShown(w, "MaskIcon3"));
  const auto* badge = UIEventSystem::FindIncludingInactive(w.scene, "MaskIcon3")->GetComponent<MaskSelector>();
  EXPECT_EQ(badge->lockPrice->text, std::to_string(prices[3]));

  // A tap on it does not wear it: it opens the shop on it.
  ASSERT_TRUE(w.Click("MaskIcon3"));
  // The mask number, the game's copy of it and the eyes on the preview are checked together, since
  // wearing a mask changes all three and a locked one may change none.
  EXPECT_EQ(w.prefs().GetInt("PlayerMask", 9), -1);
  EXPECT_EQ(w.game->playerMaskNo, -1);
  EXPECT_TRUE(w.preview().eyes->activeSelf());
  EXPECT_TRUE(w.Shown("faceShopCanvas"));
  EXPECT_FALSE(w.Shown("maskCanvas"));
  EXPECT_TRUE(w.Shown("OfferFace3"));
  EXPECT_FALSE(w.Shown("OfferFace2"));
  // The buy button of the offered face is where the focus starts, so a keyboard player lands on
  // the offer too.
  EXPECT_TRUE(UIEventSystem::FindIncludingInactive(w.scene, "BuyFace3")->GetComponent<Button>()->defaultSelected);

  // BACK returns to the mask screen the player came from; the strip's pictures answer the same way.
  ASSERT_TRUE(w.Click("ShopBackButton"));
  EXPECT_TRUE(w.Shown("maskCanvas"));
  EXPECT_FALSE(w.Shown("faceShopCanvas"));
  EXPECT_FALSE(w.game->mainMenuCanvas->activeSelf());
  ASSERT_TRUE(w.Click("StripMask2"));
  EXPECT_EQ(w.prefs().GetInt("PlayerMask", 9), -1);
  EXPECT_TRUE(w.Shown("OfferFace2"));
  Write(w.prefs(), Keys::PlayerCoins, prices[2]);
  // Buying wears the face at once, so it is already the stored mask before the player goes back.
  ASSERT_TRUE(w.Click("BuyFace2"));
  EXPECT_EQ(w.prefs().GetInt("PlayerMask"), 2);

  // Owned, it is worn from the mask screen like any other mask.
  ASSERT_TRUE(w.Click("ShopBackButton"));
  ASSERT_TRUE(w.Shown("maskCanvas"));
  EXPECT_FALSE(LockShown(w, "MaskIcon2"));
  ASSERT_TRUE(w.Click("MaskIcon0"));
  EXPECT_EQ(w.prefs().GetInt("PlayerMask"), 0);
  ASSERT_TRUE(w.Click("MaskIcon2"));
  EXPECT_EQ(w.prefs().GetInt("PlayerMask"), 2);
  EXPECT_EQ(w.preview().maskRenderer->sprite, MaskManager::instance->masks[2]);
  // The worn mask is marked, so a new choice visibly takes the last one off.
  auto worn = [&](const char* icon) {
    const auto* m = UIEventSystem::FindIncludingInactive(w.scene, icon)->GetComponent<MaskSelector>();
    return m->wornMark->activeSelf();
  };
  EXPECT_TRUE(worn("MaskIcon2"));
  EXPECT_FALSE(worn("MaskIcon0"));
  EXPECT_TRUE(MaskGUIScript::instance->stripWorn[2]->activeSelf());

  // Opened from the menu afterwards, the shop goes back to the menu.
  ASSERT_TRUE(w.Click("MasksBackButton"));
  // The last visit to the shop came from the mask screen. Opened from the menu, it must not still
  // return there.
  ASSERT_TRUE(w.Click("ShopButton"));
  w.CloseAdverts();
  ASSERT_TRUE(w.Click("ShopBackButton"));
  EXPECT_TRUE(w.game->mainMenuCanvas->activeSelf());
  EXPECT_FALSE(w.Shown("maskCanvas"));

  // A face worn for nothing in an earlier run stays worn.
  Write(store, Keys::PlayerMask, 5);
  Restart();
  EXPECT_EQ(world->prefs().GetInt("PlayerMask"), 5);
  EXPECT_EQ(world->preview().maskRenderer->sprite, MaskManager::instance->masks[5]);
}

TEST_F(CustomizationTest, TheBoardWearsTheSelectedCharacterAndTheWholeLookAtOnce) {
  World& w = *world;
  const std::vector<Ref<ColorTemplate>>& characters = PlayerSelection::instance->SnakeTemplates;
  // A character in colours of its own, and one in pattern pictures.
  int coloured = 1, patterned = 1;
  while (patterned < static_cast<int>(characters.size()) && !characters[static_cast<size_t>(patterned)]->SpriteChange) {
    ++patterned;
  }
  ASSERT_LT(patterned, static_cast<int>(characters.size()));
  // Unlocked directly in the store, without coins or videos, so that both can be selected.
  for (const int c : {coloured, patterned}) Write(w.prefs(), Keys::CharacterUnlocked(c), 1);
  ASSERT_TRUE(w.Click("SkinsButton"));
  // Steps through the characters one click at a time, from whichever is showing, then selects. A
  // failed assertion in here ends just this helper, not the test that calls it.
  auto wear = [&](int c) {
    while (PlayerSelection::instance->Index < c) ASSERT_TRUE(w.Click("CharacterRight"));
    while (PlayerSelection::instance->Index > c) ASSERT_TRUE(w.Click("CharacterLeft"));
    ASSERT_TRUE(w.Click("SelectCharacterButton"));
  };
  const Ref<UIImage>* segments[] = {&w.preview().firstColorRenderer,  &w.preview().secondColorRenderer,
                                    &w.preview().thirdColorRenderer,  &w.preview().fourthColorRenderer,
                                    &w.preview().fifthColorRenderer,  &w.preview().sixthColorRenderer};
  wear(coloured);
  const ColorTemplate& ocean = *characters[static_cast<size_t>(coloured)];
  // A character with fewer than six colours repeats them: with two, the segments take 0, 1, 0, 1,
  // 0, 1.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(w.Segment(static_cast<int>(i) + 1), ocean.colors[i % ocean.colors.size()]) << i;
  EXPECT_EQ(w.preview().maskRenderer->color, ocean.colors[0]) << "the plain head in the character's colour";
  wear(patterned);
  const ColorTemplate& tiger = *characters[static_cast<size_t>(patterned)];
  for (size_t i = 0; i < 6; ++i) {
    // A pattern picture needs a white tint, since any other would colour the picture itself; a
    // tint left over from the character before would show here.
    EXPECT_EQ((*segments[i])->sprite, tiger.sprites[i % tiger.sprites.size()]) << i;
    EXPECT_EQ((*segments[i])->color, Color::white) << i;
  }
  wear(0);
  // Going back to character 0 has to bring the plain piece back, or the pattern would stay under
  // the ring colours.
  EXPECT_EQ((*segments[0])->sprite, art::Get("piece"));
  ASSERT_TRUE(w.Click("CharactersBackButton"));

  // Transparency first, then a colour: the colour comes at the slider's opacity, with ring 1 ready.
  ASSERT_TRUE(w.Click("ColoursButton"));
  EXPECT_TRUE(w.colours().ring1->activeSelf());
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(w.Click("MoreTransparent"));
  const float opacity = 1.0f - w.colours().transparencySlider->value();
  // Makes sure that the four clicks really moved the slider, as the alpha checks below would prove
  // little near full opacity.
  ASSERT_LT(opacity, 0.9f);
  ASSERT_TRUE(w.Click("QuickColour0"));
  // The colour is stored opaque, while the preview shows it with the slider's opacity. The two are
  // kept apart, so a later change of the slider starts from the pure colour.
  EXPECT_EQ(ColorFromText(w.prefs().GetString("First_ColorValue")), kRed) << "the first click picks";
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(w.Segment(i), kRed.WithAlpha(opacity)) << i;
  EXPECT_EQ(w.preview().maskRenderer->color, kRed.WithAlpha(opacity));
  ASSERT_TRUE(w.Click("ColoursBackButton"));

  // No mask is the plain head, a smiley its own layer, and a hat after it takes the smiley off.
  ASSERT_TRUE(w.Click("MasksButton"));
  ASSERT_TRUE(w.Click("MaskIcon0"));
  ASSERT_TRUE(w.Click("NoMaskButton"));
  EXPECT_EQ(w.preview().maskRenderer->sprite, art::Get("head"));
  EXPECT_NE(w.preview().maskRenderer->sprite, art::Get("no_mask"));
  EXPECT_TRUE(w.preview().eyes->activeSelf());
  MaskGUIScript& masks = *MaskGUIScript::instance.get();
  const int smiley = art::SmileyFirst() + 2;
  const int hat = MaskManager::instance->length() - 1;
  // Calls the handler itself, so the smiley and the hat need not be on the open page. The smiley
  // has a layer of its own, which a change of the head's picture would not clear.
  masks.OnSelectClick(smiley);
  EXPECT_TRUE(w.preview().smiley->activeSelf());
  masks.OnSelectClick(hat);
  EXPECT_FALSE(w.preview().smiley->activeSelf()) << "a hat clears the last smiley";
  EXPECT_EQ(w.preview().hatRenderer->sprite, MaskManager::instance->masks[static_cast<size_t>(hat)]);
}

TEST_F(CustomizationTest, OnAWideScreenTheBoardStaysBesideTheRightColumnClearOfPlay) {
  World& w = *world;
  auto rect = [&](const char* name) { return ScreenRectOf(*UIEventSystem::FindIncludingInactive(w.scene, name)); };
  // Two rectangles are apart when one ends before the other begins, sideways or up and down.
  // Touching edges count as apart: one from 0 to 10 does not overlap one starting at 10.
  auto apart = [](const ScreenRect& a, const ScreenRect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
  };
  EXPECT_FLOAT_EQ(rect("BoardFrame").x, w.game->snakeLooknFeel_DefaultPos.x) << "as placed, on a 1280x720 screen";
  // A phone held sideways: 844x390 points at 2x.
  Canvas::SetScreenSize(w.scene, {1688.0f, 780.0f});
  const ScreenRect board = rect("BoardFrame");
  EXPECT_TRUE(apart(board, rect("PlayButton")));
  EXPECT_TRUE(apart(board, rect("ShopButton")));
  EXPECT_LE(board.x + board.width, 1688.0f);
}

TEST_F(CustomizationTest, AFaceGivenByTheDailyRewardsShowsAsOwnedInTheShop) {
  World& w = *world;
  ASSERT_TRUE(w.Click("ShopButton"));
  w.CloseAdverts();
  // Checked before the reward, so that the change seen afterwards is known to come from it and not
  // from a face that was owned from the start.
  EXPECT_TRUE(w.Shown("BuyFace4"));
  ASSERT_TRUE(w.Click("ShopBackButton"));
  std::vector<DailyRewardsHandler*> handlers;
  w.scene.FindObjectsOfType(handlers, true);
  ASSERT_FALSE(handlers.empty());
  // Called directly, so the test need not wait for the day on which the face would be given. The
  // shop is closed meanwhile and has to pick up the new owner state when it is opened again.
  handlers[0]->RewardFace(4);
  ASSERT_TRUE(w.Click("ShopButton"));
  w.CloseAdverts();
  EXPECT_FALSE(w.Shown("BuyFace4"));
  EXPECT_TRUE(w.Shown("SelectFace4"));
  EXPECT_TRUE(w.Shown("SelectedFace4")) << "and worn";
}

}  // namespace
}  // namespace zk
