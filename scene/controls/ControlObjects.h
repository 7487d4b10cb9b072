#pragma once
// The steering controls on the in-game control screen: two fixed joysticks
// and two free-mode touch areas (one of each per hand), the free-mode
// picture, the arrow marker on the player's head and the manager that shows
// one of the four.
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/data/SceneData.h"
#include "engine/scene/Component.h"
#include "scene/ConfigReads.h"

namespace zk {

class GameManager;
class OnScreenJoystick;
class Scene;

// Keeps a joystick's sizes, given in reference pixels of a 1280×720 screen, in
// step with the screen its camera shows, as the canvases scale the buttons
// around it: a bigger window gets a bigger joystick, still beside the sprint button.
class JoystickSizer : public Component {
 public:
  Ref<OnScreenJoystick> stick;
  float baseRadius = 130.0f;
  float handleRange = 80.0f;
  vec2 offset{220.0f, -200.0f};

  void Update() override;
};

struct ControlsConfig {
  float baseRadius = 130.0f;    // the joystick's touch area, reference pixels (1280×720)
  float handleRange = 80.0f;    // the handle's travel for a full axis, reference pixels
  float deadZone = 0.0f;        // share of the travel that reads 0
  vec2 joystickMargin{220.0f, 200.0f};  // from the lower corner to the base's centre, reference pixels
  std::vector<std::string> joystickParts;  // the joystick's child objects, in order
  std::string releaseOperation;  // raised by a joystick release during the tutorial
  float arrowAreaWidth = 0.6f;  // share of the screen width a free-mode area covers
  float startPositionDistance = 40.0f;
  float fadeInSpeed = 4.0f;
  float fadeOutSpeed = 1.0f;
  vec3 defaultArrowPosition{0.0f, 0.0f, 2.5f};
  SpriteLook arrowLook;
};

// Reads the "controls" group; throws SceneDataError.
ControlsConfig ReadControlsConfig(const SceneData& data);

// Under the game controller's "InGameJoystickCanvas"; the marker goes on the
// player's head. Missing objects are logged and skipped.
void BuildControlObjects(Scene& scene, const ControlsConfig& config, GameManager& game);

}  // namespace zk
