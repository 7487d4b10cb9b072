/*
 * Turns a finger drag into two named input axes and fades an arrow marker in and out with it. A
 * press sets an origin behind the finger along the snake's heading, each drag writes the unit
 * direction from that origin to the axes, and a release starts the fade-out. The axis values
 * outlive both the release and a disable, and enabling registers them again. The two fades share
 * the sprite's alpha, so starting one stops the other.
 */
#include "game/controls/ArrowController.h"

#include <vector>

#include "engine/input/InputAxes.h"
#include "engine/input/FollowPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/snakes/ColorTemplate.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"

namespace zk {
namespace {

const vec2 kDefaultScreen(1280.0f, 720.0f);
// Below this the finger is back on the origin: no direction.
constexpr float kMinDragLength = 1e-5f;

}  // namespace

vec2 ArrowController::screenSize() const {
  if (const Camera* camera = screenCamera.get(); camera && camera->screenSize.x > 0.0f && camera->screenSize.y > 0.0f) {
    return camera->screenSize;
  }
  return kDefaultScreen;
}

// Flips y, which grows downwards on the screen, so that dragging up gives a positive vertical
// axis.
vec2 ArrowController::ScreenUp(vec2 screen) const { return {screen.x, screenSize().y - screen.y}; }

bool ArrowController::Contains(vec2 screen) const {
  const vec2 size = screenSize();
  // The area is given in fractions of the screen and compared with the unflipped point, so its y
  // runs downwards.
  const vec2 lo = areaMin * size, hi = areaMax * size;
  return screen.x >= lo.x && screen.x <= hi.x && screen.y >= lo.y && screen.y <= hi.y;
}

float ArrowController::ArrowAlpha() const {
  const SpriteRenderer* arrow = _arrowSprite.get();
  return arrow ? arrow->color.a : 0.0f;
}

void ArrowController::SetArrowAlpha(float alpha) {
  if (SpriteRenderer* arrow = _arrowSprite.get()) arrow->color.a = alpha;
}

void ArrowController::WriteAxis(NamedAxis& axis, float value) {
  axis.value = value;
  scene().input().SetAxis(axis.name, value, this);
}

void ArrowController::OnEnable() {
  if (SpriteRenderer* arrow = _arrowSprite.get()) {
    arrow->gameObject().SetActive(true);
    if (const ColorTemplate* look = selectedColorTemplate.get(); look && !look->colors.empty()) {
      arrow->color = look->colors[0];
    }
  }
  // Created once and then kept, so a later change of the axis name fields does not rename them.
  if (!HorizintalAxis) HorizintalAxis = NamedAxis{HorizontalAxisName, 0.0f};
  if (!VerticalAxis) VerticalAxis = NamedAxis{VerticalAxisName, 0.0f};
  // Registering brings back the values kept while away.
  scene().input().SetAxis(HorizintalAxis->name, HorizintalAxis->value, this);
  scene().input().SetAxis(VerticalAxis->name, VerticalAxis->value, this);
  // Comes after the template's colour, which brings its own alpha and would show the arrow before
  // any press.
  SetArrowAlpha(0.0f);
}

void ArrowController::OnDisable() {
  pressed_ = false;
  if (SpriteRenderer* arrow = _arrowSprite.get()) arrow->gameObject().SetActive(false);
  // Unregistered axes no longer steer; they keep their values for next time.
  scene().input().Unregister(this);
}

void ArrowController::OnPointerDown(vec2 screen) {
  pressed_ = true;
  if (SpriteRenderer* arrow = _arrowSprite.get()) arrow->transform().SetLocalPosition(defaultArrowPosition);
  // The control screen only shows during a match, but a missing snake must not crash it.
  vec2 heading(0.0f);
  if (const Snake* player = Snake::player.get()) {
    if (const SnakeHead* head = player->snakeHead.get()) {
      const vec3 f = head->transform().forward();
      heading = vec2(f.x, f.z);
    }
  }
  _normalizedDifference = heading;
  // Heading (0, 1), distance 50 and a finger at (400, 300) put the origin at (400, 250). A drag
  // that has not moved yet then reads (0, 1), so touching the screen does not turn the snake.
  _startPoisition = ScreenUp(screen) - heading * _startPositionDistance;
  if (!gameObject().activeInHierarchy()) return;
  StopAllCoroutines();
  StartCoroutine("FadeIn", FadeIn());
}

void ArrowController::OnDrag(vec2 screen) {
  const vec2 d = ScreenUp(screen) - _startPoisition;
  const float length = glm::length(d);
  _normalizedDifference = length > kMinDragLength ? d / length : vec2(0.0f);
  if (!HorizintalAxis) HorizintalAxis = NamedAxis{HorizontalAxisName, 0.0f};
  if (!VerticalAxis) VerticalAxis = NamedAxis{VerticalAxisName, 0.0f};
  WriteAxis(*HorizintalAxis, _normalizedDifference.x);
  WriteAxis(*VerticalAxis, _normalizedDifference.y);
}

void ArrowController::OnPointerUp(vec2 /*screen*/) {
  // The axes are not reset here: the last direction stays in force after the finger lifts.
  pressed_ = false;
  if (!gameObject().activeInHierarchy()) return;
  StopAllCoroutines();
  StartCoroutine("FadeOut", FadeOut());
}

Routine ArrowController::FadeIn() {
  // Starts from the present alpha, so a press during a fade-out continues from there without a
  // jump.
  float a = ArrowAlpha();
  for (;;) {
    if (a > 1.0f) {
      SetArrowAlpha(1.0f);
      co_return;
    }
    SetArrowAlpha(a);
    co_await WaitForNextFrame();
    a += time().deltaTime * _fadeInSpeed;
  }
}

Routine ArrowController::FadeOut() {
  float a = ArrowAlpha();
  for (;;) {
    // Fetched again on each pass, because the sprite may have gone while the routine waited for
    // the frame.
    SpriteRenderer* arrow = _arrowSprite.get();
    if (!arrow) co_return;
    if (a < 0.0f) {
      SetArrowAlpha(0.0f);
      arrow->transform().SetLocalPosition(defaultArrowPosition);
      co_return;
    }
    SetArrowAlpha(a);
    // One unit forward per frame, not per second: the marker shoots ahead as it fades.
    arrow->transform().SetLocalPosition(vec3(0.0f, 0.0f, arrow->transform().localPosition().z + 1.0f));
    co_await WaitForNextFrame();
    a -= time().deltaTime * _fadeOutSpeed;
  }
}

void ArrowController::Update() {
  // With readPointerEvents off, the pointer methods must be called from elsewhere.
  if (readPointerEvents) FollowPointer(*this, pressed_, pointerId_);
}

}  // namespace zk
