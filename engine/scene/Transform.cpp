#include "engine/scene/Transform.h"

#include <cmath>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace zk {

namespace {
// Keepers by number; a free number is reused. Slot 0 stays empty (none).
thread_local std::vector<PoseKeeper*> keepers{nullptr};
thread_local std::vector<uint32_t> freeKeepers;
}  // namespace

PoseKeeper::PoseKeeper() {
  if (freeKeepers.empty()) {
    number_ = static_cast<uint32_t>(keepers.size());
    keepers.push_back(this);
  } else {
    number_ = freeKeepers.back();
    freeKeepers.pop_back();
    keepers[number_] = this;
  }
}

PoseKeeper::~PoseKeeper() {
  keepers[number_] = nullptr;
  freeKeepers.push_back(number_);
}

vec3 SafeDivide(const vec3& v, const vec3& by) {
  // A zero scale (a pop-in tween's start) collapses an axis: map it to 0, not inf.
  auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {div(v.x, by.x), div(v.y, by.y), div(v.z, by.z)};
}

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

bool Transform::IsIdentityRoot() const {
  Settle();
  return !owner_.parent() && localPosition_ == vec3(0.0f) && localRotation_ == quat(1, 0, 0, 0) &&
         localScale_ == vec3(1.0f);
}

vec3 Transform::TransformPoint(const vec3& local) const {
  Settle();
  if (IsIdentityRoot()) return local;
  vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
  const Transform* t = parent();
  return t ? t->TransformPoint(p) : p;
}

vec3 Transform::InverseTransformPoint(const vec3& world) const {
  Settle();
  if (IsIdentityRoot()) return world;
  const Transform* t = parent();
  const vec3 inParent = t ? t->InverseTransformPoint(world) : world;
  const vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  return SafeDivide(unrotated, localScale_);
}

void Transform::Changed(uint8_t self, uint8_t below) {
  // A kept position, rotation or scale below needs the same one kept here, so
  // one not kept here is kept nowhere below; kept angles need their rotation.
  const auto kept = static_cast<uint8_t>(cached_ & ~kEuler);
  self &= kept;
  below &= kept;
  if ((self | below) == 0) return;
  if (self & kRotation) {
    self |= kEuler;
    yawKept_ = false;
  }
  cached_ &= static_cast<uint8_t>(~self);
  // The world read this position and scale at its last refresh (a collider
  // off the centre turns with them too): a change of them was not told yet.
  if (colliderSlot_ != kNoCollider && (below & (kPosition | kScale))) TellColliders();
  // Children that never worked out a value are not visited: each would cost
  // a cache miss, and pieces and pellets change every frame.
  below &= childKept_;
  if (below == 0) return;
  childKept_ &= static_cast<uint8_t>(~below);
  const uint8_t down = (below & kRotation) ? static_cast<uint8_t>(below | kEuler) : below;
  for (size_t i = 0; i < owner_.childCount(); ++i) owner_.GetChild(i)->transform().Changed(down, down);
}

void Transform::HoldBack(PoseKeeper& keeper, uint32_t entry) {
  keeper_ = keeper.number();
  keeperEntry_ = entry;
  // A child's kept world values were worked out from the pose now held back.
  const uint8_t below = childKept_;
  if (below == 0) return;
  childKept_ = 0;
  const uint8_t down = (below & kRotation) ? static_cast<uint8_t>(below | kEuler) : below;
  for (size_t i = 0; i < owner_.childCount(); ++i) owner_.GetChild(i)->transform().Changed(down, down);
}

void Transform::HandOver() const {
  PoseKeeper* keeper = keepers[keeper_];
  keeper_ = 0;
  // A keeper gone (its snake freed with the scene) holds nothing any more.
  if (keeper) keeper->HandOver(keeperEntry_);
}

void Transform::HandOverBeforeChange() {
  if (keeper_) HandOver();
  if (heldBelow_) {
    heldBelow_ = false;
    for (size_t i = 0; i < owner_.childCount(); ++i) owner_.GetChild(i)->transform().Settle();
  }
}

void Transform::SetHeldPose(const vec3& world, float yaw, const vec3& localScale) {
  const uint32_t first = colliderSlot_;
  colliderSlot_ = kNoCollider;
  SetLocalScale(localScale);
  SetPosition(world);
  SetYaw(yaw);
  colliderSlot_ = first;
}

void Transform::TellColliders() const {
  owner_.scene().physics().Moved(colliderSlot_);
}

// The same arithmetic as walking up each time, so a kept value is bit for bit
// what a fresh one would be.
vec3 Transform::WorkOutPosition() const {
  const Transform* t = parent();
  if (t) {
    t->position();  // keeps the parent's, for Changed's shortcut
    t->childKept_ |= kPosition;
  }
  position_ = t ? t->TransformPoint(localPosition_) : localPosition_;
  cached_ |= kPosition;
  return position_;
}

quat Transform::WorkOutRotation() const {
  const Transform* t = parent();
  if (t) t->childKept_ |= kRotation;
  rotation_ = t ? t->rotation() * localRotation_ : localRotation_;
  cached_ |= kRotation;
  return rotation_;
}

vec3 Transform::WorkOutEuler() const {
  euler_ = EulerFromQuat(rotation());
  cached_ |= kEuler;
  return euler_;
}

vec3 Transform::WorkOutScale() const {
  const Transform* t = parent();
  if (t) t->childKept_ |= kScale;
  lossyScale_ = t ? t->lossyScale() * localScale_ : localScale_;
  cached_ |= kScale;
  return lossyScale_;
}

void Transform::SetPosition(const vec3& world) {
  const Transform* t = parent();
  if (t && !t->IsIdentityRoot()) {
    Assign(localPosition_, t->InverseTransformPoint(world), kMovedBits, kMovedBits);
    return;
  }
  // Under no parent or a root that changes nothing, the local position is the
  // world one, bit for bit as a fresh reading gives it: keep it now.
  Assign(localPosition_, world, kMovedBits, kMovedBits);
  if (cached_ & kPosition) return;
  if (t) {
    t->position();  // keeps the parent's, for Changed's shortcut
    t->childKept_ |= kPosition;
  }
  position_ = localPosition_;
  cached_ |= kPosition;
}

void Transform::SetYaw(float degrees) {
  if (keeper_ || heldBelow_) HandOverBeforeChange();
  // A body going straight gives its pieces the same yaw frame after frame.
  if (yawKept_ && std::memcmp(&degrees, &yaw_, sizeof(float)) == 0) return;
  // The same quaternion as the Euler angles (0, degrees, 0) give.
  const float half = degrees * kDegToRad * 0.5f;
  SetRotation(quat(std::cos(half), 0.0f, std::sin(half), 0.0f));
  // Kept with the rotation, so a change of it drops them together.
  rotation();
  euler_ = vec3(0.0f, WrapAngle360(degrees), 0.0f);
  cached_ |= kEuler;
  yaw_ = degrees;
  yawKept_ = true;
}

void Transform::SetRotation(const quat& world) {
  const Transform* t = parent();
  Assign(localRotation_, glm::normalize(t ? glm::inverse(t->rotation()) * world : world), kTurnedSelf, kTurnedBits);
}

}  // namespace zk
