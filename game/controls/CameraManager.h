#pragma once
// Keeps the camera over the player's head and sets how much of the arena it
// shows: wider as the snake grows, while sprinting, and in steps with points.
// Other code steers the zoom only through ZoomInValue.
#include "engine/scene/Component.h"

namespace zk {

class Camera;
class Snake;

class CameraManager : public Component {
 public:
  static inline Ref<CameraManager> instance;

  static constexpr int kTargetFrameRate = 60;
  static constexpr float kFollowRate = 10.0f;  // share of the gap closed per second
  static constexpr float kZoomRate = 2.0f;
  static constexpr float kSprintZoomStep = 5.0f;

  Ref<Snake> playerSnake;
  Ref<Camera> cam;
  float startOrtographic = 0.0f;  // the scene's orthographic size minus 1
  float ZoomInValue = 0.0f;       // added to the size; negative shows less

  void Awake() override;
  void Update() override;

  void Follow();
  void Zoom();
  // Not called by the game; kept for a scene that wants it.
  void SprintZoom() { ZoomInValue += kSprintZoomStep; }
};

}  // namespace zk
