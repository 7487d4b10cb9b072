/*
 * Builds the duel's screens and overlays once, and links them to the components that run a duel.
 * The values flow from DuelConfig into those components, and the built objects are handed to
 * GameManager, the duel controller, the population's text lists and the standings, which hold them
 * from then on. The ready countdown, the timer and the player's marker hang under one duel object
 * that starts switched off; the search panel, the live board and the result screen are canvases of
 * their own, so that object does not show or hide them. The player's snake, the camera and the
 * menu are read from GameManager while building, so they have to be in place first.
 */
#include "scene/duel/DuelObjects.h"

#include <algorithm>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/duel/DuelModeController.h"
#include "game/duel/DuelReadyCountdown.h"
#include "game/duel/DuelStandings.h"
#include "game/duel/TimerCountdown.h"
#include "game/flow/GameManager.h"
#include "game/menus/UpdateUIImageOverSprite.h"
#include "game/rivals/Population.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "scene/ScreenStyle.h"
#include "scene/art/DuelArt.h"
#include "scene/menus/LoadingSweep.h"

namespace zk {
namespace {

using namespace style;

// One row for each of the four duellists.
constexpr int kBoardRows = 4;
// Reference pixels of one live board row; the plate's height and the rows' positions both follow
// from it.
constexpr float kRowHeight = 34.0f;
// The duel's own accent, shared by the search bar's glow, the live board's title and the menu's
// DUEL button.
const Color kDuelRed{0.93f, 0.42f, 0.30f, 1.0f};
// Reference pixels a snake's name takes above its crown, with a gap.
constexpr float kNameRoom = 26.0f;

// Turning raycastTarget off lets presses pass through to what lies beneath, so a plate drawn over
// the arena does not swallow the player's touches. Use Panel directly where a plate is meant to
// stop them.
UIImage* Decor(SceneObject* o, const Color& color, float radius) {
  UIImage* image = Panel(o, color, radius);
  image->raycastTarget = false;
  return image;
}

// The pretended search for opponents, over the menu until the duel starts.
SceneObject* BuildSearchingPanel(Scene& scene) {
  SceneObject* screen = CanvasScreen(scene, "lookingForPlayersPanel", nullptr, false, kPromptOrder);
  Backdrop(scene, screen, {0.01f, 0.02f, 0.08f, 0.82f});
  SceneObject* panel = Pinned(scene, "Panel", screen, {0.5f, 0.5f}, {}, {620.0f, 280.0f});
  Panel(panel, kPanel, 30.0f);
  PinnedCaption(scene, "Title", panel, {0.5f, 0.0f}, {0.0f, 34.0f}, {560.0f, 60.0f}, "LOOKING FOR PLAYERS", 44, kGold);
  PinnedCaption(scene, "Line", panel, {0.5f, 0.0f}, {0.0f, 104.0f}, {560.0f, 40.0f}, "You against three rivals",
                28, Color::white);
  SceneObject* bar = Pinned(scene, "Bar", panel, {0.5f, 0.0f}, {0.0f, 172.0f}, {360.0f, 14.0f});
  Decor(bar, kSlate, 7.0f);
  SceneObject* glow = Pinned(scene, "Glow", bar, {0.0f, 0.5f}, {}, {120.0f, 14.0f});
  Decor(glow, kDuelRed, 7.0f);
  // The glow starts at the bar's left edge, so the way left to it is the bar's width less its own:
  // after 240 its right edge meets the bar's right end. Change this along with either width.
  glow->AddComponent<LoadingSweep>()->travel = 360.0f - 120.0f;
  PinnedCaption(scene, "Hint", panel, {0.5f, 1.0f}, {0.0f, -28.0f}, {560.0f, 30.0f},
                "Outlive them, or lead on points when the time is up", 20, kMuted)
      ->shadow = false;
  return screen;
}

// The big number of the ready countdown, in the middle of the view.
SceneObject* BuildReadyCountdown(Scene& scene, SceneObject* duel, const DuelConfig& config,
                                 DuelModeController* controller) {
  SceneObject* ready = scene.CreateObject("duelReadyCount", duel, false);
  ready->AddComponent<UIRect>()->Pin({0.5f, 0.5f}, {0.0f, -20.0f}, {360.0f, 260.0f});
  // The caption takes the top 50 of the 260 high box and the number the bottom 200, which leaves
  // 10 between them.
  PinnedCaption(scene, "Caption", ready, {0.5f, 0.0f}, {0.0f, 0.0f}, {360.0f, 50.0f}, "GET READY", 40, kGold);
  auto* countdown = ready->AddComponent<DuelReadyCountdown>();
  // The countdown and the controller refer to each other; the other half of the link, and the
  // timer it needs, are set in BuildDuelObjects once those objects exist.
  countdown->duelModeController = controller;
  countdown->countdownValue = config.countdownValue;
  countdown->countdownText =
      Caption(Pinned(scene, "countdownText", ready, {0.5f, 1.0f}, {}, {360.0f, 200.0f}), "", 180, Color::white);
  return ready;
}

// The seconds left, top centre.
SceneObject* BuildTimer(Scene& scene, SceneObject* duel, const DuelConfig& config) {
  SceneObject* timer = Pinned(scene, "duelTimer", duel, {0.5f, 0.0f}, {0.0f, 18.0f}, {200.0f, 86.0f});
  // Off even when the duel object is switched on, so it has to be activated separately once the
  // ready countdown has had its turn.
  timer->SetActive(false);
  Decor(timer, kPanelSoft, 24.0f);
  PinnedCaption(scene, "Caption", timer, {0.5f, 0.0f}, {0.0f, 6.0f}, {180.0f, 24.0f}, "TIME", 20, kMuted)->shadow =
      false;
  auto* countdown = timer->AddComponent<TimerCountdown>();
  countdown->timerCount = config.timerCount;
  countdown->timerText =
      Caption(Pinned(scene, "timerText", timer, {0.5f, 1.0f}, {0.0f, -6.0f}, {180.0f, 56.0f}), "", 50, Color::white);
  return timer;
}

// "YOU" over the player's head, above its crown and the name it wears: with
// four snakes on one screen the player finds its own at a glance.
SceneObject* BuildPlayerMarker(Scene& scene, SceneObject* duel, GameManager& game, float orthographicSize) {
  SceneObject* marker = scene.CreateObject("PlayerMarker", duel);
  auto* rect = marker->AddComponent<UIRect>();
  // Anchored to a single corner, with the pivot at the bottom centre: the position given to the
  // marker is the point where its arrow ends, and the label stands above it.
  rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
  rect->pivot = {0.5f, 1.0f};
  rect->size = {80.0f, 40.0f};
  PinnedCaption(scene, "Label", marker, {0.5f, 0.0f}, {}, {80.0f, 26.0f}, "YOU", 20, kGold);
  PinnedCaption(scene, "Arrow", marker, {0.5f, 1.0f}, {}, {40.0f, 18.0f}, "▼", 16, kGold);
  auto* follow = marker->AddComponent<UpdateUIImageOverSprite>();
  follow->uiTransform = marker;
  // The duel object needs its Canvas before this runs, otherwise there is none to find here.
  follow->canvas = duel->GetComponent<Canvas>();
  // Each step may come up empty: without a player, a snake record or a head the marker is still
  // built, only with no target set.
  const SceneObject* player = game.playerSnake.get();
  const Snake* record = player ? player->GetComponent<Snake>() : nullptr;
  SnakeHead* head = record ? record->snakeHead.get() : nullptr;
  // How far above the head's centre its crown reaches, in world units.
  float reach = 0.5f;
  // The crown's top is its height above the head plus half its sprite; a crown without a sprite
  // counts by its position alone. At z 0.6 with a sprite 0.8 high the reach is 1.0, while a low
  // crown or none leaves 0.5.
  if (const SceneObject* crown = record ? record->crownObject.get() : nullptr) {
    const SpriteRenderer* look = crown->GetComponent<SpriteRenderer>();
    const float half = look && look->sprite ? 0.5f * look->sprite->worldHeight() : 0.0f;
    reach = std::max(reach, crown->transform().localPosition().z + half);
  }
  // World units become reference pixels through the view's height, which is twice
  // orthographicSize. At size 18 the view is 36 units high, so a reach of 1.0 gives
  // kReferenceHeight / 36, plus the room for the name. This is worked out once, so it holds only
  // for the size the duel's view really uses and the crown worn at this moment.
  follow->offsetAmount = reach * Canvas::kReferenceHeight / (2.0f * orthographicSize) + kNameRoom;
  if (head) follow->targetTransform = &head->gameObject();
  return marker;
}

// The four duellists by points, top left, under the row of the in-match MENU and pause buttons.
SceneObject* BuildBoard(Scene& scene, Population* population) {
  // Live only: the result screen lists the standings as the duel ended them.
  SceneObject* board = CanvasScreen(scene, "scoreboardCanvas_Duel", nullptr, false, kBoardOrder);
  // Four rows of 34 and 60 for the title and edges make 196. The rows start at 52, 86, 120 and
  // 154, so the last ends at 188, 8 above the plate's bottom.
  const vec2 plateSize{300.0f, 60.0f + kRowHeight * kBoardRows};
  SceneObject* plate = Pinned(scene, "Plate", board, {0.0f, 0.0f}, {18.0f, 120.0f}, plateSize);
  Decor(plate, kPanelSoft, 20.0f);
  PinnedCaption(scene, "Title", plate, {0.5f, 0.0f}, {0.0f, 10.0f}, {260.0f, 34.0f}, "DUEL", 26, kDuelRed);
  for (int r = 0; r < kBoardRows; ++r) {
    const float y = 52.0f + static_cast<float>(r) * kRowHeight;
    SceneObject* row = Pinned(scene, ("Row " + std::to_string(r + 1)).c_str(), plate, {0.0f, 0.0f}, {0.0f, y},
                              {300.0f, kRowHeight});
    if (r % 2 == 0) Decor(row, {1.0f, 1.0f, 1.0f, 0.05f}, 12.0f);
    PinnedCaption(scene, "Rank", row, {0.0f, 0.5f}, {10.0f, 0.0f}, {34.0f, kRowHeight}, std::to_string(r + 1), 22,
                  r == 0 ? kGold : kMuted);
    Text* name = PinnedCaption(scene, "Name", row, {0.0f, 0.5f}, {46.0f, 0.0f}, {170.0f, kRowHeight}, "", 22,
                               r == 0 ? kGold : Color::white);
    name->alignment = Text::Alignment::Left;
    Text* score = PinnedCaption(scene, "Score", row, {1.0f, 0.5f}, {-12.0f, 0.0f}, {80.0f, kRowHeight}, "", 22, kMuted);
    score->alignment = Text::Alignment::Right;
    // Name and score are appended together, best rank first, so the same index in both lists means
    // the same row. That index equals the rank only if the lists were empty before. Without a
    // population the board is still built, with its texts left blank.
    if (population) {
      population->nameTextDuel.emplace_back(name);
      population->scoreTextDuel.emplace_back(score);
    }
  }
  return board;
}

// One result picture with its word, at the top of the panel's left half.
SceneObject* ResultPicture(Scene& scene, const char* name, SceneObject* panel, const char* picture, const char* word,
                           const Color& color, bool active) {
  // Both result pictures use this same rectangle, so only one may be active at a time. It ends at
  // 262, just above the reason line at 266.
  SceneObject* o = Pinned(scene, name, panel, {0.0f, 0.0f}, {30.0f, 26.0f}, {420.0f, 236.0f});
  o->SetActive(active);
  SceneObject* image = Pinned(scene, "Picture", o, {0.5f, 0.0f}, {}, {150.0f, 150.0f});
  auto* ui = image->AddComponent<UIImage>();
  ui->sprite = art::DuelSprite(picture);
  ui->raycastTarget = false;
  PinnedCaption(scene, "Word", o, {0.5f, 1.0f}, {}, {420.0f, 76.0f}, word, 64, color);
  return o;
}

// Every duellist as the duel ended them, best first, in the panel's right half.
void BuildStandings(Scene& scene, SceneObject* panel, DuelStandings& standings) {
  SceneObject* plate = Pinned(scene, "Standings", panel, {1.0f, 0.0f}, {-30.0f, 30.0f}, {400.0f, 276.0f});
  Decor(plate, kPanelSoft, 20.0f);
  PinnedCaption(scene, "Title", plate, {0.5f, 0.0f}, {0.0f, 8.0f}, {360.0f, 32.0f}, "STANDINGS", 24, kMuted)->shadow =
      false;
  constexpr float kResultRow = 56.0f;
  // The four lists grow in step, one entry each per row, so index r has to mean the same duellist
  // in all of them. With four rows the last starts at 212 and ends at 268, inside the 276 high
  // plate.
  for (size_t r = 0; r < DuelStandings::kSnakes; ++r) {
    const float y = 44.0f + static_cast<float>(r) * kResultRow;
    SceneObject* row = Pinned(scene, ("Row " + std::to_string(r + 1)).c_str(), plate, {0.0f, 0.0f}, {0.0f, y},
                              {400.0f, kResultRow});
    if (r % 2 == 0) Decor(row, {1.0f, 1.0f, 1.0f, 0.05f}, 14.0f);
    standings.rows.emplace_back(row);
    standings.rankTexts.emplace_back(PinnedCaption(scene, "Rank", row, {0.0f, 0.5f}, {12.0f, 0.0f},
                                                   {40.0f, kResultRow}, "", 26, r == 0 ? kGold : kMuted));
    Text* name = PinnedCaption(scene, "Name", row, {0.0f, 0.5f}, {58.0f, 0.0f}, {230.0f, kResultRow}, "", 26,
                               Color::white);
    name->alignment = Text::Alignment::Left;
    standings.nameTexts.emplace_back(name);
    Text* score = PinnedCaption(scene, "Score", row, {1.0f, 0.5f}, {-16.0f, 0.0f}, {100.0f, kResultRow}, "", 26,
                                Color::white);
    score->alignment = Text::Alignment::Right;
    standings.scoreTexts.emplace_back(score);
  }
  standings.playerColor = kGold;
  standings.otherColor = Color::white;
  // Faded rather than hidden, so an eaten duellist's row can still be read.
  standings.eatenColor = kMuted.WithAlpha(0.55f);
}

// The duel's result: won or lost and why, the final standings, and the ways
// out. A duel pays no coins, so no video is offered: it would have nothing to give.
SceneObject* BuildResultScreen(Scene& scene, GameManager& game, DuelStandings& standings) {
  SceneObject* result = CanvasScreen(scene, "gameOverDuelCanvas", nullptr, false, kResultOrder);
  SceneObject* dim = Stretched(scene, "Dim", result);
  Panel(dim, kDim, 0.0f);  // also keeps presses off the arena behind
  SceneObject* panel = Pinned(scene, "Panel", result, {0.5f, 0.5f}, {}, {900.0f, 470.0f});
  Panel(panel, kPanel, 30.0f);
  // The lost picture starts shown and the won one hidden; showing a win means switching both.
  game.gameOverImage = ResultPicture(scene, "gameOverImage", panel, "duel_lost", "YOU LOST", kRed, true);
  game.duelWonImage = ResultPicture(scene, "duelWonImage", panel, "duel_won", "YOU WON!", kGold, false);
  standings.reasonText =
      PinnedCaption(scene, "Reason", panel, {0.0f, 0.0f}, {30.0f, 266.0f}, {420.0f, 40.0f}, "", 30, kMuted);
  BuildStandings(scene, panel, standings);

  // The handler is given as text, which the compiler does not check: renaming the GameManager
  // method means changing it here too. The two buttons stand 240 apart and are 220 wide, leaving a
  // gap of 20.
  SceneObject* menu = ResultButton(scene, "DuelMenuButton", panel, {-120.0f, 356.0f}, {220.0f, 84.0f}, kSlate,
                                   "GameManager.OnGameOverPlayButton");
  Caption(Pinned(scene, "Label", menu, {0.5f, 0.5f}, {}, {200.0f, 70.0f}), "MENU", 34, Color::white);
  menu->GetComponent<Button>()->cancel = true;  // Escape and the gamepad's east leave to the menu
  SceneObject* again = ResultButton(scene, "DuelReplayButton", panel, {120.0f, 356.0f}, {220.0f, 84.0f}, kBlue,
                                    "GameManager.OnReplayButtonPressed");
  again->GetComponent<Button>()->defaultSelected = true;  // Enter duels again
  Caption(Pinned(scene, "Label", again, {0.5f, 0.5f}, {}, {200.0f, 70.0f}), "REPLAY", 34, Color::white);
  return result;
}

}  // namespace

// Call it once per scene, after the player, the camera and the main menu are set on the
// GameManager. A missing camera, player or menu is skipped and its link stays unset; a null
// population only leaves the live board unfilled.
void BuildDuelObjects(Scene& scene, const DuelConfig& config, GameManager& game, Population* population) {
  game.duelScreenOffsetPosition = config.duelScreenOffsetPosition;

  // Created inactive, so its children stay hidden whatever their own state until the duel is
  // enabled. The Canvas comes first because the marker looks it up on this object.
  SceneObject* duel = scene.CreateObject("duelModeObject", nullptr, false);
  duel->AddComponent<Canvas>()->sortingOrder = kBoardOrder;
  auto* controller = duel->AddComponent<DuelModeController>();
  controller->orthographicSize = config.orthographicSize;
  controller->playAreaMargin = config.duelPlayAreaValue;
  controller->turnBackSpeed = config.turnBackSpeed;
  game.duelModeObject = duel;
  if (const Camera* camera = game.cam.get()) controller->camera = &camera->gameObject();
  controller->playerSnake = game.playerSnake;
  const SceneObject* player = game.playerSnake.get();
  const Snake* record = player ? player->GetComponent<Snake>() : nullptr;
  if (SnakeHead* head = record ? record->snakeHead.get() : nullptr) controller->playerHead = &head->gameObject();
  controller->lookingForPlayersPanel = BuildSearchingPanel(scene);

  SceneObject* ready = BuildReadyCountdown(scene, duel, config, controller);
  controller->readyCountText = ready;
  game.duelReadyCount = ready;
  SceneObject* timer = BuildTimer(scene, duel, config);
  game.duelTimer = timer;
  // Linked only now because the timer is built after the countdown that refers to it.
  ready->GetComponent<DuelReadyCountdown>()->timer = timer;
  SceneObject* marker = BuildPlayerMarker(scene, duel, game, config.orthographicSize);

  game.scoreboardCanvas_Duel = BuildBoard(scene, population);
  // Lives on the duel object although its texts belong to the result screen, and must exist before
  // BuildResultScreen fills its lists.
  auto* standings = duel->AddComponent<DuelStandings>();
  standings->playerMarker = marker;
  game.gameOverDuelCanvas = BuildResultScreen(scene, game, *standings);

  // The menu's way in: between the title and the name card, placed from the left as that card is.
  if (SceneObject* menu = game.mainMenuCanvas.get()) {
    LabelledButton(scene, "DuelButton", menu, {0.0f, 0.0f}, {520.0f, 258.0f}, {240.0f, 64.0f}, kDuelRed,
                   "GameManager.EnableDuelObject", "DUEL", 32);
  }
}

}  // namespace zk
