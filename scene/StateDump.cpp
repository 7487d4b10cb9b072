#include "scene/StateDump.h"

#include <cstdint>
#include <variant>

#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/controls/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/food/FoodManager.h"
#include "game/rivals/Population.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "game/snakes/SnakeManager.h"
#include "scene/devtools/DevToolsDump.h"

namespace zk {
namespace {

using json = nlohmann::ordered_json;

json Vec(const vec3& v) { return json::array({v.x, v.y, v.z}); }

void AddScreen(const Ref<SceneObject>& field, std::vector<SceneObject*>& seen, std::vector<std::string>& out) {
  SceneObject* screen = field.get();
  if (!screen || !screen->activeInHierarchy()) return;
  for (SceneObject* s : seen) {
    if (s == screen) return;
  }
  seen.push_back(screen);
  out.push_back(screen->name());
}

json LabelText(const Ref<Text>& label) {
  const Text* text = label.get();
  return text ? json(text->text) : json(nullptr);
}

json SnakeJson(const Snake& snake) {
  json out;
  out["name"] = snake.snakeName;
  out["points"] = snake.points;
  out["pieces"] = snake.snakePieces.size();
  return out;
}

json PlayerJson() {
  Snake* player = Snake::player.get();
  if (!player) return nullptr;
  json out;
  out["active"] = player->gameObject().activeInHierarchy();
  out["loaded"] = player->isLoaded;
  out["points"] = player->points;
  out["pieces"] = player->snakePieces.size();
  out["scale"] = player->referenceScale;
  if (SnakeHead* head = player->snakeHead.get()) {
    out["position"] = Vec(head->transform().position());
    out["yaw"] = head->transform().eulerAngles().y;
  } else {
    out["position"] = nullptr;
    out["yaw"] = nullptr;
  }
  out["dying"] = player->dieing;
  return out;
}

json PrefsJson(const PreferenceStore& store) {
  json out = json::object();
  for (const auto& [key, value] : store.values()) {
    std::visit([&out, &k = key](const auto& v) { out[k] = v; }, value);
  }
  return out;
}

}  // namespace

void ActiveScreenNames(std::vector<std::string>& out) {
  std::vector<SceneObject*> seen;
  if (GameManager* game = GameManager::instance.get()) {
    AddScreen(game->loadingOverlay, seen, out);
    AddScreen(game->loadingGUI, seen, out);
    AddScreen(game->mainMenuCanvas, seen, out);
    AddScreen(game->settingsCanvas, seen, out);
    AddScreen(game->maskCanvas, seen, out);
    AddScreen(game->skinsCanvas, seen, out);
    AddScreen(game->snakeLooknFellBoard, seen, out);
    AddScreen(game->InGameCanvas, seen, out);
    AddScreen(game->InGameJoystickCanvas, seen, out);
    AddScreen(game->inGameJoystickHomeButton, seen, out);
    AddScreen(game->scoreboardCanvas, seen, out);
    AddScreen(game->Speed, seen, out);
    AddScreen(game->gameOverCanvas, seen, out);
    AddScreen(game->CoinObject, seen, out);
    AddScreen(game->Tutorial1, seen, out);
    AddScreen(game->Tutorial2, seen, out);
    AddScreen(game->TutorialComplete, seen, out);
    AddScreen(game->DB1, seen, out);
    AddScreen(game->DB2, seen, out);
    AddScreen(game->DB3, seen, out);
    AddScreen(game->DB4, seen, out);
    AddScreen(game->duelModeObject, seen, out);
    AddScreen(game->gameOverDuelCanvas, seen, out);
    AddScreen(game->scoreboardCanvas_Duel, seen, out);
  }
  if (SnakeManager* factory = SnakeManager::instance.get()) {
    for (SceneObject* screen : {factory->loadingUI.get(), factory->menuUI.get()}) {
      if (!screen || !screen->activeInHierarchy()) continue;
      bool known = false;
      for (SceneObject* s : seen) known = known || s == screen;
      if (!known) out.push_back(screen->name());
    }
  }
}

json DumpState(Scene& scene) {
  json out;
  out["time"] = scene.time().time;
  out["frame"] = scene.time().frameCount;
  std::vector<std::string> screens;
  ActiveScreenNames(screens);
  out["screens"] = screens;
  out["player"] = PlayerJson();

  json population = json::array();
  if (Population* spawner = Population::instance.get()) {
    for (const Ref<Snake>& snake : spawner->allSnakes) {
      if (const Snake* s = snake.get()) population.push_back(SnakeJson(*s));
    }
  }
  out["population"] = population;

  out["coins"] = Read(scene.prefs(), Keys::PlayerCoins);
  GameManager* game = GameManager::instance.get();
  out["FoodPoints"] = game ? json(game->FoodPoints) : json(nullptr);
  out["PlayerKills"] = game ? json(game->PlayerKills) : json(nullptr);
  out["isPlayerActive"] = game ? json(game->isPlayerActive) : json(nullptr);
  json labels = nullptr;
  if (game) {
    labels = json::object();
    labels["InGameLenghtText"] = LabelText(game->InGameLenghtText);
    labels["GameOverLenghtText"] = LabelText(game->GameOverLenghtText);
    labels["CoinText"] = LabelText(game->CoinText);
    labels["FinalCoins"] = LabelText(game->FinalCoins);
    labels["Final2xCoins"] = LabelText(game->Final2xCoins);
  }
  out["labels"] = labels;

  json camera = nullptr;
  if (Camera* cam = Camera::main(scene)) {
    camera = json::object();
    camera["position"] = Vec(cam->transform().position());
    camera["size"] = cam->orthographicSize;
    CameraManager* manager = CameraManager::instance.get();
    camera["ZoomInValue"] = manager ? json(manager->ZoomInValue) : json(nullptr);
  }
  out["camera"] = camera;

  FoodManager* field = FoodManager::instance.get();
  out["pellets"] = field ? json(field->lyingCount()) : json(nullptr);
  json factory = nullptr;
  if (SnakeManager* f = SnakeManager::instance.get()) {
    factory = json::object();
    factory["used"] = f->usedSnakes.size();
    factory["spare"] = f->notUsedSnakes.size();
  }
  out["factory"] = factory;
  out["prefs"] = PrefsJson(scene.prefs());
  out["devtools"] = DevToolsJson(scene);
  return out;
}

}  // namespace zk
