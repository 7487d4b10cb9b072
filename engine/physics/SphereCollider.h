#pragma once
// A sphere trigger. Its world radius is `radius` times the largest axis of
// the object's scale. It takes part in physics while enabled on an object
// active in hierarchy; leaving and coming back counts as a new overlap.
#include <cstdint>
#include <cstring>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace zk {

class Rigidbody;
class SphereCollider;

// A shape value of a collider. It reads as the plain value; writing a new one
// tells the physics world, which keeps its own copy of every collider's shape.
template <typename T>
class ColliderShape {
 public:
  ColliderShape(SphereCollider& owner, const T& value) : owner_(owner), value_(value) {}
  ColliderShape(const ColliderShape&) = delete;
  ColliderShape& operator=(const ColliderShape& other) { return *this = other.value_; }
  ColliderShape& operator=(const T& value);
  operator const T&() const { return value_; }
  const T& get() const { return value_; }

 private:
  SphereCollider& owner_;
  T value_;
};

class SphereCollider : public Component {
 public:
  ColliderShape<float> radius{*this, 0.5f};
  ColliderShape<vec3> center{*this, vec3(0.0f)};

  // The body this collider moves with (on its object or an ancestor), if any.
  Rigidbody* attachedRigidbody() const { return body_; }
  bool hasBody() const { return body_ != nullptr; }
  vec3 worldCenter() const;
  float worldRadius() const;

  uint64_t id() const { return id_; }
  uint32_t enableSerial() const { return enableSerial_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Transform;
  template <typename T>
  friend class ColliderShape;

  // Its radius or centre changed: the world takes the new ones.
  void ShapeChanged();

  uint64_t id_ = 0;            // creation order, for deterministic event order
  uint32_t enableSerial_ = 0;  // moves on at each enable: a fresh start for its pairs
  int32_t slot_ = -1;          // index in the world's arrays while in the world
  Rigidbody* body_ = nullptr;
};

template <typename T>
ColliderShape<T>& ColliderShape<T>::operator=(const T& value) {
  // Setting the very bits it already has changes nothing.
  if (std::memcmp(&value_, &value, sizeof(T)) != 0) {
    value_ = value;
    owner_.ShapeChanged();
  }
  return *this;
}

}  // namespace zk
