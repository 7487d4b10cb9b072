#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

namespace zk {

vec3 SafeDivide(const vec3& v, const vec3& by) {
  // A zero scale (a pop-in tween's start) collapses an axis: map it to 0, not inf.
  auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {div(v.x, by.x), div(v.y, by.y), div(v.z, by.z)};
}

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

vec3 Transform::TransformPoint(const vec3& local) const {
  vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
  const Transform* t = parent();
  return t ? t->TransformPoint(p) : p;
}

vec3 Transform::InverseTransformPoint(const vec3& world) const {
  const Transform* t = parent();
  const vec3 inParent = t ? t->InverseTransformPoint(world) : world;
  const vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  return SafeDivide(unrotated, localScale_);
}

vec3 Transform::position() const {
  const Transform* t = parent();
  return t ? t->TransformPoint(localPosition_) : localPosition_;
}

quat Transform::rotation() const {
  const Transform* t = parent();
  return t ? t->rotation() * localRotation_ : localRotation_;
}

vec3 Transform::lossyScale() const {
  const Transform* t = parent();
  return t ? t->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const vec3& world) {
  const Transform* t = parent();
  localPosition_ = t ? t->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const quat& world) {
  const Transform* t = parent();
  localRotation_ = glm::normalize(t ? glm::inverse(t->rotation()) * world : world);
}

}  // namespace zk
