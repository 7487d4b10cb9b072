#pragma once
// Carries the duel: activating its object sets a duel up (a pretended search,
// the snakes placed, then the ready countdown), deactivating it tears the
// duel down and gives the arena back its camera and its flags.
//
// All fields are editor-set; any may be missing and is then skipped.
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace zk {

class SceneObject;

class DuelModeController : public Component {
 public:
  static constexpr double kSetSnakesDelay = 1.5;
  // StartDuel comes at a random moment in this span, both ends included.
  static constexpr float kStartDuelEarliest = 3.0f;
  static constexpr float kStartDuelLatest = 4.0f;
  // The fixed top-down view of the duel, above the field's centre.
  static inline const vec3 kCameraPosition{0.0f, 50.0f, 0.0f};
  // "points" as the duel screen opens.
  static constexpr int kDuelPoints = 50;

  Ref<SceneObject> camera;  // carries the camera manager
  Ref<SceneObject> lookingForPlayersPanel;
  Ref<SceneObject> playerSnake;
  Ref<SceneObject> playerHead;
  Ref<SceneObject> readyCountText;  // carries the ready countdown
  // Half the view's height in world units: the view is the whole play area,
  // so this sets how large the snakes and pellets read on the screen.
  float orthographicSize = 18.0f;
  // What keeps the heads on the view: the margin every head's
  // duelPlayAreaValue takes as the snakes start to move (pixels of a screen
  // 720 high), and how fast a head in the margin turns back (the share of the
  // remaining angle per second, as the snakes' rotatingSpeed).
  float playAreaMargin = 18.0f;
  float turnBackSpeed = 0.7f;

  void OnEnable() override;
  void OnDisable() override;

  // Places the snakes; scheduled by the set-up.
  void SetSnakesDuel();
  // Ends the waiting and starts the ready countdown; scheduled by the set-up.
  void StartDuel();
  // Every snake starts to move, within this duel's margin.
  void ActivateSnakes();
};

// The camera's half height in a duel on a screen of that size: `orthographicSize`
// on a 16:9 screen or a wider one, more on a narrower one.
float DuelViewSize(float orthographicSize, vec2 screen);

}  // namespace zk
