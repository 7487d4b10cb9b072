#pragma once
// A sphere trigger. Its world radius is `radius` times the largest axis of
// the object's scale. It takes part in physics while enabled on an object
// active in hierarchy; leaving and coming back counts as a new overlap.
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace zk {

class Rigidbody;

// One overlap a body found on a step; other == 0 marks a free slot.
struct TriggerContact {
  uint64_t other = 0;
  uint32_t otherSerial = 0, ownSerial = 0;
};

class SphereCollider : public Component {
 public:
  float radius = 0.5f;
  vec3 center{0.0f};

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
  uint64_t id_ = 0;             // creation order, for deterministic event order
  uint32_t enableSerial_ = 0;   // moves on at each enable: a fresh start for its pairs
  int32_t slot_ = -1;           // index in the world's active list
  Rigidbody* body_ = nullptr;

  // A body's contacts found by its own query, hashed by the other's id. Two
  // steps are kept, in buffer step & 1, so bodies queried later in a step
  // still read the last one; a buffer whose stamp is not the step before
  // counts as empty.
  std::vector<TriggerContact> contacts_[2];
  uint64_t contactStamp_[2] = {~0ull, ~0ull};
};

}  // namespace zk
