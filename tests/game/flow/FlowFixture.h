#pragma once
// The snake arena of SnakeFixture with what the match flow adds: the game
// controller's screens and labels, a top-down main camera with its manager, a
// food field, and an advertising service whose rewarded videos the test ends.
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AdService.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/controls/CameraManager.h"
#include "game/food/FoodManager.h"
#include "game/snakes/SnakeFixture.h"
#include "tests/game/food/FoodFixture.h"

namespace zk::test {

// Records the requests; a rewarded video completes only when the test says so.
class FakeAds : public AdService {
 public:
  void ShowInterstitial() override { ++interstitials; }
  void ShowRewardedVideo(std::function<void()> onRewardEarned) override { pending.push_back(std::move(onRewardEarned)); }
  void ShowLoadingScreen(bool interstitialAfter) override { loadingScreens.push_back(interstitialAfter); }
  void ShowAppOpen() override {}
  void ShowBanner() override {}
  void HideBanner() override {}

  // Ends the oldest video with its reward.
  void Watch() {
    if (pending.empty()) return;
    auto done = std::move(pending.front());
    pending.erase(pending.begin());
    done();
  }

  int interstitials = 0;
  std::vector<bool> loadingScreens;
  std::vector<std::function<void()>> pending;
};

struct FlowOptions {
  WorldOptions world;
  bool withAds = true;
};

class FlowWorld : public SnakeWorld {
 public:
  explicit FlowWorld(const FlowOptions& options = {}) : SnakeWorld(options.world) {
    SceneObject* cameraObject = scene.CreateObject("Main Camera", nullptr, false);
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(vec3(0.0f, 50.0f, 0.0f));
    cameraObject->transform().SetEulerAngles(vec3(90.0f, 0.0f, 0.0f));
    camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 30.0f;
    cameraManager = cameraObject->AddComponent<CameraManager>();
    cameraManager->playerSnake = player;
    cameraObject->SetActive(true);
    game->cam = camera;

    SceneObject* fieldObject = scene.CreateObject("FoodManager", nullptr, false);
    field = fieldObject->AddComponent<FoodManager>();
    field->foodTemplate = PelletTemplate({MakeSprite("pellet")});
    field->foodQuantity = 0;
    fieldObject->SetActive(true);

    // The player starts away from the origin, where the factory hands rivals out.
    spawnPoint->transform().SetPosition(vec3(-40.0f, 0.0f, 0.0f));
    game->playerSnake = playerObject;
    for (auto [ref, name, active] : std::vector<std::tuple<Ref<SceneObject>*, const char*, bool>>{
             {&game->mainMenuCanvas, "mainMenuCanvas", true},
             {&game->settingsCanvas, "settingsCanvas", false},
             {&game->maskCanvas, "maskCanvas", false},
             {&game->skinsCanvas, "skinsCanvas", false},
             {&game->snakeLooknFellBoard, "snakeLooknFellBoard", true},
             {&game->InGameCanvas, "InGameCanvas", false},
             {&game->InGameJoystickCanvas, "InGameJoystickCanvas", false},
             {&game->inGameJoystickHomeButton, "inGameJoystickHomeButton", false},
             {&game->scoreboardCanvas, "scoreboardCanvas", false},
             {&game->gameOverCanvas, "gameOverCanvas", false},
             {&game->loadingGUI, "loadingGUI", false},
             {&game->loadingOverlay, "loadingOverlay", true},
             {&game->Speed, "Speed", false},
             {&game->CoinObject, "CoinObject", true},
             {&game->Tutorial1, "Tutorial1", false},
             {&game->Tutorial2, "Tutorial2", false},
             {&game->SpeedBtn, "SpeedBtn", true},
             {&game->TutorialComplete, "TutorialComplete", false},
             {&game->gameOverImage, "gameOverImage", false},
             {&game->duelWonImage, "duelWonImage", false},
         }) {
      *ref = scene.CreateObject(name, nullptr, active);
    }
    game->InGameLenghtText = Label("InGameLenghtText");
    game->GameOverLenghtText = Label("GameOverLenghtText");
    game->CoinText = Label("CoinText");
    game->FinalCoins = Label("FinalCoins");
    game->Final2xCoins = Label("Final2xCoins");

    if (options.withAds) scene.platform().ads = &ads;
  }

  Text* Label(const std::string& name) { return scene.CreateObject(name)->AddComponent<Text>(); }
  static bool Shown(const Ref<SceneObject>& screen) { return screen && screen->activeInHierarchy(); }
  static const std::string& Says(const Ref<Text>& label) { return Must(label).text; }

  // Start-up done, rivals prepared, a match running with a loaded player.
  void StartMatch() {
    WaitForFactory();
    game->OnPlayWithAI();
    TickUntil([&] { return player->isLoaded; });
  }
  // The player's head dies and the fade ends on the result screen.
  bool DieAndShowResult() {
    player->DeathRoutine();
    return TickUntil([&] { return Shown(game->gameOverCanvas); }, 200);
  }
  // Pellets eaten as the head's contact would count them.
  void Eat(int pellets) { game->FoodPoints += pellets; }
  int32_t Coins() { return Read(scene.prefs(), Keys::PlayerCoins); }

  Camera* camera = nullptr;
  CameraManager* cameraManager = nullptr;
  FoodManager* field = nullptr;
  FakeAds ads;
};

}  // namespace zk::test
