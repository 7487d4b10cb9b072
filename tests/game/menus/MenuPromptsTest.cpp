// The main menu's name entry and links, the terms window, the loading bar and
// the tip carousel, each on a bare scene with a store that outlives it (a
// relaunch is a new scene on the same store).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AdService.h"
#include "engine/platform/LinkOpener.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIImage.h"
#include "game/flow/PrefKeys.h"
#include "game/menus/ImageFillController.h"
#include "game/menus/ImageSwitcher.h"
#include "game/menus/MainMenuGUI.h"
#include "game/menus/OpenLink.h"
#include "game/menus/RateManager.h"

namespace zk {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Records each address as its own string, since the string_view passed in may not outlive the
// call.
struct FakeLinks : LinkOpener {
  std::vector<std::string> opened;
  bool Open(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }
};

// Counts app-open requests only; the other overrides do nothing and exist to make the class
// concrete.
struct FakeAds : AdService {
  int appOpens = 0;
  void ShowInterstitial() override {}
  void ShowRewardedVideo(std::function<void()>) override {}
  void ShowLoadingScreen(bool) override {}
  void ShowAppOpen() override { ++appOpens; }
  void ShowBanner() override {}
  void HideBanner() override {}
};

// The scene keeps plain pointers to the store and both fakes. They are declared before scene_, so
// they are destroyed after it.
class MenuPromptsTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetStderr(false); }
  void TearDown() override { Log::SetStderr(true); }

  // A new launch on the same store.
  Scene& Launch() {
    // Replacing the scene destroys the former one with its objects, so pointers taken from it end
    // here and tests must build and fetch their objects again.
    scene_ = std::make_unique<Scene>(1);
    scene_->SetPrefs(&store_);
    scene_->platform().links = &links_;
    scene_->platform().ads = &ads_;
    return *scene_;
  }
  // Ticks whole frames, so the time run is at least the seconds asked for and may overshoot by
  // about a frame. Tests therefore keep a margin around the moments they check.
  void Run(double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) scene_->Tick(kFrame);
  }
  // Needs Launch() first. The menu stays inactive until its field is connected, and the closing
  // tick lets the stored name reach the field. The field is handed back through the pointer
  // argument.
  MainMenuGUI* Menu(InputField** field) {
    SceneObject* menu = scene_->CreateObject("menu", nullptr, false);
    auto* gui = menu->AddComponent<MainMenuGUI>();
    *field = scene_->CreateObject("nameField", menu)->AddComponent<InputField>();
    (*field)->characterLimit = MainMenuGUI::kNameLimit;
    gui->nameField = *field;
    menu->SetActive(true);
    scene_->Tick(kFrame);  // the first-start handler
    return gui;
  }

  PreferenceStore store_;
  FakeLinks links_;
  FakeAds ads_;
  std::unique_ptr<Scene> scene_;
};

TEST_F(MenuPromptsTest, ANameIsStoredCleanedAndCutOnlyBetweenCharactersAndABlankOneKeepsTheLast) {
  Launch();
  InputField* field = nullptr;
  Menu(&field);
  EXPECT_EQ(field->text, "") << "a fresh install leaves the field as the scene made it";

  // Mixes one-, two- and three-byte characters, so a name that is handled byte by byte would come
  // back damaged.
  field->text = "Zoë ▽";
  field->Submit();
  EXPECT_EQ(Read(store_, Keys::PlayerName), "Zoë ▽");
  for (const char* ignored : {"", "   "}) {
    field->text = ignored;
    field->Submit();
    EXPECT_EQ(Read(store_, Keys::PlayerName), "Zoë ▽") << "'" << ignored << "' keeps the stored name";
  }

  // Sixteen characters of two and three bytes each: cut after the 16th, never inside one.
  std::string longName;
  // Ten pairs make 20 characters. The limit of 16 keeps eight pairs of five bytes, 40 bytes in
  // all.
  for (int i = 0; i < 10; ++i) longName += "é▽";
  // Calling the handler directly goes round the field's own characterLimit, so the cut has to come
  // from the menu. The line break and the byte \xff, which cannot occur in UTF-8, sit past the
  // 16th character.
  MainMenuGUI::instance.get()->OnNameEnter(longName + "\n\xff");
  const std::string stored = Read(store_, Keys::PlayerName);
  EXPECT_EQ(InputField::Length(stored), 16u);
  EXPECT_EQ(stored, InputField::Clean(longName, 16));
  // The 16th character is the second of its pair, so the last three bytes must be a whole
  // triangle.
  EXPECT_EQ(stored.substr(stored.size() - 3), "▽");
}

TEST_F(MenuPromptsTest, TheStoredNameComesBackAfterARestartAndATypedNameIsKeptWhenTheMenuIsLeft) {
  // Written before the launch because the menu reads the name when it starts.
  Write(store_, Keys::PlayerName, "Ada");
  Launch();
  InputField* field = nullptr;
  MainMenuGUI* gui = Menu(&field);
  EXPECT_EQ(field->text, "Ada");

  // Typed but never confirmed with Enter, then the play button hides the menu.
  field->text = "Grace";
  // No Submit() here: hiding the menu must store the text by itself.
  gui->gameObject().SetActive(false);
  EXPECT_EQ(Read(store_, Keys::PlayerName), "Grace");

  // A tampered store: the field shows the clean part only.
  Write(store_, Keys::PlayerName, "Bad\x01\xc3name that is far too long to fit");
  Launch();
  Menu(&field);
  // The expected text leaves out the control byte \x01 and the lone \xc3, which opens a two-byte
  // character that the following letter does not complete. What remains is then cut to the name
  // limit.
  EXPECT_EQ(field->text, InputField::Clean("Badname that is far too long to fit", MainMenuGUI::kNameLimit));
}

// The order of the recorded links matters: both menu buttons give the "new" link, and only
// rateGame() uses the address of the RateManager.
TEST_F(MenuPromptsTest, RateAndNewGameOpenTheSameLinkAndTheRatingOpensTheStorePage) {
  Launch();
  InputField* field = nullptr;
  MainMenuGUI* gui = Menu(&field);
  gui->androidNewAppLink = "https://example.org/new";
  gui->OnRateButtonClick();
  gui->OnClickNewGame();
  auto* rate = scene_->CreateObject("rate")->AddComponent<RateManager>();
  rate->androidAppStoreUrl = "https://example.org/store";
  // The instance is set as soon as the component is added to an active object, with no tick
  // between.
  ASSERT_EQ(RateManager::instance.get(), rate);
  RateManager::instance.get()->rateGame();
  EXPECT_EQ(links_.opened,
            (std::vector<std::string>{"https://example.org/new", "https://example.org/new", "https://example.org/store"}));
}

TEST_F(MenuPromptsTest, TheTermsWindowComesUpAfterItsDelayAtEveryLaunchUntilAccepted) {
  // Content is added before the root is switched on, so the window finds it as child 0 when it
  // starts. It is not created inactive; the window itself hides it.
  auto terms = [this] {
    SceneObject* root = scene_->CreateObject("TermsWindow", nullptr, false);
    auto* open = root->AddComponent<OpenLink>();
    open->time = 1.5f;
    scene_->CreateObject("Content", root);
    root->SetActive(true);
    return open;
  };
  // Neither launch accepts the terms, so the shared store must leave the second launch behaving
  // like the first.
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    Launch();
    OpenLink* window = terms();
    SceneObject* content = window->gameObject().GetChild(0);
    // The two runs add up to 1.6 seconds and put the 1.5 second delay between the checks, with
    // several frames to spare on either side.
    Run(1.4);
    EXPECT_FALSE(content->activeSelf()) << "not before its delay";
    Run(0.2);
    EXPECT_TRUE(content->activeSelf());
  }
  OpenLink::instance.get()->Open("https://example.org/terms");
  EXPECT_EQ(links_.opened, std::vector<std::string>{"https://example.org/terms"});
  OpenLink::instance.get()->AceptTerms();
  EXPECT_EQ(Read(store_, Keys::GDPR_Window), 1);

  Launch();
  OpenLink* window = terms();
  // Twice the delay, so a window that was merely late would have appeared by now.
  Run(3.0);
  EXPECT_FALSE(window->gameObject().activeSelf()) << "accepted: never shown again";
  EXPECT_FALSE(window->gameObject().GetChild(0)->activeSelf());
}

// The delay runs out while the menu named in shownOver is hidden. The window then waits instead of
// giving up, and comes up within 0.05 seconds of the menu's return, so the 1.5 seconds are not
// counted afresh.
TEST_F(MenuPromptsTest, TheTermsWindowWaitsForTheMenuWhenAMatchStartedBeforeItsDelay) {
  Launch();
  SceneObject* menu = scene_->CreateObject("menu");
  SceneObject* root = scene_->CreateObject("TermsWindow", nullptr, false);
  auto* open = root->AddComponent<OpenLink>();
  open->time = 1.5f;
  open->shownOver = menu;
  SceneObject* content = scene_->CreateObject("Content", root);
  root->SetActive(true);
  Run(1.0);
  menu->SetActive(false);  // PLAY before the window came up
  Run(5.0);
  EXPECT_FALSE(content->activeSelf()) << "not over the match";
  menu->SetActive(true);
  Run(0.05);
  EXPECT_TRUE(content->activeSelf()) << "back on the menu";
}

// The same component goes through three rounds. Each activation empties the bar at once, before a
// tick, while the advert count stays at 1 from the first round on.
TEST_F(MenuPromptsTest, ARestartedFillBarFillsAgainButAsksForOneAppOpenAdvertPerLife) {
  Launch();
  SceneObject* bar = scene_->CreateObject("bar", nullptr, false);
  auto* image = scene_->CreateObject("fill", bar)->AddComponent<UIImage>();
  auto* filler = bar->AddComponent<ImageFillController>();
  filler->fillSlider = image;
  filler->fillingTime = 1.0f;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    bar->SetActive(true);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.0f) << "starts from empty";
    Run(0.5);
    // The tolerance of 0.03 covers the overshoot of a frame, which is about 0.017 of a one-second
    // fill.
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.03f);
    Run(0.6);
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
    EXPECT_FALSE(bar->activeSelf()) << "a full bar hides itself";
    EXPECT_EQ(ads_.appOpens, 1);
  }
}

TEST_F(MenuPromptsTest, TheCarouselShowsOnePictureAndWrapsPastTheLast) {
  Launch();
  SceneObject* panel = scene_->CreateObject("panel", nullptr, false);
  // The switcher sits on its own object, so it can run and open the panel while the panel is still
  // inactive.
  auto* switcher = scene_->CreateObject("switcher")->AddComponent<ImageSwitcher>();
  switcher->panel = panel;
  std::vector<SceneObject*> pictures;
  for (int i = 0; i < 3; ++i) {
    pictures.push_back(scene_->CreateObject("picture", panel));
    switcher->images.emplace_back(pictures.back());
  }
  scene_->Tick(kFrame);
  // Reads the live flags on each call, so one lambda serves before and after every move.
  auto shown = [&] {
    std::vector<bool> out;
    for (SceneObject* p : pictures) out.push_back(p->activeSelf());
    return out;
  };
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  switcher->ActivateNextImage();
  switcher->ActivateNextImage();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  // Index 2 is the last of three pictures, so the step to 3 has to wrap to 0.
  switcher->ActivateNextImage();
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false})) << "past the last comes the first";
  EXPECT_EQ(switcher->currentIndex, 0);
  switcher->close();
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace zk
