#include "scene/flow/Screens.h"

#include <string>

#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/flow/GameManager.h"
#include "game/flow/ResultSummary.h"
#include "game/replay/ReplayButtons.h"
#include "game/menus/TextEffect.h"
#include "game/rivals/Population.h"
#include "scene/AdOverlay.h"
#include "scene/menus/LoadingSweep.h"
#include "scene/menus/MenuScreen.h"
#include "scene/rivals/ScoreboardLook.h"
#include "scene/ScreenStyle.h"

namespace zk {
namespace {

using namespace style;

constexpr float kBoardWidth = 340.0f;
constexpr float kBoardMargin = 18.0f;
constexpr float kHintWidth = 520.0f;
constexpr float kCompactHintLeft = 24.0f;
constexpr float kCompactHintWidth = 480.0f;

SceneObject* Screen(Scene& scene, const char* name, SceneObject* parent, bool active) {
  return scene.CreateObject(name, parent, active);
}

// A panel that only shows: presses go through it to the steering controls below.
UIImage* Decor(SceneObject* o, const Color& color, float radius) {
  UIImage* image = Panel(o, color, radius);
  image->raycastTarget = false;
  return image;
}

// The result screen: the length (and a mark when it is a new best), the
// match's kills, time alive and best place, the coins, the double-coins
// video, and back to the menu or again.
void BuildResultScreen(Scene& scene, SceneObject* result, GameManager& game) {
  result->AddComponent<Canvas>()->sortingOrder = kResultOrder;
  SceneObject* dim = scene.CreateObject("Dim", result);
  dim->AddComponent<UIRect>()->Stretch();
  Panel(dim, kDim, 0.0f);  // also keeps presses off the arena behind
  SceneObject* panel = Pinned(scene, "Panel", result, {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 540.0f});
  Panel(panel, kPanel, 30.0f);
  auto* summary = result->AddComponent<ResultSummary>();

  PinnedCaption(scene, "LengthCaption", panel, {0.5f, 0.0f}, {0.0f, 22.0f}, {500.0f, 28.0f}, "YOUR LENGTH", 22, kMuted)
      ->shadow = false;
  SceneObject* length = Pinned(scene, "GameOverLenghtText", panel, {0.5f, 0.0f}, {0.0f, 44.0f}, {300.0f, 84.0f});
  game.GameOverLenghtText = Caption(length, "0", 72, Color::white);
  SceneObject* best = Pinned(scene, "NewBest", panel, {0.5f, 0.0f}, {196.0f, 66.0f}, {132.0f, 40.0f});
  Panel(best, kGold, 20.0f)->raycastTarget = false;
  Caption(Pinned(scene, "Label", best, {0.5f, 0.5f}, {}, {124.0f, 34.0f}), "NEW BEST", 22, kPanel)->shadow = false;
  best->SetActive(false);
  summary->newBestMark = best;

  // Three small figures in a row.
  const struct {
    const char* name;
    const char* caption;
    float x;
    Ref<Text> ResultSummary::*label;
  } figures[] = {{"Kills", "KILLS", -176.0f, &ResultSummary::killsText},
                 {"TimeAlive", "TIME ALIVE", 0.0f, &ResultSummary::timeText},
                 {"BestRank", "BEST RANK", 176.0f, &ResultSummary::rankText}};
  for (const auto& f : figures) {
    SceneObject* cell = Pinned(scene, f.name, panel, {0.5f, 0.0f}, {f.x, 136.0f}, {164.0f, 70.0f});
    Decor(cell, kPanelSoft, 16.0f);
    PinnedCaption(scene, "Caption", cell, {0.5f, 0.0f}, {0.0f, 4.0f}, {156.0f, 24.0f}, f.caption, 17, kMuted)->shadow =
        false;
    summary->*f.label = Caption(Pinned(scene, "Value", cell, {0.5f, 1.0f}, {0.0f, -4.0f}, {156.0f, 40.0f}), "0", 30,
                                Color::white);
  }

  PinnedCaption(scene, "CoinsCaption", panel, {0.5f, 0.0f}, {0.0f, 218.0f}, {500.0f, 26.0f}, "COINS EARNED", 20,
                kMuted)
      ->shadow = false;
  SceneObject* coins = Pinned(scene, "FinalCoins", panel, {0.5f, 0.0f}, {0.0f, 242.0f}, {500.0f, 50.0f});
  game.FinalCoins = Caption(coins, "0", 42, kGold);

  // Says what it does: a video, then twice the coins.
  SceneObject* twice = ResultButton(scene, "DoubleCoinsButton", panel, {0.0f, 306.0f}, {420.0f, 96.0f}, kGreen,
                                    "GameManager.GetDoubleCoins");
  SceneObject* badge = Pinned(scene, "Badge", twice, {0.0f, 0.5f}, {14.0f, 0.0f}, {92.0f, 64.0f});
  Panel(badge, kGold, 30.0f)->raycastTarget = false;
  Caption(Pinned(scene, "Times", badge, {0.5f, 0.5f}, {}, {80.0f, 50.0f}), "2×", 34, kPanel)->shadow = false;
  SceneObject* doubled = Pinned(scene, "Final2xCoins", twice, {0.5f, 0.0f}, {40.0f, 6.0f}, {280.0f, 52.0f});
  game.Final2xCoins = Caption(doubled, "0", 42, Color::white);
  Caption(Pinned(scene, "Watch", twice, {0.5f, 1.0f}, {40.0f, -6.0f}, {280.0f, 30.0f}), "WATCH A VIDEO", 20,
          {1.0f, 1.0f, 1.0f, 0.85f});

  SceneObject* menu = ResultButton(scene, "GameOverPlayButton", panel, {-110.0f, 420.0f}, {200.0f, 84.0f}, kSlate,
                                   "GameManager.OnGameOverPlayButton");
  Caption(Pinned(scene, "Label", menu, {0.5f, 0.5f}, {}, {180.0f, 70.0f}), "MENU", 34, Color::white);
  SceneObject* again = ResultButton(scene, "ReplayButton", panel, {110.0f, 420.0f}, {200.0f, 84.0f}, kBlue,
                                    "GameManager.OnReplayButtonPressed");
  again->GetComponent<Button>()->defaultSelected = true;  // Enter plays again
  Caption(Pinned(scene, "Label", again, {0.5f, 0.5f}, {}, {180.0f, 70.0f}), "REPLAY", 34, Color::white);

  // The match just played, again from its start (where matches are recorded).
  if (!scene.platform().canWatchReplays) return;
  panel->AddComponent<ReplayButtons>();
  SceneObject* watch = ResultButton(scene, "WatchButton", panel, {-205.0f, 22.0f}, {120.0f, 48.0f}, kSlate,
                                    "ReplayButtons.Watch");
  Caption(Pinned(scene, "Label", watch, {0.5f, 0.5f}, {}, {110.0f, 40.0f}), "WATCH", 22, Color::white);
}

// A full-screen cover with the game's name and a word of what is happening.
void BuildCover(Scene& scene, SceneObject* screen, const char* line, const Color& backdrop) {
  screen->AddComponent<Canvas>()->sortingOrder = kLoadingOrder;
  SceneObject* cover = Backdrop(scene, screen, backdrop);
  PinnedCaption(scene, "Title", cover, {0.5f, 0.5f}, {0.0f, -60.0f}, {900.0f, 130.0f}, "ZEMBRAK", 110, kGold);
  SceneObject* bar = Pinned(scene, "Bar", cover, {0.5f, 0.5f}, {0.0f, 50.0f}, {320.0f, 14.0f});
  Panel(bar, kSlate, 7.0f);
  SceneObject* glow = Pinned(scene, "Glow", bar, {0.0f, 0.5f}, {0.0f, 0.0f}, {110.0f, 14.0f});
  Panel(glow, kBlue, 7.0f);
  glow->AddComponent<LoadingSweep>()->travel = 320.0f - 110.0f;
  PinnedCaption(scene, "Line", cover, {0.5f, 0.5f}, {0.0f, 100.0f}, {600.0f, 50.0f}, line, 30, kMuted);
}

// The length of the player's snake at the top, the sprint badge, the tutorial's hints.
void BuildInGameScreen(Scene& scene, SceneObject* inGame, GameManager& game) {
  inGame->AddComponent<Canvas>()->sortingOrder = kPlayOrder;
  SceneObject* plate = Pinned(scene, "LengthPlate", inGame, {0.5f, 0.0f}, {0.0f, 18.0f}, {260.0f, 86.0f});
  Decor(plate, kPanelSoft, 24.0f);
  PinnedCaption(scene, "Caption", plate, {0.5f, 0.0f}, {0.0f, 6.0f}, {220.0f, 24.0f}, "LENGTH", 20, kMuted)->shadow =
      false;
  game.InGameLenghtText =
      Caption(Pinned(scene, "InGameLenghtText", plate, {0.5f, 1.0f}, {0.0f, -6.0f}, {240.0f, 56.0f}), "0", 50,
              Color::white);

  SceneObject* speed = Pinned(scene, "Speed", inGame, {0.5f, 0.0f}, {0.0f, 112.0f}, {170.0f, 40.0f});
  speed->SetActive(false);
  game.Speed = speed;
  Decor(speed, kGold, 20.0f);
  Caption(Pinned(scene, "Label", speed, {0.5f, 0.5f}, {}, {150.0f, 34.0f}), "BOOST", 24, kPanel)->shadow = false;

  // Narrow enough to stay clear of the LEADERS board at the top right on a
  // 16:9 screen, the narrowest the reference layout keeps its width on.
  auto hint = [&](const char* name, const char* title, const char* first, const char* second,
                  const Color& accent) {
    SceneObject* o = Pinned(scene, name, inGame, {0.5f, 0.0f}, {0.0f, 166.0f}, {kHintWidth, 138.0f});
    // A phone's screen is drawn larger: top left there, under MENU, clear of
    // the board, of the BOOST badge and of the player's snake in the middle.
    o->GetComponent<UIRect>()->PinCompact({0.0f, 0.0f}, {kCompactHintLeft, 120.0f}, {kCompactHintWidth, 138.0f});
    o->SetActive(false);
    Decor(o, kPanelSoft, 26.0f);
    Decor(Pinned(scene, "Accent", o, {0.0f, 0.5f}, {16.0f, 0.0f}, {10.0f, 96.0f}), accent, 5.0f);
    const float text = kHintWidth - 64.0f;
    PinnedCaption(scene, "Title", o, {0.5f, 0.0f}, {10.0f, 10.0f}, {text, 44.0f}, title, 36, accent);
    PinnedCaption(scene, "Line", o, {0.5f, 0.0f}, {10.0f, 56.0f}, {text, 34.0f}, first, 23, Color::white);
    if (*second) {
      PinnedCaption(scene, "Line2", o, {0.5f, 0.0f}, {10.0f, 90.0f}, {text, 34.0f}, second, 23, Color::white);
    }
    return o;
  };
  // The keys too: a desktop player may never touch the joystick.
  game.Tutorial1 = hint("Tutorial1", "STEER", "Drag the joystick or hold an arrow key,", "then let go", kBlue);
  game.Tutorial2 = hint("Tutorial2", "BOOST", "Hold BOOST or space to go faster,", "but it costs points", kGold);
  game.TutorialComplete = hint("TutorialComplete", "WELL DONE", "Eat, grow and outlast the rivals", "", kGreen);
}

// The in-game controls' buttons; the steering controls themselves come with the scene's controls.
void BuildControlScreen(Scene& scene, SceneObject* controls, GameManager& game) {
  controls->AddComponent<Canvas>()->sortingOrder = kPlayOrder;
  SceneObject* home = LabelledButton(scene, "inGameJoystickHomeButton", controls, {0.0f, 0.0f}, {86.0f, 48.0f},
                                     {136.0f, 60.0f}, kSlate, "GameManager.OnGameOverPlayButton", "MENU", 28);
  home->SetActive(false);
  game.inGameJoystickHomeButton = home;

  // Held down to sprint: the press and the release reach the controller, a click does nothing more.
  SceneObject* sprint = Pinned(scene, "SpeedBtn", controls, {1.0f, 1.0f}, {-135.0f, -115.0f}, {170.0f, 170.0f});
  Panel(sprint, kGold, 85.0f);
  auto* button = sprint->AddComponent<Button>();
  button->onPointerDown.AddOperation("GameManager.SnakeSpeedManager", "true");
  button->onPointerUp.AddOperation("GameManager.SnakeSpeedManager", "false");
  Decor(Pinned(scene, "Inner", sprint, {0.5f, 0.5f}, {}, {138.0f, 138.0f}), {1.0f, 0.93f, 0.62f, 0.55f}, 69.0f);
  Caption(Pinned(scene, "Label", sprint, {0.5f, 0.5f}, {}, {150.0f, 60.0f}), "BOOST", 34, kPanel)->shadow = false;
  game.SpeedBtn = sprint;
}

// The leading snakes, top right; the rows are laid out once the population has made them.
void BuildScoreboard(Scene& scene, SceneObject* board) {
  board->AddComponent<Canvas>()->sortingOrder = kBoardOrder;
  SceneObject* plate = Pinned(scene, "Plate", board, {1.0f, 0.0f}, {-kBoardMargin, kBoardMargin}, {kBoardWidth, 60.0f});
  Decor(plate, kPanelSoft, 20.0f);
  PinnedCaption(scene, "Title", plate, {0.5f, 0.0f}, {0.0f, 10.0f}, {kBoardWidth - 40.0f, 34.0f}, "LEADERS", 26,
                kGold);
}

// The balance, top left, with a coin.
void BuildCoins(Scene& scene, SceneObject* coins, GameManager& game) {
  // Above the result screen's dimming: the balance is part of that screen.
  coins->AddComponent<Canvas>()->sortingOrder = kResultOrder + 1;
  // Top right: the menu's banner holds the top left.
  SceneObject* plate = Pinned(scene, "Plate", coins, {1.0f, 0.0f}, {-18.0f, 18.0f}, {230.0f, 64.0f});
  Decor(plate, kBoard, 32.0f);
  SceneObject* coin = Pinned(scene, "Coin", plate, {0.0f, 0.5f}, {10.0f, 0.0f}, {46.0f, 46.0f});
  Decor(coin, kGold, 23.0f);
  Decor(Pinned(scene, "Inner", coin, {0.5f, 0.5f}, {}, {30.0f, 30.0f}), {1.0f, 0.93f, 0.55f, 1.0f}, 15.0f);
  Text* text = Caption(Pinned(scene, "CoinText", plate, {1.0f, 0.5f}, {-16.0f, 0.0f}, {150.0f, 50.0f}), "0", 38,
                       Color::white);
  text->alignment = Text::Alignment::Right;
  game.CoinText = text;
}

// One panel of the review dialog over a dimmed screen; the buttons are added by the caller.
SceneObject* Dialog(Scene& scene, const char* name, const char* title, const char* line, float height) {
  SceneObject* screen = CanvasScreen(scene, name, nullptr, false, kPromptOrder);
  Backdrop(scene, screen, kDim);
  SceneObject* panel = Pinned(scene, "Panel", screen, {0.5f, 0.5f}, {}, {600.0f, height});
  Panel(panel, kPanel, 30.0f);
  PinnedCaption(scene, "Title", panel, {0.5f, 0.0f}, {0.0f, 30.0f}, {540.0f, 60.0f}, title, 46, kGold);
  PinnedCaption(scene, "Line", panel, {0.5f, 0.0f}, {0.0f, 96.0f}, {540.0f, 40.0f}, line, 28, Color::white);
  return panel;
}

void BuildReviewDialog(Scene& scene, GameManager& game) {
  const vec2 button{220.0f, 76.0f};
  SceneObject* ask = Dialog(scene, "DB1", "ENJOYING ZEMBRAK?", "Tell us how the arena treats you", 270.0f);
  LabelledButton(scene, "YesButton", ask, {0.5f, 1.0f}, {125.0f, -40.0f}, button, kGreen, "GameManager.OnReviewYes",
                 "YES!")
      ->GetComponent<Button>()
      ->defaultSelected = true;
  LabelledButton(scene, "NoButton", ask, {0.5f, 1.0f}, {-125.0f, -40.0f}, button, kSlate, "GameManager.OnReviewNo",
                 "NOT REALLY");
  game.DB1 = ask->parent();

  SceneObject* rate = Dialog(scene, "DB2", "RATE US", "A few stars help the game grow", 270.0f);
  LabelledButton(scene, "RateButton", rate, {0.5f, 1.0f}, {125.0f, -40.0f}, button, kGold, "GameManager.OnGiveReview",
                 "RATE")
      ->GetComponent<Button>()
      ->defaultSelected = true;
  SceneObject* later = LabelledButton(scene, "LaterButton", rate, {0.5f, 1.0f}, {-125.0f, -40.0f}, button, kSlate,
                                      nullptr, "LATER");
  SceneObject* rateScreen = rate->parent();
  // No operation closes this panel but the rating: the later button just hides it.
  later->GetComponent<Button>()->onClick.AddListener([screen = Ref<SceneObject>(rateScreen)] {
    if (SceneObject* s = screen.get()) s->SetActive(false);
  });
  game.DB2 = rateScreen;

  SceneObject* feedback = Dialog(scene, "DB3", "WHAT WOULD YOU CHANGE?", "We read every note", 350.0f);
  SceneObject* field = Pinned(scene, "FeedbackField", feedback, {0.5f, 0.0f}, {0.0f, 150.0f}, {520.0f, 70.0f});
  auto* input = field->AddComponent<InputField>();
  input->placeholder = "Your thoughts";
  input->characterLimit = 120;
  LabelledButton(scene, "SendButton", feedback, {0.5f, 1.0f}, {0.0f, -40.0f}, button, kBlue,
                 "GameManager.OnReviewSend", "SEND")
      ->GetComponent<Button>()
      ->defaultSelected = true;
  game.DB3 = feedback->parent();

  SceneObject* thanks = Dialog(scene, "DB4", "THANK YOU!", "Your note is on its way", 270.0f);
  LabelledButton(scene, "OkButton", thanks, {0.5f, 1.0f}, {0.0f, -40.0f}, button, kGreen, "GameManager.HideDB", "OK")
      ->GetComponent<Button>()
      ->defaultSelected = true;
  game.DB4 = thanks->parent();
}

}  // namespace

FactoryScreens BuildScreens(Scene& scene, GameManager& game) {
  FactoryScreens factory;
  // Start-up: the factory's loading screen until its copies are ready. The
  // overlay is hidden by the controller before the first frame.
  factory.loading = Screen(scene, "LoadingScreen", nullptr, true);
  BuildCover(scene, factory.loading, "Filling the arena", kNight);
  game.loadingOverlay = Screen(scene, "loadingOverlay", nullptr, true);
  BuildCover(scene, game.loadingOverlay.get(), "Loading", kNight);

  // The menu; the factory shows it.
  SceneObject* menu = Screen(scene, "mainMenuCanvas", nullptr, false);
  game.mainMenuCanvas = menu;
  factory.menu = menu;
  // Before the menu, whose settings button shows it; its look comes with the settings screen's builder.
  game.settingsCanvas = Screen(scene, "settingsCanvas", nullptr, false);
  BuildMenuScreen(scene, *menu, game);
  game.maskCanvas = Screen(scene, "maskCanvas", nullptr, false);
  game.skinsCanvas = Screen(scene, "skinsCanvas", nullptr, false);
  // Shown beside the menu; below the loading screen until then.
  SceneObject* board = Screen(scene, "snakeLooknFellBoard", nullptr, true);
  game.snakeLooknFellBoard = board;
  game.snakeLooknFellBoardBackground = Screen(scene, "Background", board, true);
  SceneObject* coins = Screen(scene, "CoinObject", nullptr, true);
  game.CoinObject = coins;
  BuildCoins(scene, coins, game);

  // Play.
  SceneObject* inGame = Screen(scene, "InGameCanvas", nullptr, false);
  game.InGameCanvas = inGame;
  BuildInGameScreen(scene, inGame, game);
  SceneObject* controls = Screen(scene, "InGameJoystickCanvas", nullptr, false);
  game.InGameJoystickCanvas = controls;
  BuildControlScreen(scene, controls, game);
  SceneObject* scoreboard = Screen(scene, "scoreboardCanvas", nullptr, false);
  game.scoreboardCanvas = scoreboard;
  BuildScoreboard(scene, scoreboard);

  // The result screen and the teardowns' loading screen.
  SceneObject* result = Screen(scene, "gameOverCanvas", nullptr, false);
  game.gameOverCanvas = result;
  BuildResultScreen(scene, result, game);
  SceneObject* loading = Screen(scene, "loadingGUI", nullptr, false);
  game.loadingGUI = loading;
  BuildCover(scene, loading, "Clearing the arena", kNight);

  // The review dialog: no operation opens its first panel.
  BuildReviewDialog(scene, game);

  // The duel's screens come with the duel (scene/duel).

  // Over everything: the advertising stand-in's adverts.
  BuildAdOverlay(scene);
  return factory;
}

void LayOutScoreboardRows(Scene& scene, GameManager& game) {
  SceneObject* board = game.scoreboardCanvas.get();
  if (!board) return;
  constexpr float kRowHeight = 34.0f;
  auto* look = board->AddComponent<ScoreboardLook>();
  look->rowHeight = kRowHeight;
  look->plateBase = 74.0f;
  // Rank, name and points in columns of their own, a gap between name and points.
  auto layOut = [&](SceneObject* o, Text* rank, Text* name, Text* score, int row, bool own) {
    const float y = 66.0f + static_cast<float>(row) * kRowHeight;
    o->AddComponent<UIRect>()->Pin({1.0f, 0.0f}, {-18.0f, y}, {kBoardWidth, kRowHeight});
    if (own) {
      Decor(o, {0.30f, 0.55f, 1.0f, 0.22f}, 12.0f);
    } else if (row % 2 == 0) {
      Decor(o, {1.0f, 1.0f, 1.0f, 0.05f}, 12.0f);
    }
    rank->gameObject().AddComponent<UIRect>()->Pin({0.0f, 0.5f}, {8.0f, 0.0f}, {40.0f, kRowHeight});
    name->gameObject().AddComponent<UIRect>()->Pin({0.0f, 0.5f}, {50.0f, 0.0f}, {198.0f, kRowHeight});
    score->gameObject().AddComponent<UIRect>()->Pin({1.0f, 0.5f}, {-12.0f, 0.0f}, {72.0f, kRowHeight});
    for (Text* t : {rank, name, score}) {
      t->fontSize = 22;
      t->shadow = true;
    }
    rank->color = row == 0 ? kGold : kMuted;
    name->alignment = Text::Alignment::Left;
    name->color = row == 0 ? kGold : Color::white;
    score->alignment = Text::Alignment::Right;
    score->color = kMuted;
  };
  int row = 0;
  for (size_t i = 0; i < board->childCount(); ++i) {
    SceneObject* o = board->GetChild(i);
    Text* name = nullptr;
    Text* score = nullptr;
    for (size_t k = 0; k < o->childCount(); ++k) {
      Text* t = o->GetChild(k)->GetComponent<Text>();
      if (!t) continue;
      (o->GetChild(k)->name() == "Score" ? score : name) = t;
    }
    if (!name || !score || o->GetComponent<UIRect>()) continue;
    look->rows.push_back({o, name});
    Text* rank = scene.CreateObject("Rank", o)->AddComponent<Text>();
    rank->text = std::to_string(row + 1);
    layOut(o, rank, name, score, row, false);
    ++row;
  }
  // Below the rows: the player's own place when they do not reach it.
  if (Population* population = Population::instance.get()) {
    SceneObject* own = scene.CreateObject("PlayerRow", board);
    Text* rank = scene.CreateObject("Rank", own)->AddComponent<Text>();
    Text* name = scene.CreateObject("Name", own)->AddComponent<Text>();
    Text* score = scene.CreateObject("Score", own)->AddComponent<Text>();
    layOut(own, rank, name, score, row, true);
    name->color = kGold;
    population->playerRankText = rank;
    population->playerNameText = name;
    population->playerScoreText = score;
    look->rows.push_back({own, name});
  }
  // The plate behind the title grows with the rows that have a name.
  for (size_t i = 0; i < board->childCount(); ++i) {
    SceneObject* o = board->GetChild(i);
    if (o->name() == "Plate") look->plate = o->GetComponent<UIRect>();
  }
}

void LayOutPraiseTexts(Scene& scene) {
  (void)scene;
  const TextEffect* praise = TextEffect::_instance.get();
  if (!praise) return;
  SceneObject& root = praise->gameObject();
  if (!root.GetComponent<Canvas>()) root.AddComponent<Canvas>()->sortingOrder = kBoardOrder + 1;
  // Low in the middle, between the joystick and the sprint button; big and gold, shaken by the effect.
  for (const Ref<SceneObject>& ref : praise->textEffects) {
    SceneObject* o = ref.get();
    if (!o || o->GetComponent<UIRect>()) continue;
    o->AddComponent<UIRect>()->Pin({0.5f, 1.0f}, {0.0f, -110.0f}, {600.0f, 110.0f});
    if (Text* t = o->GetComponent<Text>()) {
      t->fontSize = 78;
      t->color = kGold;
      t->shadow = true;
    }
  }
}

}  // namespace zk
