/*
 * Computes a sphere trigger's world centre and radius from its transform, and tells the physics
 * world when it is enabled, disabled or reshaped.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace zk {

vec3 SphereCollider::worldCenter() const {
  const Transform& t = transform();
  if (center.get() == vec3(0.0f)) return t.position();
  return t.TransformPoint(center);
}

float SphereCollider::worldRadius() const {
  const vec3 s = glm::abs(transform().lossyScale());
  return radius * std::max({s.x, s.y, s.z});
}

void SphereCollider::OnEnable() {
  body_ = gameObject().GetComponentInParent<Rigidbody>();
  ++enableSerial_;
  scene().physics().Add(this);
}

void SphereCollider::OnDisable() { scene().physics().Remove(this); }

void SphereCollider::ShapeChanged() {
  // A negative slot means the collider is not in the world, so no copy there needs refreshing.
  if (slot_ >= 0) scene().physics().Reshaped(*this);
}

}  // namespace zk
