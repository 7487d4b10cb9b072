/*
 * Creates the game's screen objects and stores them in GameManager, whose fields are the way other
 * code reaches them. Most are bare named objects whose look is left to other builders; the result
 * screen is laid out here in full. The loading screen and the menu are also returned, because the
 * snake factory shows and hides them. Visibility at start is set by the flag passed on creation,
 * and the manager's fields must be filled before the manager is activated.
 */
#include "scene/Screens.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/flow/GameManager.h"
#include "scene/MenuScreen.h"
#include "scene/ScreenStyle.h"

namespace zk {
namespace {

// Adds no canvas or rectangle: a screen made this way is an empty named object until a builder
// gives it components.
SceneObject* Screen(Scene& scene, const char* name, SceneObject* parent, bool active) {
  return scene.CreateObject(name, parent, active);
}

// The object starts active, so the label's visibility follows its parent.
Text* Label(Scene& scene, const char* name, SceneObject* parent, std::string text) {
  auto* label = scene.CreateObject(name, parent)->AddComponent<Text>();
  label->text = std::move(text);
  return label;
}

// The result screen's look: reference pixels of a 1280×720 screen.
constexpr int kResultSortingOrder = 20;
// An alpha of 0.55 darkens what lies behind the result screen but leaves it visible.
const Color kDim{0.01f, 0.02f, 0.08f, 0.55f};
const Color kPanel{0.10f, 0.14f, 0.34f, 1.0f};
const Color kGold{1.0f, 0.84f, 0.30f, 1.0f};
const Color kGreen{0.22f, 0.78f, 0.42f, 1.0f};
const Color kBlue{0.26f, 0.56f, 1.0f, 1.0f};
const Color kSlate{0.30f, 0.36f, 0.58f, 1.0f};

SceneObject* ResultButton(Scene& scene, const char* name, SceneObject* parent, vec2 offset, vec2 size,
                          const Color& color, const char* operation) {
  SceneObject* o = Pinned(scene, name, parent, {0.5f, 0.0f}, offset, size);
  Panel(o, color, size.y * 0.5f);
  o->AddComponent<Button>()->onClick.AddOperation(operation);
  return o;
}

// The result screen: the length, the coins, the double-coins offer, and back to the menu or again.
void BuildResultScreen(Scene& scene, SceneObject* result, GameManager& game) {
  // Order 20 draws above the menu's 10 and below the prompts' 30 in the shared screen orders.
  result->AddComponent<Canvas>()->sortingOrder = kResultSortingOrder;
  SceneObject* dim = scene.CreateObject("Dim", result);
  dim->AddComponent<UIRect>()->Stretch();
  Panel(dim, kDim, 0.0f);  // also keeps presses off the arena behind
  // The rows below are children of this centred panel, so their offsets are measured from it and
  // moving the panel moves them all.
  SceneObject* panel = Pinned(scene, "Panel", result, {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 460.0f});
  Panel(panel, kPanel, 30.0f);

  // Rows are stacked by hand inside the 460 high panel: this one starts at 34 and is 90 high,
  // ending at 124, just before the coins at 128. Changing a height means shifting the rows after
  // it.
  SceneObject* length = Pinned(scene, "GameOverLenghtText", panel, {0.5f, 0.0f}, {0.0f, 34.0f}, {500.0f, 90.0f});
  // The zero is only a starting text; the manager keeps the label so the real length can be
  // written later.
  game.GameOverLenghtText = Caption(length, "0", 72, Color::white);
  SceneObject* coins = Pinned(scene, "FinalCoins", panel, {0.5f, 0.0f}, {0.0f, 128.0f}, {500.0f, 60.0f});
  game.FinalCoins = Caption(coins, "0", 44, kGold);

  SceneObject* twice = ResultButton(scene, "DoubleCoinsButton", panel, {0.0f, 214.0f}, {420.0f, 84.0f}, kGreen,
                                    "GameManager.GetDoubleCoins");
  SceneObject* badge = Pinned(scene, "Badge", twice, {0.0f, 0.5f}, {14.0f, 0.0f}, {92.0f, 60.0f});
  // The badge lies on top of the button, so it must not catch presses meant for the button
  // beneath.
  Panel(badge, kGold, 30.0f)->raycastTarget = false;
  // Dark text on gold goes without the drop shadow that Caption switches on.
  Caption(Pinned(scene, "Times", badge, {0.5f, 0.5f}, {}, {80.0f, 50.0f}), "2×", 34, kPanel)->shadow = false;
  // Shifted 40 right to clear the badge. In the 420 wide button the badge covers 14 to 106, and
  // this box, 280 wide around 250, begins at 110.
  SceneObject* doubled = Pinned(scene, "Final2xCoins", twice, {0.5f, 0.5f}, {40.0f, 0.0f}, {280.0f, 70.0f});
  game.Final2xCoins = Caption(doubled, "0", 44, Color::white);

  // The two lower buttons are 200 wide and centred at -110 and 110, so they leave a gap of 20 and
  // together span 420, the width of the offer above.
  SceneObject* menu = ResultButton(scene, "GameOverPlayButton", panel, {-110.0f, 330.0f}, {200.0f, 84.0f}, kSlate,
                                   "GameManager.OnGameOverPlayButton");
  Caption(Pinned(scene, "Label", menu, {0.5f, 0.5f}, {}, {180.0f, 70.0f}), "MENU", 34, Color::white);
  SceneObject* again = ResultButton(scene, "ReplayButton", panel, {110.0f, 330.0f}, {200.0f, 84.0f}, kBlue,
                                    "GameManager.OnReplayButtonPressed");
  Caption(Pinned(scene, "Label", again, {0.5f, 0.5f}, {}, {180.0f, 70.0f}), "REPLAY", 34, Color::white);
}

}  // namespace

// Expects the manager to be inactive still. The returned pair refers to objects in the scene, and
// the menu is the same object the manager holds.
FactoryScreens BuildScreens(Scene& scene, GameManager& game) {
  FactoryScreens factory;
  // Start-up: the factory's loading screen until its copies are ready. The
  // overlay is hidden by the controller before the first frame.
  factory.loading = Screen(scene, "LoadingScreen", nullptr, true);
  // Starts shown, unlike the teardown screen loadingGUI further down, which starts hidden.
  game.loadingOverlay = Screen(scene, "loadingOverlay", nullptr, true);

  // The menu; the factory shows it.
  SceneObject* menu = Screen(scene, "mainMenuCanvas", nullptr, false);
  // Stored before BuildMenuScreen is called, so that builder receives a manager which already
  // knows its menu and settings screens.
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
  // A child of the board, so it moves and hides with it, yet the manager can also reach it alone.
  game.snakeLooknFellBoardBackground = Screen(scene, "Background", board, true);
  SceneObject* coins = Screen(scene, "CoinObject", nullptr, true);
  game.CoinObject = coins;
  // The label hangs under the coin object, so hiding that object hides the amount too.
  game.CoinText = Label(scene, "CoinText", coins, "0");

  // Play.
  SceneObject* inGame = Screen(scene, "InGameCanvas", nullptr, false);
  game.InGameCanvas = inGame;
  game.InGameLenghtText = Label(scene, "InGameLenghtText", inGame, "0");
  // The speed and tutorial objects start hidden on their own, so showing the play canvas doesn't
  // bring them up; each needs switching on separately.
  game.Speed = Screen(scene, "Speed", inGame, false);
  game.Tutorial1 = Screen(scene, "Tutorial1", inGame, false);
  game.Tutorial2 = Screen(scene, "Tutorial2", inGame, false);
  game.TutorialComplete = Screen(scene, "TutorialComplete", inGame, false);
  SceneObject* controls = Screen(scene, "InGameJoystickCanvas", nullptr, false);
  game.InGameJoystickCanvas = controls;
  game.inGameJoystickHomeButton = Screen(scene, "inGameJoystickHomeButton", controls, false);
  // Marked active inside a hidden canvas: it appears together with the controls, whereas the home
  // button beside it has to be shown on its own.
  game.SpeedBtn = Screen(scene, "SpeedBtn", controls, true);
  // The rivals' builder reads this field later, so it must be set before this function returns.
  game.scoreboardCanvas = Screen(scene, "scoreboardCanvas", nullptr, false);

  // The result screen and the teardowns' loading screen.
  SceneObject* result = Screen(scene, "gameOverCanvas", nullptr, false);
  game.gameOverCanvas = result;
  // The canvas object is still inactive here, so the result screen is put together out of sight,
  // and its labels are stored in the manager as they are made.
  BuildResultScreen(scene, result, game);
  game.loadingGUI = Screen(scene, "loadingGUI", nullptr, false);

  // The review dialog: no operation opens its first panel.
  game.DB1 = Screen(scene, "DB1", nullptr, false);
  game.DB2 = Screen(scene, "DB2", nullptr, false);
  game.DB3 = Screen(scene, "DB3", nullptr, false);
  game.DB4 = Screen(scene, "DB4", nullptr, false);

  // The duel's screens, all hidden until a duel opens.
  SceneObject* duel = Screen(scene, "duelModeObject", nullptr, false);
  game.duelModeObject = duel;
  // Timer and ready count stay hidden when the duel object is shown, until each is switched on
  // itself.
  game.duelTimer = Screen(scene, "duelTimer", duel, false);
  game.duelReadyCount = Screen(scene, "duelReadyCount", duel, false);
  SceneObject* duelResult = Screen(scene, "gameOverDuelCanvas", nullptr, false);
  game.gameOverDuelCanvas = duelResult;
  // The lost picture is on and the won picture off, so a duel that is won has to swap both flags.
  game.gameOverImage = Screen(scene, "gameOverImage", duelResult, true);
  game.duelWonImage = Screen(scene, "duelWonImage", duelResult, false);
  // A top-level object of its own: showing or hiding the duel object doesn't carry this scoreboard
  // along.
  game.scoreboardCanvas_Duel = Screen(scene, "scoreboardCanvas_Duel", nullptr, false);
  return factory;
}

}  // namespace zk
