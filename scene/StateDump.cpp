/*
 * Turns the running game into JSON for scripts and long test runs to read. DumpState gathers the
 * match, the snakes, the pellets, the duel, the camera and the saved preferences from the
 * singletons, the static player reference and the scene, while DumpLayout reports where buttons
 * and texts lie on the screen. Both list the visible screens through ActiveScreenNames. The small
 * helpers each build one part of the result, and they write null where an object is missing, so a
 * reader can tell absent from zero.
 */
#include "scene/StateDump.h"

#include "scene/AdOverlay.h"

#include <cstdint>
#include <variant>

#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/controls/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LocalClock.h"
#include "game/flow/PrefKeys.h"
#include "game/food/Food.h"
#include "game/food/FoodManager.h"
#include "game/rivals/Population.h"
#include "game/snakes/Piece.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "game/snakes/SnakeManager.h"
#include "scene/customization/LookDump.h"
#include "scene/devtools/DevToolsDump.h"

namespace zk {
namespace {

using json = nlohmann::ordered_json;

json Vec(const vec3& v) { return json::array({v.x, v.y, v.z}); }

// Several fields may refer to the same object, so screens are compared by pointer and each is
// named once. Two different objects with the same name both appear. A screen under a hidden parent
// counts as hidden, because the whole chain of parents is tested.
void AddScreen(const Ref<SceneObject>& field, std::vector<SceneObject*>& seen, std::vector<std::string>& out) {
  SceneObject* screen = field.get();
  if (!screen || !screen->activeInHierarchy()) return;
  for (SceneObject* s : seen) {
    if (s == screen) return;
  }
  seen.push_back(screen);
  out.push_back(screen->name());
}

// Gives the text even while the label is hidden; null means only that the reference is empty.
json LabelText(const Ref<Text>& label) {
  const Text* text = label.get();
  return text ? json(text->text) : json(nullptr);
}

json ColorJson(const Color& c) { return json::array({c.r, c.g, c.b, c.a}); }

bool Shown(const Ref<SceneObject>& object) {
  const SceneObject* o = object.get();
  return o && o->activeInHierarchy();
}

json SnakeJson(const Snake& snake) {
  json out;
  out["name"] = snake.snakeName;
  out["points"] = snake.points;
  // Counts the references in the list, including any whose piece is gone.
  out["pieces"] = snake.snakePieces.size();
  out["player"] = snake.isPlayer;
  if (const SnakeHead* head = snake.snakeHead.get()) {
    out["position"] = Vec(head->transform().position());
    out["yaw"] = head->transform().eulerAngles().y;
  } else {
    // The keys stay in place with null values, so a snake without a head has the same shape as one
    // with a head.
    out["position"] = nullptr;
    out["yaw"] = nullptr;
  }
  out["scale"] = snake.referenceScale;
  out["class"] = static_cast<int>(snake.val);
  out["dying"] = snake.dieing;
  out["loaded"] = snake.isLoaded;
  out["noMask"] = snake.hasNoMask;
  out["colorTemplate"] = snake.colorTemplateNo;
  out["mask"] = snake.curMaskNo;
  out["crown"] = Shown(snake.crownObject);
  return out;
}

// The player's pieces as drawn: place, colour (alpha included), glow and drawing order.
json PiecesJson(const Snake& snake) {
  json pieces = json::array();
  // Empty references are skipped, so this array can be shorter than the snake's "pieces" count,
  // and an index here need not match the index in snakePieces.
  for (const Ref<Piece>& ref : snake.snakePieces) {
    const Piece* piece = ref.get();
    if (!piece) continue;
    json p;
    p["position"] = Vec(piece->transform().position());
    const SpriteRenderer* sprite = piece->spriteRenderer.get();
    p["alpha"] = sprite ? json(sprite->color.a) : json(nullptr);
    p["color"] = sprite ? ColorJson(sprite->color) : json(nullptr);
    const SpriteRenderer* glow = piece->glow.get();
    // The conditional covers the whole chain of tests: the glow's alpha is given only when the
    // glow exists, is active with its parents and is enabled. A glow that is switched on but fully
    // transparent therefore reads 0, and a hidden one reads null.
    p["glow"] = glow && glow->gameObject().activeInHierarchy() && glow->enabled() ? json(glow->color.a) : json(nullptr);
    p["order"] = sprite ? json(sprite->sortingOrder) : json(nullptr);
    pieces.push_back(std::move(p));
  }
  return pieces;
}

json ScoreboardJson(const Population& spawner) {
  json rows = json::array();
  // Names and scores are two parallel lists matched by index, so the loop stops at the end of the
  // shorter one: five names and four scores give at most four rows.
  for (size_t i = 0; i < spawner.nameText.size() && i < spawner.scoreText.size(); ++i) {
    const Text* name = spawner.nameText[i].get();
    const Text* score = spawner.scoreText[i].get();
    // Only the name's visibility decides whether a row is shown. Skipped rows leave no gap, so a
    // position in the output is not the row's index on the board.
    if (!name || !score || !name->gameObject().activeInHierarchy()) continue;
    rows.push_back(json::array({name->text, score->text}));
  }
  json out;
  out["rows"] = std::move(rows);
  out["leader"] = spawner.topperName;
  return out;
}

json PelletStates(const FoodManager& field) {
  size_t placed = 0, flying = 0;
  for (const Ref<Food>& ref : field.allFood()) {
    const Food* food = ref.get();
    if (!food || !food->gameObject().activeInHierarchy()) continue;
    // Flying is tested first, so a pellet on its way is counted as flying whatever its collider's
    // state. An active pellet that neither flies nor has an enabled collider lands in neither
    // count.
    if (food->isFlying()) {
      ++flying;
    } else if (const SphereCollider* c = food->col.get(); c && c->enabled()) {
      ++placed;
    }
  }
  json out;
  out["placed"] = placed;
  out["flying"] = flying;
  out["spare"] = field.spareCount();
  return out;
}

json PelletList(const FoodManager& field) {
  json list = json::array();
  for (const Ref<Food>& ref : field.allFood()) {
    const Food* food = ref.get();
    if (!food || !food->gameObject().activeInHierarchy()) continue;
    const SphereCollider* c = food->col.get();
    const bool flying = food->isFlying();
    // The same test as in PelletStates, so the list's length equals placed plus flying when both
    // are taken in one dump.
    if (!flying && !(c && c->enabled())) continue;
    json p;
    p["value"] = food->foodValue;
    p["position"] = Vec(food->transform().position());
    p["flying"] = flying;
    list.push_back(std::move(p));
  }
  return list;
}

// Seconds of the running match so far, as the statistics will count them.
json LiveCounters(const GameManager& game) {
  // The clock is read once, so both counters are measured to the same moment.
  const int64_t now = LocalClockTicks();
  int64_t survival = game.SurvivalTimeTicks;
  const Snake* player = Snake::player.get();
  // The stored total lacks the life still running, so the time since the spawn is added while the
  // player is active. With 30 seconds stored and a spawn 12 seconds ago the result is 42. Nothing
  // is written back to the game, so dumping does not change the statistics.
  if (game.isPlayerActive && player && player->gameObject().activeInHierarchy()) survival += now - player->SpawnTime;
  int64_t top = game.TopOneTimeTicks;
  if (game._isTopOneTrackingEnabled) top += now - game.TopOneStartTime;
  json out;
  // Both sides are converted before dividing, which keeps fractions: half a second's worth of
  // ticks gives 0.5, where integer division would give 0.
  out["survivalSeconds"] = static_cast<double>(survival) / static_cast<double>(kTicksPerSecond);
  out["topSeconds"] = static_cast<double>(top) / static_cast<double>(kTicksPerSecond);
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
    // The visitor is generic, so each value enters the JSON with the type it is stored as. The key
    // is captured under a new name because a structured binding cannot be captured directly before
    // C++20.
    std::visit([&out, &k = key](const auto& v) { out[k] = v; }, value);
  }
  return out;
}

// What a script needs to follow a duel: its flags and the countdowns' labels (null while hidden).
json DuelJson() {
  GameManager* game = GameManager::instance.get();
  if (!game) return nullptr;
  json out;
  out["on"] = game->isDuelModeOn;
  out["timerOver"] = game->isDuelTimerOver;
  const SnakeManager* factory = SnakeManager::instance.get();
  out["fighting"] = factory ? json(factory->isDuelOn) : json(nullptr);
  out["playerDead"] = factory ? json(factory->isPlayerDead) : json(nullptr);
  // Looks only at the holder's direct children, and only while the holder is visible. A child with
  // the right name but no Text does not end the search, and finding none gives null just as a
  // hidden holder does.
  auto shownLabel = [](const Ref<SceneObject>& holder, const char* child) -> json {
    SceneObject* o = holder.get();
    if (!o || !o->activeInHierarchy()) return nullptr;
    for (size_t i = 0; i < o->childCount(); ++i) {
      SceneObject* c = o->GetChild(i);
      if (c->name() != child) continue;
      if (const Text* t = c->GetComponent<Text>()) return t->text;
    }
    return nullptr;
  };
  out["countdown"] = shownLabel(game->duelReadyCount, "countdownText");
  out["timer"] = shownLabel(game->duelTimer, "timerText");
  const SceneObject* won = game->duelWonImage.get();
  const SceneObject* lost = game->gameOverImage.get();
  const SceneObject* result = game->gameOverDuelCanvas.get();
  // The outcome stays null until the result canvas is up, so an image left active under another
  // parent does not count as a result. If both images are active, "lost" replaces "won".
  json outcome = nullptr;
  if (result && result->activeInHierarchy()) {
    if (won && won->activeInHierarchy()) outcome = "won";
    if (lost && lost->activeInHierarchy()) outcome = "lost";
  }
  out["result"] = outcome;
  return out;
}

}  // namespace

// Appends to `out` without clearing it, in the fixed order of the calls below, which is not the
// drawing order. A null scene is accepted and leaves out only the advert overlay, as the other
// screens are reached through singletons.
void ActiveScreenNames(std::vector<std::string>& out, const Scene* scene) {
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
    AddScreen(game->SpeedBtn, seen, out);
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
    // These two may be the same objects the GameManager already named, so they are checked against
    // `seen` before being added.
    for (SceneObject* screen : {factory->loadingUI.get(), factory->menuUI.get()}) {
      if (!screen || !screen->activeInHierarchy()) continue;
      bool known = false;
      for (SceneObject* s : seen) known = known || s == screen;
      if (!known) out.push_back(screen->name());
    }
  }
  // The advert overlay lies over every screen while an advert runs.
  if (const AdOverlay* ads = scene ? scene->FindObjectOfType<AdOverlay>() : nullptr; ads && Shown(ads->content)) {
    out.push_back("AdOverlay");
  }
}

// The JSON type keeps keys in the order they are inserted, so the order of the statements here is
// the order in the dump. The optional "playerPieces" and "pelletList" keys exist only at their own
// level of detail; the other top-level keys are written every time, with null or an empty array
// where their source is missing.
json DumpState(Scene& scene, DumpDetail detail) {
  json out;
  out["time"] = scene.time().time;
  out["frame"] = scene.time().frameCount;
  std::vector<std::string> screens;
  ActiveScreenNames(screens, &scene);
  out["screens"] = screens;
  out["player"] = PlayerJson();
  if (detail == DumpDetail::Player) {
    const Snake* player = Snake::player.get();
    out["playerPieces"] = player ? PiecesJson(*player) : json(nullptr);
  }
  out["playerLook"] = PlayerLookJson(scene);

  // With no Population this stays an empty array while the scoreboard becomes null, so the
  // scoreboard is the one that tells a missing spawner from one without snakes.
  json population = json::array();
  if (Population* spawner = Population::instance.get()) {
    for (const Ref<Snake>& snake : spawner->allSnakes) {
      if (const Snake* s = snake.get()) population.push_back(SnakeJson(*s));
    }
  }
  out["population"] = population;
  if (Population* spawner = Population::instance.get()) {
    out["scoreboard"] = ScoreboardJson(*spawner);
  } else {
    out["scoreboard"] = nullptr;
  }

  out["coins"] = Read(scene.prefs(), Keys::PlayerCoins);
  GameManager* game = GameManager::instance.get();
  out["FoodPoints"] = game ? json(game->FoodPoints) : json(nullptr);
  out["PlayerKills"] = game ? json(game->PlayerKills) : json(nullptr);
  out["isPlayerActive"] = game ? json(game->isPlayerActive) : json(nullptr);
  out["lastSnakePoints"] = game ? json(game->lastSnakePoints) : json(nullptr);
  out["sprinting"] = game ? json(game->dev_SpeedUp) : json(nullptr);
  out["match"] = game ? LiveCounters(*game) : json(nullptr);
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
  // This is the field's own count, whereas "pelletStates" is worked out by walking over the
  // pellets.
  out["pellets"] = field ? json(field->lyingCount()) : json(nullptr);
  out["pelletStates"] = field ? PelletStates(*field) : json(nullptr);
  if (detail == DumpDetail::Pellets) out["pelletList"] = field ? PelletList(*field) : json(nullptr);
  json factory = nullptr;
  if (SnakeManager* f = SnakeManager::instance.get()) {
    factory = json::object();
    factory["used"] = f->usedSnakes.size();
    factory["spare"] = f->notUsedSnakes.size();
  }
  out["factory"] = factory;
  // What a long run watches for growth.
  out["objects"] = scene.objectCount();
  out["colliders"] = scene.physics().colliderCount();
  out["duel"] = DuelJson();
  out["prefs"] = PrefsJson(scene.prefs());
  out["devtools"] = DevToolsJson(scene);
  return out;
}

nlohmann::ordered_json DumpLayout(Scene& scene) {
  using json = nlohmann::ordered_json;
  const LayoutAudit audit = AuditLayout(scene);
  // The audit measures in device pixels and the output is in CSS pixels. At a pixel ratio of 3 a
  // target 300 wide is written as 100.
  const float css = 1.0f / audit.pixelRatio;
  auto rect = [css](const ScreenRect& r) {
    return json{{"x", r.x * css}, {"y", r.y * css}, {"width", r.width * css}, {"height", r.height * css}};
  };
  json out = json::object();
  std::vector<std::string> screens;
  ActiveScreenNames(screens, &scene);
  out["screens"] = screens;
  out["pixelRatio"] = audit.pixelRatio;
  out["compact"] = audit.compact;
  json targets = json::array();
  // Each inner pair starts with a string, which makes the JSON library read the braces as an
  // object and not as nested arrays.
  for (const LayoutAudit::Item& t : audit.targets) targets.push_back({{"name", t.name}, {"canvas", t.canvas}, {"rect", rect(t.rect)}});
  out["targets"] = std::move(targets);
  json texts = json::array();
  for (const LayoutAudit::Item& t : audit.texts) {
    // The text height is scaled like the rectangles, so "px" can be compared with their heights
    // directly.
    texts.push_back({{"name", t.name}, {"canvas", t.canvas}, {"rect", rect(t.rect)}, {"px", t.textPixels * css}});
  }
  out["texts"] = std::move(texts);
  json issues = json::array();
  for (const LayoutAudit::Issue& i : audit.issues) issues.push_back({{"kind", i.kind}, {"name", i.name}, {"other", i.other}});
  out["issues"] = std::move(issues);
  return out;
}

}  // namespace zk
