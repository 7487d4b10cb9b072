#pragma once
// An orthographic camera. Screen points follow the usual convention of such
// engines: pixels from the lower-left corner, y up; z is the depth along the
// camera's forward. With the default top-down pose (looking down −y, screen
// up = +z) the screen's x runs along world +x.
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace zk {

class Camera : public Component {
 public:
  float orthographicSize = 5.0f;  // half the view's height in world units
  vec2 screenSize{1280.0f, 720.0f};

  float aspect() const { return screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f; }
  vec3 WorldToScreenPoint(const vec3& world) const;
  vec3 ScreenToWorldPoint(const vec3& screen) const;

  // The camera tagged "MainCamera" that is active in hierarchy, if any.
  static Camera* main(Scene& scene);
};

}  // namespace zk
