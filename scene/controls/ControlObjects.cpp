/*
 * Reads and checks the steering settings, then builds the joysticks, the touch areas and the arrow
 * marker out of them. ReadControlsConfig turns scene data into a ControlsConfig;
 * BuildControlObjects spends it under the in-game control canvas and hands the results to one
 * JoyStickManager. Both touch areas share a single marker, which is null when the player's head
 * cannot be found. Joystick lengths are stored twice, in the stick and in its JoystickSizer, so
 * that Update can rescale the stick from the untouched reference values.
 */
#include "scene/controls/ControlObjects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/controls/ArrowController.h"
#include "game/controls/FixedJoystick.h"
#include "game/controls/JoyStickManager.h"
#include "game/flow/GameManager.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "scene/art/Art.h"

namespace zk {
namespace {

constexpr float kMaxPixels = 4000.0f;
constexpr float kMaxSpeed = 1000.0f;
// Bounds the marker's coordinates on both sides: it is passed negated for the lower end.
constexpr float kMaxArrowDistance = 1000.0f;
// The layout selection shows children 2, 3 and 4 of the left joystick.
constexpr size_t kMinJoystickParts = 5;

FixedJoystick* BuildJoystick(Scene& scene, const char* name, SceneObject* parent, const ControlsConfig& config,
                             bool rightSide, Camera* camera) {
  SceneObject* object = scene.CreateObject(name, parent, false);
  // The order of the names in the data becomes the order of the children, and parts are picked by
  // index, so moving a name changes which part is shown.
  for (const std::string& part : config.joystickParts) scene.CreateObject(part, object, false);
  auto* stick = object->AddComponent<FixedJoystick>();
  stick->anchor = {rightSide ? 1.0f : 0.0f, 1.0f};
  // The vertical anchor 1 is the bottom edge, so the margin is subtracted there. A margin of (220,
  // 200) puts the left base at (220, -200) from its corner and the right one at (-220, -200).
  stick->offset = {rightSide ? -config.joystickMargin.x : config.joystickMargin.x, -config.joystickMargin.y};
  stick->baseRadius = config.baseRadius;
  stick->handleRange = config.handleRange;
  stick->deadZone = config.deadZone;
  stick->releaseOperation = config.releaseOperation;
  stick->screenCamera = camera;
  // On an object of its own that stays active: a hidden stick keeps the
  // window's size too, for whatever reads its place before it shows (a duel's start).
  auto* sizer = scene.CreateObject(std::string(name) + "Sizer")->AddComponent<JoystickSizer>();
  // Copied while the stick still holds the configured values; after the sizer's first Update the
  // stick holds scaled ones.
  sizer->stick = stick;
  sizer->baseRadius = stick->baseRadius;
  sizer->handleRange = stick->handleRange;
  sizer->offset = stick->offset;
  return stick;
}

ArrowController* BuildArrowArea(Scene& scene, const char* name, SceneObject* parent, const ControlsConfig& config,
                                bool rightSide, Camera* camera, SpriteRenderer* marker) {
  SceneObject* object = scene.CreateObject(name, parent, false);
  auto* area = object->AddComponent<ArrowController>();
  // A width of 0.6 gives the left area 0 to 0.6 and the right one 0.4 to 1, so above one half the
  // two overlap in the middle.
  area->areaMin = {rightSide ? 1.0f - config.arrowAreaWidth : 0.0f, 0.0f};
  area->areaMax = {rightSide ? 1.0f : config.arrowAreaWidth, 1.0f};
  area->_arrowSprite = marker;
  area->defaultArrowPosition = config.defaultArrowPosition;
  area->_startPositionDistance = config.startPositionDistance;
  area->_fadeInSpeed = config.fadeInSpeed;
  area->_fadeOutSpeed = config.fadeOutSpeed;
  area->screenCamera = camera;
  return area;
}

SpriteRenderer* BuildMarker(Scene& scene, const ControlsConfig& config, const GameManager& game) {
  // Walks from the player's object to its Snake and on to the head; a gap at either step ends in
  // the warning below and a null marker.
  const SceneObject* player = game.playerSnake.get();
  const Snake* snake = player ? player->GetComponent<Snake>() : nullptr;
  SnakeHead* head = snake ? snake->snakeHead.get() : nullptr;
  if (!head) {
    Log::Warning("No player's head for the steering arrow");
    return nullptr;
  }
  // Under the head: its local +z is the snake's heading, where the fade-out drifts.
  SceneObject* object = scene.CreateObject("SteeringArrow", &head->gameObject(), false);
  object->transform().SetLocalPosition(config.defaultArrowPosition);
  auto* marker = object->AddComponent<SpriteRenderer>();
  marker->sprite = art::Sized(config.arrowLook.sprite, config.arrowLook.size);
  marker->sortingOrder = config.arrowLook.sortingOrder;
  // Starts fully transparent, so nothing shows on the head before a fade-in raises the alpha.
  marker->color.a = 0.0f;
  return marker;
}

}  // namespace

void JoystickSizer::Update() {
  OnScreenJoystick* s = stick.get();
  if (!s) return;
  vec2 screen{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
  if (const Camera* camera = s->screenCamera.get()) screen = camera->screenSize;
  // As a canvas scales: by the smaller of the two ratios; a broken size keeps the reference.
  float scale = std::min(screen.x / Canvas::kReferenceWidth, screen.y / Canvas::kReferenceHeight);
  if (!std::isfinite(scale) || scale <= 0.0f) scale = 1.0f;
  // Worked out from the sizer's own copy, since scaling the stick's current values would compound
  // on every frame. On a 1920×1080 screen the scale is 1.5 and a radius of 130 becomes 195; on
  // 1920×720 the smaller ratio is 1 and it stays 130.
  s->baseRadius = baseRadius * scale;
  s->handleRange = handleRange * scale;
  s->offset = offset * scale;
}

ControlsConfig ReadControlsConfig(const SceneData& data) {
  const SceneData c = data.Child("controls");
  ControlsConfig config;
  const SceneData stick = c.Child("joystick");
  config.baseRadius = stick.GetFloat("baseRadius", 1.0f, kMaxPixels);
  config.handleRange = stick.GetFloat("handleRange", 1.0f, kMaxPixels);
  config.deadZone = stick.GetFloat("deadZone", 0.0f, 0.99f);
  const std::vector<float> margin = stick.GetFloats("margin", 0.0f, kMaxPixels, 2);
  // Both indexes rely on the count of 2 asked for in the read above.
  config.joystickMargin = {margin[0], margin[1]};
  config.joystickParts = stick.GetStrings("parts");
  if (config.joystickParts.size() < kMinJoystickParts) FailField(stick, "parts", "at least 5 names");
  config.releaseOperation = stick.GetString("releaseOperation");
  const SceneData arrow = c.Child("arrow");
  config.arrowAreaWidth = arrow.GetFloat("areaWidth", 0.05f, 1.0f);
  config.startPositionDistance = arrow.GetFloat("startPositionDistance", 0.0f, kMaxPixels);
  // The lower bound keeps both fade speeds above zero.
  config.fadeInSpeed = arrow.GetFloat("fadeInSpeed", 0.001f, kMaxSpeed);
  config.fadeOutSpeed = arrow.GetFloat("fadeOutSpeed", 0.001f, kMaxSpeed);
  config.defaultArrowPosition = ReadVec3(arrow, "defaultArrowPosition", -kMaxArrowDistance, kMaxArrowDistance);
  config.arrowLook = ReadSpriteLook(arrow, "look");
  return config;
}

void BuildControlObjects(Scene& scene, const ControlsConfig& config, GameManager& game) {
  SceneObject* canvas = game.InGameJoystickCanvas.get();
  if (!canvas) {
    Log::Warning("No InGameJoystickCanvas: no steering controls");
    return;
  }
  Camera* camera = game.cam.get();
  // Built before the touch areas because both are given this same pointer. When it is null the
  // controls are still built, only without an arrow.
  SpriteRenderer* marker = BuildMarker(scene, config, game);
  auto* manager = canvas->AddComponent<JoyStickManager>();
  manager->leftJoyStick = BuildJoystick(scene, "LeftJoystick", canvas, config, false, camera);
  manager->rightJoyStick = BuildJoystick(scene, "RightJoystick", canvas, config, true, camera);
  manager->leftArrowController = BuildArrowArea(scene, "LeftArrowArea", canvas, config, false, camera, marker);
  manager->rightArrowController = BuildArrowArea(scene, "RightArrowArea", canvas, config, true, camera, marker);
  // Free mode's hint along the bottom edge; it takes no presses, the touch area below does.
  SceneObject* hint = scene.CreateObject("arrowImage", canvas, false);
  hint->AddComponent<UIRect>()->Pin({0.5f, 1.0f}, {0.0f, -26.0f}, {520.0f, 36.0f});
  Text* line = hint->AddComponent<Text>();
  line->text = "Drag anywhere on your side to steer";
  line->fontSize = 24;
  line->color = {1.0f, 1.0f, 1.0f, 0.55f};
  line->shadow = true;
  manager->arrowImage = hint;
  // The sprint button is optional: without it the manager's field is left as it was.
  if (SceneObject* sprint = game.SpeedBtn.get()) manager->sprintButton = sprint->GetComponent<UIRect>();
}

}  // namespace zk
