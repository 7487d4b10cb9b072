/*
 * Builds the hidden windows of the progression system while the scene is set up, together with the
 * four menu buttons that lead to them. Each builder lays out the fixed parts and hands the
 * changing ones, such as labels, badges and icons, to a component that fills them later:
 * GamesServiceScreens, GameController or DailyCalendarView. Buttons hold operation names like
 * "ProgressionMenu.OpenWheel" instead of function pointers, so a method renamed in its class needs
 * its string changed here too. BuildProgressionScreens runs the builders and ties the wheel button
 * and both panels to ProgressionMenu.
 */
#include "scene/progression/ProgressionScreens.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/flow/GameManager.h"
#include "scene/SceneConfig.h"
#include "scene/ScreenStyle.h"
#include "scene/art/Art.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/UIRect.h"
#include "game/progression/GameController.h"
#include "game/progression/PieceObject.h"
#include "game/progression/Stopper.h"
#include "engine/platform/DailyRewardCalendar.h"
#include "game/progression/DailyRewardsHandler.h"
#include "scene/progression/DailyCalendarView.h"
#include "scene/progression/PointerWobble.h"
#include "scene/progression/ProgressionMenu.h"
#include "scene/progression/ProgressionBindings.h"
#include "scene/progression/WheelArt.h"
#include "scene/progression/ServiceScreens.h"

namespace zk {
namespace {

using namespace style;

// Over the menu, under the terms window and the loading covers.
constexpr int kServiceOrder = kPromptOrder + 2;
// Eight rows are what the 660-high window holds: the last starts at 80 + 7 × 60 = 500 and ends at
// 552, while BACK begins at 660 - 16 - 56 = 588. A ninth would end at 612 and run into it.
constexpr size_t kBoardRows = 8;

// The frame both service screens share. It returns the window and not the screen, so that callers
// pin their rows inside the panel. The two BACK buttons differ only in their object name and call
// the same CloseScreen, so the operation itself does not say which screen is to close.
SceneObject* ServiceWindow(Scene& scene, SceneObject* screen, const char* heading, const char* back, float height) {
  Backdrop(scene, screen, kDim);
  SceneObject* window = Pinned(scene, "Window", screen, {0.5f, 0.5f}, {}, {820.0f, height});
  Panel(window, kPanel, 28.0f);
  PinnedCaption(scene, "Heading", window, {0.5f, 0.0f}, {0.0f, 14.0f}, {700.0f, 50.0f}, heading, 38, kGold);
  PinnedCaption(scene, "Service", window, {0.0f, 0.0f}, {20.0f, 18.0f}, {220.0f, 24.0f}, "games service", 16, kMuted)
      ->alignment = Text::Alignment::Left;
  Button* backButton = LabelledButton(scene, back, window, {0.5f, 1.0f}, {0.0f, -16.0f}, {220.0f, 56.0f}, kSlate,
                                      "GamesServiceScreens.CloseScreen", "BACK", 26)
                           ->GetComponent<Button>();
  // BACK is the only button in these windows, so it is the one a keyboard or pad starts on.
  backButton->defaultSelected = true;
  backButton->cancel = true;  // Escape and the pad's back
  return window;
}

// The component sits on the holder and the two screens are its children, so hiding a screen leaves
// the component's own object on. The holder is created inactive and switched on as the last step,
// when all rows and references are in place; the screens themselves stay off.
void BuildServiceScreens(Scene& scene, const SceneConfig& config) {
  SceneObject* holder = scene.CreateObject("GamesServiceScreens", nullptr, false);
  auto* screens = holder->AddComponent<GamesServiceScreens>();

  SceneObject* achievements = CanvasScreen(scene, "AchievementsScreen", holder, false, kServiceOrder);
  SceneObject* window = ServiceWindow(scene, achievements, "ACHIEVEMENTS", "AchievementsBackButton", 700.0f);
  screens->achievementsCount =
      PinnedCaption(scene, "Count", window, {1.0f, 0.0f}, {-20.0f, 18.0f}, {220.0f, 24.0f}, "", 18, kMuted);
  screens->achievementsCount->alignment = Text::Alignment::Right;
  // Rows are 54 high and 58 apart, which leaves a gap of 4. Nine titles fit above BACK: the ninth
  // ends at 70 + 8 × 58 + 54 = 588 and BACK begins at 700 - 72 = 628. A longer list needs a higher
  // window.
  float y = 70.0f;
  for (const AchievementTitle& a : config.progression.titles) {
    SceneObject* row = Pinned(scene, "Achievement", window, {0.5f, 0.0f}, {0.0f, y}, {760.0f, 54.0f});
    Panel(row, kPanelSoft, 14.0f);
    GamesServiceScreens::AchievementRow view;
    // The id ties the row to the service's record. Title and text are fixed here, so only the
    // badge and the state label are kept for later changes.
    view.id = a.id;
    SceneObject* badge = Pinned(scene, "Badge", row, {0.0f, 0.5f}, {12.0f, 0.0f}, {36.0f, 36.0f});
    view.badge = Panel(badge, kSlate, 18.0f);
    PinnedCaption(scene, "Star", badge, {0.5f, 0.5f}, {}, {36.0f, 36.0f}, "★", 22, kNight)->shadow = false;
    Text* title = PinnedCaption(scene, "Title", row, {0.0f, 0.0f}, {62.0f, 2.0f}, {480.0f, 28.0f}, a.title, 22,
                                Color::white);
    title->alignment = Text::Alignment::Left;
    Text* text = PinnedCaption(scene, "Text", row, {0.0f, 1.0f}, {62.0f, -2.0f}, {480.0f, 24.0f}, a.text, 16, kMuted);
    text->alignment = Text::Alignment::Left;
    view.state = PinnedCaption(scene, "State", row, {1.0f, 0.5f}, {-16.0f, 0.0f}, {180.0f, 30.0f}, "LOCKED", 20, kMuted);
    view.state->alignment = Text::Alignment::Right;
    screens->achievements.push_back(std::move(view));
    y += 58.0f;
  }

  // The variables window and y are used again from here on; the achievement window is finished by
  // now.
  SceneObject* leaderboard = CanvasScreen(scene, "LeaderboardScreen", holder, false, kServiceOrder);
  window = ServiceWindow(scene, leaderboard, "LEADERBOARD", "LeaderboardBackButton", 660.0f);
  screens->leaderboardEmpty =
      PinnedCaption(scene, "Empty", window, {0.5f, 0.5f}, {0.0f, -20.0f}, {700.0f, 40.0f}, "", 24, kMuted);
  y = 80.0f;
  for (size_t i = 0; i < kBoardRows; ++i) {
    SceneObject* row = Pinned(scene, "Row", window, {0.5f, 0.0f}, {0.0f, y}, {700.0f, 52.0f});
    GamesServiceScreens::BoardRow view;
    view.row = row;
    view.back = Panel(row, kPanelSoft, 14.0f);
    view.rank = PinnedCaption(scene, "Rank", row, {0.0f, 0.5f}, {12.0f, 0.0f}, {60.0f, 40.0f}, "", 26, kGold);
    view.name = PinnedCaption(scene, "Name", row, {0.0f, 0.5f}, {90.0f, 0.0f}, {400.0f, 40.0f}, "", 24, Color::white);
    view.name->alignment = Text::Alignment::Left;
    view.you = PinnedCaption(scene, "You", row, {1.0f, 0.5f}, {-240.0f, 0.0f}, {80.0f, 40.0f}, "", 20, kGreen);
    view.score = PinnedCaption(scene, "Score", row, {1.0f, 0.5f}, {-16.0f, 0.0f}, {200.0f, 40.0f}, "", 24, kGold);
    view.score->alignment = Text::Alignment::Right;
    // A row without an entry must not show as an empty bar, so each starts hidden until the board
    // is filled.
    row->SetActive(false);
    screens->board.push_back(std::move(view));
    y += 60.0f;
  }
  screens->achievementsScreen = achievements;
  screens->leaderboardScreen = leaderboard;
  holder->SetActive(true);
}

using FortuneWheel::GameController;
using Reward = GameController::RewardEnum;

// The distances inside a piece are laid out for this size, whose radius is 220; changing it means
// changing them and kPinDistance as well.
constexpr float kWheelSize = 440.0f;
constexpr float kPinDistance = 200.0f;  // reference pixels from the wheel's centre
// Piece i sits at 45 × i degrees and the pointer at 270: at rest, before any turn, piece 6 is under it.
constexpr size_t kPieceUnderThePointer = 6;

// Adds a plain image that lets clicks through, so that a picture lying over a button does not
// swallow its press. The sprite may be null for an image whose picture is chosen later.
UIImage* Picture(SceneObject* o, SpriteRef sprite) {
  auto* image = o->AddComponent<UIImage>();
  image->sprite = std::move(sprite);
  image->raycastTarget = false;
  return image;
}

// One piece: its slice, icon and amount laid out pointing left, and the mark
// the pointer feels, on the rim.
Prefab PieceTemplate() {
  // The build function runs for each piece made from the template, so it takes everything from the
  // root it is given and captures nothing.
  Prefab prefab;
  prefab.name = "Piece";
  prefab.build = [](SceneObject& root) {
    Scene& scene = root.scene();
    auto* rect = root.AddComponent<UIRect>();
    // The piece fills the whole wheel square instead of its slice alone. Turning it about the
    // centre therefore brings the slice to its angle, and turnsChildren makes the icon and the
    // amount go round with it.
    rect->Stretch();
    rect->turnsChildren = true;
    auto* piece = root.AddComponent<FortuneWheel::PieceObject>();
    piece->backgroundImage = Picture(Stretched(scene, "Background", &root), wheelart::Piece());
    // Measured from the centre, the icon covers 129 to 187 and the amount 50 to 126, so the two do
    // not touch and both stay inside the radius of 220. Sprite and text are left empty here
    // because they depend on the prize.
    piece->rewardIcon = Picture(Pinned(scene, "Icon", &root, {0.5f, 0.5f}, {-158.0f, 0.0f}, {58.0f, 58.0f}), nullptr);
    piece->rewardAmount = PinnedCaption(scene, "Amount", &root, {0.5f, 0.5f}, {-88.0f, 0.0f}, {76.0f, 34.0f}, "", 26,
                                        Color::white);
    SceneObject* pin = scene.CreateObject("PinPoint", &root);
    // The tag is the Stopper's own constant, which keeps the mark and the pointer that looks for
    // it in step.
    pin->SetTag(FortuneWheel::Stopper::kPinTag);
    pin->transform().SetLocalPosition({-kPinDistance, 0.0f, 0.0f});
  };
  return prefab;
}

// Wires the GameController in three steps: the prize data from the config, then the template and
// icons, then the window whose labels, images and button it drives. The pieces themselves are not
// created here, only described; wheelParent and pieceTemplate are what they are made from. The
// panel stays inactive when returned.
SceneObject* BuildWheelPanel(Scene& scene, const SceneConfig& config) {
  const WheelConfig& data = config.progression.wheel;
  SceneObject* panel = CanvasScreen(scene, "WheelPanel", nullptr, false, kServiceOrder);
  auto* wheel = panel->AddComponent<GameController>();
  wheel->WheelPanel = panel;
  wheel->turnCost = data.turnCost;
  wheel->controlResultReward = data.controlResultReward;
  wheel->useCustomBackgrounds = data.useCustomBackgrounds;
  // Both lists grow together, so the custom background at index i belongs to piece i. The order of
  // the config's prizes is the order round the wheel.
  for (size_t i = 0; i < data.prizes.size(); ++i) {
    const WheelPrize& p = data.prizes[i];
    GameController::PieceFeatures piece;
    // The config holds the category as a plain value, so its numbering has to follow RewardEnum.
    // Reordering the enum would change what the existing prizes mean.
    piece.rewardCategory = static_cast<Reward>(p.category);
    piece.backgroundColor = p.color;
    piece.backgroundSprite = wheelart::Piece();
    piece.rewardAmount = p.amount;
    piece.rewardChance = p.chance;
    piece.confetiIcon = wheelart::Confetti(piece.rewardCategory);
    wheel->PiecesOfWheel.push_back(piece);
    wheel->CustomBackgrounds.push_back(wheelart::CustomPiece(static_cast<int>(i)));
  }
  // Counts from 0 up to and including Money, which relies on the enum having no gaps and on Money
  // being its last entry. A category added after Money would get no icon until this bound moves.
  for (int c = 0; c <= static_cast<int>(Reward::Money); ++c) {
    wheel->categoryIcons.push_back({static_cast<Reward>(c), wheelart::Icon(static_cast<Reward>(c))});
  }
  wheel->pieceTemplate = PieceTemplate();

  Backdrop(scene, panel, kDim);
  SceneObject* window = Pinned(scene, "Window", panel, {0.5f, 0.5f}, {}, {980.0f, 640.0f});
  Panel(window, kPanel, 28.0f);
  PinnedCaption(scene, "Heading", window, {0.5f, 0.0f}, {0.0f, 14.0f}, {600.0f, 50.0f}, "FORTUNE WHEEL", 38, kGold);
  LabelledButton(scene, "CloseWheelButton", window, {1.0f, 0.0f}, {-14.0f, 14.0f}, {56.0f, 56.0f}, kSlate,
                 "GameController.ClosePanel", "×", 32)
      ->GetComponent<Button>()
      ->cancel = true;

  SceneObject* holder = Pinned(scene, "WheelHolder", window, {0.0f, 0.5f}, {50.0f, 30.0f}, {kWheelSize, kWheelSize});
  // Only this object turns. The rim, the hub and the pointer are its siblings under the holder, so
  // they stand still while the pieces go round.
  SceneObject* spinning = Stretched(scene, "Wheel", holder);
  spinning->GetComponent<UIRect>()->turnsChildren = true;
  wheel->wheelParent = spinning;
  Picture(Pinned(scene, "Rim", holder, {0.5f, 0.5f}, {}, {kWheelSize + 40.0f, kWheelSize + 40.0f}), wheelart::Rim());
  Picture(Pinned(scene, "Hub", holder, {0.5f, 0.5f}, {}, {70.0f, 70.0f}), wheelart::Hub());
  SceneObject* pointer = Pinned(scene, "Pointer", holder, {0.5f, 0.0f}, {0.0f, -30.0f}, {60.0f, 60.0f});
  // The pointer stands straight above the centre at the same distance as the pins, so a pin passes
  // right through its position. Both places use kPinDistance and must go on sharing it.
  pointer->transform().SetLocalPosition({0.0f, kPinDistance, 0.0f});
  pointer->AddComponent<Animator>();
  // Pins 45 degrees apart on a radius of 200 lie 2 × 200 × sin 22.5°, about 153, from each other.
  // A reach of 60 thus covers one pin at most; from about 77 on, two neighbours could be in reach
  // at once.
  pointer->AddComponent<FortuneWheel::Stopper>()->triggerRadius = 60.0f;
  SceneObject* arrow = Stretched(scene, "Arrow", pointer);
  Picture(arrow, wheelart::Pointer());
  // The wobble gets the arrow child as its picture, not the pointer object that carries the
  // Stopper.
  pointer->AddComponent<PointerWobble>()->picture = arrow;

  // The right-hand column: what the pointer shows, the turn button and its cost.
  SceneObject* side = Pinned(scene, "Side", window, {1.0f, 0.5f}, {-40.0f, 30.0f}, {380.0f, 440.0f});
  Panel(side, kPanelSoft, 22.0f);
  PinnedCaption(scene, "HeaderCaption", side, {0.5f, 0.0f}, {0.0f, 16.0f}, {340.0f, 30.0f}, "UNDER THE POINTER", 20,
                kMuted);
  // Filled from the start with the prize resting under the pointer, so the header is never empty.
  SceneObject* headerIcon = Pinned(scene, "rewardImageHeader", side, {0.5f, 0.0f}, {-60.0f, 60.0f}, {80.0f, 80.0f});
  wheel->rewardImageHeader = Picture(headerIcon, nullptr);
  wheel->rewardTextHeader =
      PinnedCaption(scene, "rewardTextHeader", side, {0.5f, 0.0f}, {50.0f, 60.0f}, {140.0f, 80.0f}, "", 44, kGold);
  // With six prizes or fewer there is no piece 6, and the check keeps the lookup inside the list.
  if (kPieceUnderThePointer < data.prizes.size()) {
    const WheelPrize& resting = data.prizes[kPieceUnderThePointer];
    wheel->rewardImageHeader->sprite = wheelart::Icon(static_cast<Reward>(resting.category));
    wheel->rewardTextHeader->text = std::to_string(resting.amount);
  }
  SceneObject* turn = LabelledButton(scene, "TurnButton", side, {0.5f, 1.0f}, {0.0f, -110.0f}, {300.0f, 96.0f},
                                     kGreen, "GameController.TurnWheel", "SPIN", 48);
  auto* turnButton = turn->GetComponent<Button>();
  turnButton->defaultSelected = true;
  wheel->turnButton = turnButton;
  PinnedCaption(scene, "CostCaption", side, {0.5f, 1.0f}, {-60.0f, -50.0f}, {120.0f, 34.0f}, "COST", 22, kMuted);
  wheel->turnCostText =
      PinnedCaption(scene, "turnCostText", side, {0.5f, 1.0f}, {30.0f, -50.0f}, {80.0f, 34.0f}, "", 26, kGold);
  Picture(Pinned(scene, "CostCoin", side, {0.5f, 1.0f}, {90.0f, -50.0f}, {32.0f, 32.0f}), wheelart::Icon(Reward::Gold));
  PinnedCaption(scene, "Free", side, {0.5f, 1.0f}, {0.0f, -18.0f}, {340.0f, 26.0f}, "every spin is free", 18, kMuted);

  // The prize pop-up, over the wheel.
  SceneObject* popup = Pinned(scene, "popupPanel", window, {0.5f, 0.5f}, {0.0f, 30.0f}, {560.0f, 380.0f});
  Panel(popup, {0.14f, 0.18f, 0.42f, 0.98f}, 28.0f);
  PinnedCaption(scene, "Won", popup, {0.5f, 0.0f}, {0.0f, 18.0f}, {480.0f, 50.0f}, "YOU WON", 40, kGold);
  wheel->rewardImagePopup = Picture(Pinned(scene, "rewardImagePopup", popup, {0.5f, 0.0f}, {-70.0f, 86.0f},
                                           {120.0f, 120.0f}), nullptr);
  wheel->rewardTextPopup = PinnedCaption(scene, "rewardTextPopup", popup, {0.5f, 0.0f}, {80.0f, 86.0f},
                                         {180.0f, 120.0f}, "", 60, Color::white);
  // CLAIM and WATCH VIDEO only name their operations; what the prize is worth stays with the
  // controller, so these buttons need no argument.
  LabelledButton(scene, "ClaimButton", popup, {0.5f, 1.0f}, {-130.0f, -30.0f}, {230.0f, 76.0f}, kGreen,
                 "GameController.ClaimReward", "CLAIM", 34)
      ->GetComponent<Button>()
      ->defaultSelected = true;
  LabelledButton(scene, "VideoButton", popup, {0.5f, 1.0f}, {130.0f, -30.0f}, {230.0f, 76.0f}, kBlue,
                 "GameController.CallRewardedAd", "WATCH VIDEO", 26);
  // Switched off only after its children are built; the controller keeps the reference and so can
  // show it again after a turn.
  popup->SetActive(false);
  wheel->popupPanel = popup;

  SceneObject* confetti = Pinned(scene, "Confetti", window, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  wheel->confetiEffect = confetti->AddComponent<ParticleEffect>();
  return panel;
}

// Picks the operation that pays out a day. The switch has no default, so compilers that check enum
// switches can warn when a new kind lacks its case. Coins break out to the last return, which also
// gives every path a value.
const char* DailyOperation(DailyReward::Kind kind) {
  switch (kind) {
    case DailyReward::Kind::Face: return "DailyRewardsHandler.RewardFace";
    case DailyReward::Kind::Character: return "DailyRewardsHandler.RewardSnake";
    case DailyReward::Kind::Coins: break;
  }
  return "DailyRewardsHandler.DailyRewardCoins";
}

// What a day gives, as the card shows it: the coins, the face on a head, or the character's head.
void DayReward(Scene& scene, SceneObject* card, const DailyReward& day, const AppearanceConfig& looks) {
  SceneObject* icon = Pinned(scene, "Icon", card, {0.5f, 0.0f}, {0.0f, 50.0f}, {64.0f, 64.0f});
  std::string what;
  switch (day.kind) {
    case DailyReward::Kind::Coins:
      Picture(icon, wheelart::Icon(Reward::Gold));
      what = std::to_string(day.argument);
      break;
    case DailyReward::Kind::Face:
      // The plain head is tinted so that the face stretched over it stands out; the argument of a
      // face day is the mask's number.
      Picture(icon, art::Get("head"))->color = {0.55f, 0.62f, 0.85f, 1.0f};
      Picture(Stretched(scene, "Face", icon), art::Get(art::MaskName(day.argument)));
      what = "FACE";
      break;
    case DailyReward::Kind::Character: {
      // For a character day the argument is an index into the appearance list, so the order of
      // that list decides who is given. The head takes the first of the character's colours, or
      // white when it has none.
      const ColorTemplateConfig& character = looks.characters[static_cast<size_t>(day.argument)];
      Picture(icon, art::Get("head"))->color = character.colors.empty() ? Color::white : character.colors.front();
      Picture(Stretched(scene, "Eyes", icon), art::Get("eyes"));
      what = character.name;
      // The cast type matters: toupper is undefined for negative values, which a plain char can
      // hold for bytes above 127.
      std::transform(what.begin(), what.end(), what.begin(), [](unsigned char c) { return std::toupper(c); });
      break;
    }
  }
  // Coin amounts are short and get size 26; words such as a character's name get 20 to fit the 116
  // wide label.
  PinnedCaption(scene, "Reward", card, {0.5f, 0.0f}, {0.0f, 124.0f}, {116.0f, 34.0f}, what,
                day.kind == DailyReward::Kind::Coins ? 26 : 20, kGold);
}

// Each configured day becomes two things under one index: a calendar entry that knows how to pay,
// and a card that shows it. The handler lives on an object of its own outside the panel, so it is
// not hidden together with the calendar.
SceneObject* BuildDailyPanel(Scene& scene, const SceneConfig& config) {
  scene.CreateObject("DailyRewardsHandler")->AddComponent<DailyRewardsHandler>();
  SceneObject* panel = CanvasScreen(scene, "DailyPanel", nullptr, false, kServiceOrder);
  auto* calendar = panel->AddComponent<DailyRewardCalendar>();
  auto* view = panel->AddComponent<DailyCalendarView>();
  view->calendar = calendar;
  Backdrop(scene, panel, kDim);
  SceneObject* window = Pinned(scene, "Window", panel, {0.5f, 0.5f}, {}, {1040.0f, 470.0f});
  Panel(window, kPanel, 28.0f);
  PinnedCaption(scene, "Heading", window, {0.5f, 0.0f}, {0.0f, 14.0f}, {600.0f, 50.0f}, "DAILY REWARDS", 38, kGold);
  LabelledButton(scene, "CloseDailyButton", window, {1.0f, 0.0f}, {-14.0f, 14.0f}, {56.0f, 56.0f}, kSlate,
                 "ProgressionMenu.CloseDaily", "×", 32)
      ->GetComponent<Button>()
      ->cancel = true;
  const float cardWidth = 128.0f, gap = 12.0f;
  // Starts three steps left of the middle, so seven cards are centred: x runs -420, -280, -140, 0,
  // 140, 280, 420. Another number of days needs another factor than 3.
  float x = -(cardWidth + gap) * 3.0f;
  const auto& days = config.progression.dailyRewards;
  // Days beyond kDays are dropped, since the view has no card for them; with fewer days the
  // remaining cards keep empty references.
  for (size_t i = 0; i < days.size() && i < DailyCalendarView::kDays; ++i) {
    DailyRewardCalendar::Day day;
    // The argument travels as text beside the operation's name: a coins day of 50 stores
    // "DailyRewardsHandler.DailyRewardCoins" with "50".
    day.onClaim.AddOperation(DailyOperation(days[i].kind), std::to_string(days[i].argument));
    calendar->days.push_back(std::move(day));
    SceneObject* card = Pinned(scene, "Day", window, {0.5f, 0.0f}, {x, 86.0f}, {cardWidth, 210.0f});
    DailyCalendarView::Card& view_card = view->cards[i];
    view_card.back = Panel(card, kPanelSoft, 18.0f);
    PinnedCaption(scene, "Number", card, {0.5f, 0.0f}, {0.0f, 10.0f}, {110.0f, 30.0f}, "DAY " + std::to_string(i + 1),
                  22, Color::white);
    DayReward(scene, card, days[i], config.appearance);
    view_card.state = PinnedCaption(scene, "State", card, {0.5f, 1.0f}, {0.0f, -10.0f}, {116.0f, 28.0f}, "", 18, kMuted);
    x += cardWidth + gap;
  }
  SceneObject* claim = LabelledButton(scene, "ClaimDayButton", window, {0.5f, 1.0f}, {0.0f, -62.0f}, {280.0f, 72.0f},
                                      kGreen, "DailyCalendarView.Claim", "CLAIM", 34);
  claim->GetComponent<Button>()->defaultSelected = true;
  view->claimButton = claim->GetComponent<Button>();
  view->status = PinnedCaption(scene, "Status", window, {0.5f, 1.0f}, {0.0f, -18.0f}, {700.0f, 30.0f}, "", 20, kMuted);
  return panel;
}

// The four progression entries, low on the menu between the tips and the right-hand column.
Button* BuildMenuButtons(Scene& scene, GameManager& game) {
  SceneObject* menu = game.mainMenuCanvas.get();
  if (!menu) return nullptr;
  Button* wheelButton = nullptr;
  // The band is exactly the two by two grid: 155 + 145 = 300 wide and 40 + 32 = 72 high, with gaps
  // of 10 and 8 between the buttons.
  SceneObject* band = Pinned(scene, "ProgressionButtons", menu, {0.0f, 0.0f}, {742.0f, 626.0f}, {300.0f, 72.0f});
  struct Entry {
    const char* name;
    const char* operation;
    const char* label;
    vec2 offset;
  };
  // The wheel's entry has to stay first, because the loop below returns the first button it makes
  // as the wheel button.
  const Entry entries[] = {{"WheelButton", "ProgressionMenu.OpenWheel", "WHEEL", {0, 0}},
                           {"DailyButton", "ProgressionMenu.OpenDaily", "DAILY", {155, 0}},
                           {"AchievementsButton", "MainMenuGUI.OnAchievementButtonClicked", "ACHIEVEMENTS", {0, 40}},
                           {"LeaderboardButton", "MainMenuGUI.OnLeaderboardClick", "LEADERBOARD", {155, 40}}};
  for (const Entry& e : entries) {
    SceneObject* b = LabelledButton(scene, e.name, band, {0.0f, 0.0f}, e.offset, {145.0f, 32.0f}, kSlate,
                                    e.operation, e.label, 16);
    if (!wheelButton) wheelButton = b->GetComponent<Button>();
  }
  return wheelButton;
}

}  // namespace

// Without a main menu the wheel button stays null, yet the panels are still built. ProgressionMenu
// gets its references one after the other within this call, so its methods are of use only once it
// has returned.
void BuildProgressionScreens(Scene& scene, const SceneConfig& config, GameManager& game) {
  BuildServiceScreens(scene, config);
  auto* screens = scene.CreateObject("ProgressionMenu")->AddComponent<ProgressionMenu>();
  screens->wheelButton = BuildMenuButtons(scene, game);
  screens->wheelPanel = BuildWheelPanel(scene, config);
  screens->dailyPanel = BuildDailyPanel(scene, config);

  auto* bindings = scene.CreateObject("ProgressionBindings")->AddComponent<ProgressionBindings>();
  // The three screens where the player changes looks are handed over as they are; their order is
  // mask, skins, then the look and feel board.
  bindings->lookScreens = {game.maskCanvas, game.skinsCanvas, game.snakeLooknFellBoard};
}

}  // namespace zk
