#pragma once
// Position, rotation and scale of a scene object, local to its parent. The
// world values are kept once worked out, until this transform or one above it
// changes.
#include <cstdint>
#include <cstring>

#include "engine/core/MathUtil.h"

namespace zk {

class SceneObject;
class SphereCollider;
class Transform;

// Keeps poses of transforms back and writes them only when a transform is
// next used: a snake's body moves every piece each frame, and in most frames
// nothing but the physics, which it tells itself, looks at them. A transform
// names its keeper by a number, so it stays as small as it was.
class PoseKeeper {
 public:
  // Writes the pose held for this entry into its transform.
  virtual void HandOver(uint32_t entry) = 0;

  PoseKeeper(const PoseKeeper&) = delete;
  PoseKeeper& operator=(const PoseKeeper&) = delete;
  uint32_t number() const { return number_; }

 protected:
  PoseKeeper();
  ~PoseKeeper();

 private:
  uint32_t number_;
};

// Component-wise v / by, with 0 wherever `by` is 0.
vec3 SafeDivide(const vec3& v, const vec3& by);

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  const vec3& localPosition() const { Settle(); return localPosition_; }
  const quat& localRotation() const { Settle(); return localRotation_; }
  const vec3& localScale() const { Settle(); return localScale_; }
  void SetLocalPosition(const vec3& p) { Assign(localPosition_, p, kMovedBits, kMovedBits); }
  void SetLocalRotation(const quat& q) { Assign(localRotation_, glm::normalize(q), kTurnedSelf, kTurnedBits); }
  void SetLocalScale(const vec3& s) { Assign(localScale_, s, kScaledSelf, kScaledBits); }

  vec3 position() const {
    Settle();
    return (cached_ & kPosition) ? position_ : WorkOutPosition();
  }
  quat rotation() const {
    Settle();
    return (cached_ & kRotation) ? rotation_ : WorkOutRotation();
  }
  vec3 lossyScale() const {
    Settle();
    return (cached_ & kScale) ? lossyScale_ : WorkOutScale();
  }
  void SetPosition(const vec3& world);
  void SetRotation(const quat& world);
  // The world rotation becomes a yaw about +y (the arena is flat); the
  // angles read back are that yaw, wrapped, until the rotation changes.
  void SetYaw(float degrees);

  // Euler angles (degrees) read back in [0, 360); kept with the rotation.
  vec3 eulerAngles() const {
    Settle();
    return (cached_ & kEuler) ? euler_ : WorkOutEuler();
  }
  vec3 localEulerAngles() const { return EulerFromQuat(localRotation()); }
  void SetEulerAngles(const vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  void SetLocalEulerAngles(const vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  vec3 forward() const { return rotation() * vec3(0, 0, 1); }
  vec3 right() const { return rotation() * vec3(1, 0, 0); }
  vec3 up() const { return rotation() * vec3(0, 1, 0); }

  vec3 TransformPoint(const vec3& local) const;
  vec3 InverseTransformPoint(const vec3& world) const;

  SceneObject& gameObject() const { return owner_; }
  Transform* parent() const;

  // From now until this transform is next used, `keeper` holds its pose as
  // its entry `entry`; what children kept of it is dropped now.
  void HoldBack(PoseKeeper& keeper, uint32_t entry);
  bool heldBack() const { return keeper_ != 0; }
  // Some child's pose is held back: any change here has them handed over
  // first, so they land where they would have.
  void HoldBackBelow(bool held) { heldBelow_ = held; }
  // Has a pose held back written now.
  void Settle() const {
    if (keeper_) HandOver();
  }
  // What a keeper's hand-over writes: the local scale, the world position and
  // the yaw, as PhysicsWorld::MoveTo does, with the colliders not told (the
  // keeper gave them their centres already).
  void SetHeldPose(const vec3& world, float yaw, const vec3& localScale);

 private:
  friend class SceneObject;
  friend class Scene;
  friend class PhysicsWorld;
  static constexpr uint8_t kPosition = 1, kRotation = 2, kScale = 4, kEuler = 8;
  static constexpr uint8_t kAll = kPosition | kRotation | kScale | kEuler;
  // What a change of each local value makes stale below: a move leaves every
  // rotation and scale as they were. Here, a turn or a scale leaves the
  // position: it is the parent's point for the local position alone.
  static constexpr uint8_t kMovedBits = kPosition;
  static constexpr uint8_t kTurnedBits = kPosition | kRotation | kEuler;
  static constexpr uint8_t kScaledBits = kPosition | kScale;
  static constexpr uint8_t kTurnedSelf = kRotation | kEuler;
  static constexpr uint8_t kScaledSelf = kScale;

  // Setting the very bits a value already has changes nothing below it.
  template <typename V>
  void Assign(V& field, const V& value, uint8_t self, uint8_t below) {
    if (keeper_ || heldBelow_) HandOverBeforeChange();
    const bool same = std::memcmp(&field, &value, sizeof(V)) == 0;
    field = value;
    if (!same) Changed(self, below);
  }
  // Drops the kept world values `self` here and `below` in every descendant.
  void Changed(uint8_t self = kAll, uint8_t below = kAll);
  void TellColliders() const;
  void HandOver() const;
  void HandOverBeforeChange();
  // A root with nothing moved, turned or scaled: its points are the world's.
  bool IsIdentityRoot() const;
  vec3 WorkOutPosition() const;
  quat WorkOutRotation() const;
  vec3 WorkOutScale() const;
  vec3 WorkOutEuler() const;

  SceneObject& owner_;
  // Near the front, with the collider link: a keeper's pass reads only these.
  // The keeper's number (0: none) and its entry for this transform.
  mutable uint32_t keeper_ = 0;
  mutable uint32_t keeperEntry_ = 0;
  // The slot of the first of this object's colliders in the physics world
  // (the world links the others), or kNoCollider. The world reads their
  // position and scale, so both stay kept until a change, which tells it;
  // a slot here spares a move reading the collider.
  static constexpr uint32_t kNoCollider = ~0u;
  uint32_t colliderSlot_ = kNoCollider;
  vec3 localPosition_{0.0f};
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1.0f};
  mutable vec3 position_{0.0f};
  mutable quat rotation_{1, 0, 0, 0};
  mutable vec3 lossyScale_{1.0f};
  mutable vec3 euler_{0.0f};
  mutable uint8_t cached_ = 0;
  mutable uint8_t childKept_ = 0;  // values some child may keep (kPosition, kRotation, kScale)
  bool heldBelow_ = false;
  // The yaw last given to SetYaw while the rotation it made is kept: the same
  // yaw again would make the very same rotation.
  bool yawKept_ = false;
  float yaw_ = 0.0f;
};

}  // namespace zk
