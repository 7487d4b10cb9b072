#include "scene/menus/MenuScreen.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/flow/GameManager.h"
#include "game/menus/Floater.h"
#include "game/progression/PlayerStatsPanel.h"
#include "game/menus/ImageSwitcher.h"
#include "game/menus/MainMenuGUI.h"
#include "game/menus/OpenLink.h"
#include "game/menus/RateManager.h"
#include "game/menus/ReactBannerEnabling.h"
#include "scene/menus/BannerStandIn.h"
#include "scene/menus/LinkNotice.h"
#include "scene/menus/MenuConfig.h"
#include "scene/ScreenStyle.h"

namespace zk {
namespace {

using namespace style;

// Above the result screen (20); the terms window is above everything the game shows.
constexpr int kMenuSortingOrder = 10;
constexpr int kBannerSortingOrder = 30;
constexpr int kTermsSortingOrder = 40;

// Opaque: the rivals' name labels, drawn with the arena, must not show through.
const Color kCard{0.06f, 0.09f, 0.22f, 1.0f};
const Color kField{0.02f, 0.03f, 0.10f, 0.85f};
const Color kTitle{0.62f, 0.96f, 0.48f, 1.0f};
const Color kSoft{0.80f, 0.86f, 1.0f, 1.0f};
const Color kTermsDim{0.01f, 0.02f, 0.08f, 0.72f};  // darker than the result screen's: the window is modal


// Tip cards: one line each, turned over by the arrow, put away by the cross.
void BuildTips(Scene& scene, SceneObject* menu) {
  // Right of the gear tray's button.
  SceneObject* card = Pinned(scene, "Tips", menu, {0.0f, 1.0f}, {130.0f, -24.0f}, {600.0f, 72.0f});
  Panel(card, kCard, 20.0f);
  card->AddComponent<ImageSwitcher>()->panel = card;
  LabelledButton(scene, "NextTip", card, {1.0f, 0.5f}, {-60.0f, 0.0f}, {52.0f, 52.0f}, kSlate,
             "ImageSwitcher.ActivateNextImage", "›", 34);
  LabelledButton(scene, "CloseTips", card, {1.0f, 0.5f}, {-4.0f, 0.0f}, {52.0f, 52.0f}, kSlate, "ImageSwitcher.close",
             "×", 30);
}

// The statistics panel's labels, as a small card on the left between the
// banner (down to 266) and the gear's tray when it is out (from 436 down).
void LayOutStats(Scene& scene, PlayerStatsPanel& panel) {
  constexpr float kRowStep = 29.0f;
  SceneObject* card = &panel.gameObject();
  if (!card->GetComponent<UIRect>()) card->AddComponent<UIRect>()->Pin({0.0f, 0.0f}, {24.0f, 276.0f}, {330.0f, 152.0f});
  if (!card->GetComponent<UIImage>()) Panel(card, kCard, 20.0f);
  Caption(Pinned(scene, "BestHeading", card, {0.0f, 0.0f}, {112.0f, 6.0f}, {100.0f, 26.0f}), "BEST", 20, kGold);
  Caption(Pinned(scene, "LastHeading", card, {0.0f, 0.0f}, {220.0f, 6.0f}, {100.0f, 26.0f}), "LAST", 20, kSoft);
  struct Row {
    const char* name;
    Ref<Text>* best;
    Ref<Text>* last;
  };
  const Row rows[] = {{"Score", &panel._bestScore, &panel._lastScore},
                      {"Kills", &panel._bestKills, &panel._lastKills},
                      {"Time", &panel._bestTime, &panel._lastTime},
                      // The time spent leading the board.
                      {"Leader", &panel._bestTopOne, &panel._lastTopOne}};
  float y = 32.0f;
  for (const Row& row : rows) {
    Caption(Pinned(scene, "Row", card, {0.0f, 0.0f}, {16.0f, y}, {100.0f, kRowStep}), row.name, 20, kSoft)->alignment =
        Text::Alignment::Left;
    for (auto [label, x] : {std::pair{row.best, 112.0f}, std::pair{row.last, 220.0f}}) {
      Text* t = label->get();
      if (!t) continue;
      if (!t->gameObject().GetComponent<UIRect>()) {
        t->gameObject().AddComponent<UIRect>()->Pin({0.0f, 0.0f}, {x, y}, {100.0f, kRowStep});
      }
      t->fontSize = 21;
      t->shadow = true;
    }
    y += kRowStep;
  }
}

}  // namespace

void BuildMenuScreen(Scene& scene, SceneObject& menu, GameManager& game) {
  menu.AddComponent<Canvas>()->sortingOrder = kMenuSortingOrder;
  auto* gui = menu.AddComponent<MainMenuGUI>();
  gui->MainMenu = &menu;
  gui->settingsPanel = game.settingsCanvas;

  // The title bobs a little above its place.
  SceneObject* titleSpot = Pinned(scene, "TitleSpot", &menu, {0.5f, 0.0f}, {0.0f, 24.0f}, {640.0f, 120.0f});
  SceneObject* title = Pinned(scene, "Title", titleSpot, {0.5f, 0.0f}, {0.0f, 10.0f}, {640.0f, 110.0f});
  Caption(title, "ZEMBRAK", 96, kTitle);
  title->AddComponent<Floater>();

  // Name and play, low in the middle, so the arena shows above them. Placed
  // from the left, as the snake's board beside it is: on a screen wider than
  // 16:9 a centred card would slide under that board.
  SceneObject* card = Pinned(scene, "PlayCard", &menu, {0.0f, 1.0f}, {410.0f, -120.0f}, {460.0f, 236.0f});
  Panel(card, kCard, 28.0f);
  Caption(Pinned(scene, "NameLabel", card, {0.5f, 0.0f}, {0.0f, 14.0f}, {400.0f, 30.0f}), "YOUR NAME", 22, kSoft);
  SceneObject* fieldObject = Pinned(scene, "nameField", card, {0.5f, 0.0f}, {0.0f, 48.0f}, {380.0f, 56.0f});
  Panel(fieldObject, kField, 14.0f);
  auto* field = fieldObject->AddComponent<InputField>();
  field->characterLimit = MainMenuGUI::kNameLimit;
  field->placeholder = "Type your name";
  field->fontSize = 30;
  gui->nameField = field;
  LabelledButton(scene, "PlayButton", card, {0.5f, 1.0f}, {0.0f, -18.0f}, {300.0f, 92.0f}, kGreen,
                 "GameManager.OnPlayButton", "PLAY", 48)
      ->GetComponent<Button>()
      ->defaultSelected = true;  // Enter plays

  // The smaller ways out, in a column on the right.
  SceneObject* column = Pinned(scene, "MoreButtons", &menu, {1.0f, 1.0f}, {-24.0f, -24.0f}, {200.0f, 264.0f});
  struct Entry {
    const char* name;
    const char* operation;
    const char* label;
  };
  const Entry entries[] = {{"SettingsButton", "MainMenuGUI.OnSettingsButtonClicked", "SETTINGS"},
                           {"RateButton", "MainMenuGUI.OnRateButtonClick", "RATE US"},
                           {"NewGameButton", "MainMenuGUI.OnClickNewGame", "MORE GAMES"},
                           {"ShareButton", "MainMenuGUI.OnShareButtonClick", "SHARE"}};
  float y = 0.0f;
  for (const Entry& e : entries) {
    LabelledButton(scene, e.name, column, {0.5f, 0.0f}, {0.0f, y}, {200.0f, 56.0f}, kSlate, e.operation, e.label, 24);
    y += 69.0f;
  }
  BuildTips(scene, &menu);

  // There is no tournament in this game: its entry and page stay hidden.
  gui->vantriTournamentButton = scene.CreateObject("vantriTournamentButton", &menu, false);
  gui->vantriPromotionPage = scene.CreateObject("vantriPromotionPage", &menu, false);
  // The banner is up while the menu is.
  scene.CreateObject("BannerHolder", &menu)->AddComponent<ReactBannerEnabling>();
}

void BuildMenuPrompts(Scene& scene, const MenuConfig& config) {
  if (MainMenuGUI* gui = scene.FindObjectOfType<MainMenuGUI>(true)) gui->androidNewAppLink = config.androidNewAppLink;
  // The game shares nothing itself: SHARE shows the address, and copies it where there is a clipboard.
  if (SceneObject* share = UIEventSystem::FindIncludingInactive(scene, "ShareButton")) {
    if (Button* button = share->GetComponent<Button>()) {
      button->onClick.AddListener([&scene, url = config.shareLink] {
        if (LinkNotice* notice = scene.FindObjectOfType<LinkNotice>()) notice->Share(url);
      });
    }
  }
  std::vector<ImageSwitcher*> switchers;
  scene.FindObjectsOfType(switchers, true);
  for (ImageSwitcher* switcher : switchers) {
    SceneObject* card = switcher->panel.get();
    if (!card) continue;
    for (const std::string& tip : config.tips) {
      SceneObject* page = Pinned(scene, "Tip", card, {0.0f, 0.5f}, {20.0f, 0.0f}, {456.0f, 60.0f});
      Caption(page, tip, 22, kSoft)->alignment = Text::Alignment::Left;
      switcher->images.emplace_back(page);
    }
  }

  if (PlayerStatsPanel* stats = scene.FindObjectOfType<PlayerStatsPanel>(true)) LayOutStats(scene, *stats);

  SceneObject* rate = scene.CreateObject("RateManager", nullptr, false);
  rate->AddComponent<RateManager>()->androidAppStoreUrl = config.androidAppStoreUrl;
  rate->SetActive(true);

  // The banner stand-in: the medium rectangle's place, top left.
  SceneObject* bannerCanvas = scene.CreateObject("BannerCanvas");
  bannerCanvas->AddComponent<Canvas>()->sortingOrder = kBannerSortingOrder;
  SceneObject* box = Pinned(scene, "Banner", bannerCanvas, {0.0f, 0.0f}, {16.0f, 16.0f}, {300.0f, 250.0f});
  Panel(box, {0.93f, 0.94f, 0.97f, 0.96f}, 8.0f);
  Caption(Pinned(scene, "Kind", box, {0.0f, 0.0f}, {10.0f, 8.0f}, {60.0f, 22.0f}), "AD", 16, kSlate)->shadow = false;
  Caption(Pinned(scene, "Label", box, {0.5f, 0.5f}, {0.0f, -14.0f}, {260.0f, 40.0f}), "Advert", 34, kPanel)->shadow =
      false;
  Caption(Pinned(scene, "Note", box, {0.5f, 0.5f}, {0.0f, 26.0f}, {260.0f, 28.0f}), "a local stand-in", 18, kSlate)
      ->shadow = false;
  box->SetActive(false);
  bannerCanvas->AddComponent<BannerStandIn>()->box = box;

  // The terms window: its first child is the window, shown after the delay
  // until the player accepts; the dim keeps presses off the menu meanwhile.
  SceneObject* terms = scene.CreateObject("TermsWindow", nullptr, false);
  terms->AddComponent<Canvas>()->sortingOrder = kTermsSortingOrder;
  auto* prompt = terms->AddComponent<OpenLink>();
  prompt->time = config.termsDelay;
  if (GameManager* game = GameManager::instance.get()) prompt->shownOver = game->mainMenuCanvas;
  SceneObject* content = scene.CreateObject("Content", terms);
  content->AddComponent<UIRect>()->Stretch();
  Panel(content, kTermsDim, 0.0f);
  const float lineHeight = 34.0f;
  const float height = 190.0f + lineHeight * static_cast<float>(config.termsLines.size());
  SceneObject* window = Pinned(scene, "Window", content, {0.5f, 0.5f}, {}, {760.0f, height});
  Panel(window, kPanel, 28.0f);
  Caption(Pinned(scene, "Heading", window, {0.5f, 0.0f}, {0.0f, 22.0f}, {680.0f, 50.0f}), "Before you play", 38,
          kGold);
  float y = 84.0f;
  for (const std::string& line : config.termsLines) {
    Caption(Pinned(scene, "Line", window, {0.5f, 0.0f}, {0.0f, y}, {700.0f, lineHeight}), line, 22, kSoft);
    y += lineHeight;
  }
  LabelledButton(scene, "TermsLinkButton", window, {0.5f, 1.0f}, {-130.0f, -24.0f}, {220.0f, 64.0f}, kSlate,
                 nullptr, "TERMS", 28)
      ->GetComponent<Button>()
      ->onClick.AddOperation("OpenLink.Open", config.termsLink);
  SceneObject* accept = LabelledButton(scene, "AcceptTermsButton", window, {0.5f, 1.0f}, {130.0f, -24.0f},
                                   {220.0f, 64.0f}, kGreen, "OpenLink.AceptTerms", "ACCEPT", 28);
  accept->GetComponent<Button>()->defaultSelected = true;  // Enter accepts
  Ref<SceneObject> termsRef = terms;
  accept->GetComponent<Button>()->onClick.AddListener([termsRef] {
    if (SceneObject* t = termsRef.get()) t->SetActive(false);
  });
  terms->SetActive(true);
}

}  // namespace zk
