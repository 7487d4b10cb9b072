#include "scene/StateDump.h"

#include <cstdint>
#include <type_traits>
#include <variant>

#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/food/FoodManager.h"
#include "game/rivals/Population.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "game/snakes/SnakeManager.h"

#if __has_include("game/controls/CameraManager.h")
#include "game/controls/CameraManager.h"
#define ZK_HAS_CAMERA_MANAGER 1
#endif

namespace zk {
namespace {

using json = nlohmann::ordered_json;

json Vec(const vec3& v) { return json::array({v.x, v.y, v.z}); }

// Calls `read(object)` when it compiles (the field has landed on the class);
// `fallback` otherwise.
template <typename T, typename Read>
json FieldOr(T& object, Read read, json fallback = nullptr) {
  if constexpr (std::is_invocable_v<Read&, T&>) {
    return json(read(object));
  } else {
    return fallback;
  }
}

template <typename T, typename Read>
void AddScreen(T& object, Read read, std::vector<SceneObject*>& seen, std::vector<std::string>& out) {
  if constexpr (std::is_invocable_v<Read&, T&>) {
    SceneObject* screen = read(object);
    if (!screen || !screen->activeInHierarchy()) return;
    for (SceneObject* s : seen) {
      if (s == screen) return;
    }
    seen.push_back(screen);
    out.push_back(screen->name());
  }
}

#define ZK_SCREEN(Field) \
  AddScreen(*game, [](auto& g) -> decltype(g.Field.get()) { return g.Field.get(); }, seen, out)
#define ZK_FIELD(object, Field) FieldOr(object, [](auto& o) -> decltype(o.Field) { return o.Field; })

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
    ZK_SCREEN(loadingOverlay);
    ZK_SCREEN(loadingGUI);
    ZK_SCREEN(mainMenuCanvas);
    ZK_SCREEN(settingsCanvas);
    ZK_SCREEN(maskCanvas);
    ZK_SCREEN(skinsCanvas);
    ZK_SCREEN(snakeLooknFellBoard);
    ZK_SCREEN(InGameCanvas);
    ZK_SCREEN(InGameJoystickCanvas);
    ZK_SCREEN(inGameJoystickHomeButton);
    ZK_SCREEN(scoreboardCanvas);
    ZK_SCREEN(Speed);
    ZK_SCREEN(gameOverCanvas);
    ZK_SCREEN(CoinObject);
    ZK_SCREEN(Tutorial1);
    ZK_SCREEN(Tutorial2);
    ZK_SCREEN(TutorialComplete);
    ZK_SCREEN(DB1);
    ZK_SCREEN(DB2);
    ZK_SCREEN(DB3);
    ZK_SCREEN(DB4);
    ZK_SCREEN(duelModeObject);
    ZK_SCREEN(gameOverDuelCanvas);
    ZK_SCREEN(scoreboardCanvas_Duel);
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
  out["FoodPoints"] = game ? ZK_FIELD(*game, FoodPoints) : json(nullptr);
  out["PlayerKills"] = game ? ZK_FIELD(*game, PlayerKills) : json(nullptr);

  json camera = nullptr;
  if (Camera* cam = Camera::main(scene)) {
    camera = json::object();
    camera["position"] = Vec(cam->transform().position());
    camera["size"] = cam->orthographicSize;
    camera["ZoomInValue"] = nullptr;
#ifdef ZK_HAS_CAMERA_MANAGER
    if (CameraManager* manager = CameraManager::instance.get()) camera["ZoomInValue"] = manager->ZoomInValue;
#endif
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
  return out;
}

}  // namespace zk
