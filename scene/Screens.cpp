#include "scene/Screens.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"

namespace zk {
namespace {

SceneObject* Screen(Scene& scene, const char* name, SceneObject* parent, bool active) {
  return scene.CreateObject(name, parent, active);
}

Text* Label(Scene& scene, const char* name, SceneObject* parent, std::string text) {
  auto* label = scene.CreateObject(name, parent)->AddComponent<Text>();
  label->text = std::move(text);
  return label;
}

}  // namespace

FactoryScreens BuildScreens(Scene& scene, GameManager& game) {
  FactoryScreens factory;
  // Start-up: the factory's loading screen until its copies are ready. The
  // overlay is hidden by the controller before the first frame.
  factory.loading = Screen(scene, "LoadingScreen", nullptr, true);
  game.loadingOverlay = Screen(scene, "loadingOverlay", nullptr, true);

  // The menu; the factory shows it.
  SceneObject* menu = Screen(scene, "mainMenuCanvas", nullptr, false);
  game.mainMenuCanvas = menu;
  factory.menu = menu;
  game.settingsCanvas = Screen(scene, "settingsCanvas", nullptr, false);
  game.maskCanvas = Screen(scene, "maskCanvas", nullptr, false);
  game.skinsCanvas = Screen(scene, "skinsCanvas", nullptr, false);
  // Shown beside the menu; below the loading screen until then.
  SceneObject* board = Screen(scene, "snakeLooknFellBoard", nullptr, true);
  game.snakeLooknFellBoard = board;
  game.snakeLooknFellBoardBackground = Screen(scene, "Background", board, true);
  SceneObject* coins = Screen(scene, "CoinObject", nullptr, true);
  game.CoinObject = coins;
  game.CoinText = Label(scene, "CoinText", coins, "0");

  // Play.
  SceneObject* inGame = Screen(scene, "InGameCanvas", nullptr, false);
  game.InGameCanvas = inGame;
  game.InGameLenghtText = Label(scene, "InGameLenghtText", inGame, "0");
  game.Speed = Screen(scene, "Speed", inGame, false);
  game.Tutorial1 = Screen(scene, "Tutorial1", inGame, false);
  game.Tutorial2 = Screen(scene, "Tutorial2", inGame, false);
  game.TutorialComplete = Screen(scene, "TutorialComplete", inGame, false);
  SceneObject* controls = Screen(scene, "InGameJoystickCanvas", nullptr, false);
  game.InGameJoystickCanvas = controls;
  game.inGameJoystickHomeButton = Screen(scene, "inGameJoystickHomeButton", controls, false);
  game.SpeedBtn = Screen(scene, "SpeedBtn", controls, true);
  game.scoreboardCanvas = Screen(scene, "scoreboardCanvas", nullptr, false);

  // The result screen and the teardowns' loading screen.
  SceneObject* result = Screen(scene, "gameOverCanvas", nullptr, false);
  game.gameOverCanvas = result;
  game.GameOverLenghtText = Label(scene, "GameOverLenghtText", result, "0");
  game.FinalCoins = Label(scene, "FinalCoins", result, "0");
  game.Final2xCoins = Label(scene, "Final2xCoins", result, "0");
  game.loadingGUI = Screen(scene, "loadingGUI", nullptr, false);

  // The review dialog: no operation opens its first panel.
  game.DB1 = Screen(scene, "DB1", nullptr, false);
  game.DB2 = Screen(scene, "DB2", nullptr, false);
  game.DB3 = Screen(scene, "DB3", nullptr, false);
  game.DB4 = Screen(scene, "DB4", nullptr, false);

  // The duel's screens, all hidden until a duel opens.
  SceneObject* duel = Screen(scene, "duelModeObject", nullptr, false);
  game.duelModeObject = duel;
  game.duelTimer = Screen(scene, "duelTimer", duel, false);
  game.duelReadyCount = Screen(scene, "duelReadyCount", duel, false);
  SceneObject* duelResult = Screen(scene, "gameOverDuelCanvas", nullptr, false);
  game.gameOverDuelCanvas = duelResult;
  game.gameOverImage = Screen(scene, "gameOverImage", duelResult, true);
  game.duelWonImage = Screen(scene, "duelWonImage", duelResult, false);
  game.scoreboardCanvas_Duel = Screen(scene, "scoreboardCanvas_Duel", nullptr, false);
  return factory;
}

}  // namespace zk
