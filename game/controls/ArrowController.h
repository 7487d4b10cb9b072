#pragma once
// Free joystick mode: a touch area where the steering direction runs from a
// drag origin to the finger. The origin is set at the press 40 pixels behind
// the finger along the snake's heading, so the first small move turns the
// snake only a little. An arrow marker in the world fades in while the finger
// is down and fades out, drifting forward, after release.
//
// Pointer positions are screen pixels from the top-left corner, as pointer
// events carry them; `_startPoisition` is kept from the lower-left corner,
// y up, so that its y is the "Vertical" axis' direction.
#include <optional>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace zk {

class Camera;
class ColorTemplate;
class SpriteRenderer;

struct NamedAxis {
  std::string name;
  float value = 0.0f;
};

class ArrowController : public Component {
 public:
  Ref<SpriteRenderer> _arrowSprite;
  vec3 defaultArrowPosition{0.0f};
  float _startPositionDistance = 40.0f;
  float _fadeInSpeed = 4.0f;
  float _fadeOutSpeed = 1.0f;
  std::string HorizontalAxisName = "Horizontal";
  std::string VerticalAxisName = "Vertical";
  std::optional<NamedAxis> HorizintalAxis, VerticalAxis;
  vec2 _startPoisition{0.0f};
  vec2 _normalizedDifference{0.0f};

  // The look-and-feel preview's template; its first colour tints the marker.
  Ref<ColorTemplate> selectedColorTemplate;
  // The touch area: a fraction of the screen, top-left corner first.
  vec2 areaMin{0.0f, 0.0f};
  vec2 areaMax{1.0f, 1.0f};
  // Off when a UI event system calls the three handlers itself.
  bool readPointerEvents = true;
  Ref<Camera> screenCamera;  // gives the screen size; 1280 x 720 without it

  void OnPointerDown(vec2 screen);
  void OnDrag(vec2 screen);
  void OnPointerUp(vec2 screen);
  void SetArrowAlpha(float alpha);
  Routine FadeIn();
  Routine FadeOut();

  bool Contains(vec2 screen) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  vec2 screenSize() const;
  vec2 ScreenUp(vec2 screen) const;
  float ArrowAlpha() const;
  void WriteAxis(NamedAxis& axis, float value);

  bool pressed_ = false;
  int pointerId_ = 0;
};

}  // namespace zk
