#include <algorithm>

#include "bench/Replay.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace zk::bench {
namespace {

class GridReplay : public Replay {
 public:
  explicit GridReplay(const Recording& recording) : rec_(recording), slots_(recording.keys) {
    // Body flags are fixed per key: the first state seen decides.
    std::vector<int> body(rec_.keys, -1);
    for (const ColliderState& s : rec_.states) {
      if (body[s.key] < 0) body[s.key] = static_cast<int>(s.body);
    }
    for (uint32_t k = 0; k < rec_.keys; ++k) {
      SceneObject* object = scene_.CreateObject("c");
      if (body[k] == 1) object->AddComponent<Rigidbody>();
      Slot& slot = slots_[k];
      slot.object = object;
      slot.collider = object->AddComponent<SphereCollider>();
      if (body[k] != 1) slot.collider->radius = 1.0f;
      slot.collider->SetEnabled(false);
    }
  }

  void Reset() override {
    for (Slot& slot : slots_) {
      if (slot.seen) slot.collider->SetEnabled(false);
      slot.seen = false;
    }
    scene_.physics().DetectEnters();  // forgets last step's pairs
    stamp_ = 0;
  }

  const std::vector<KeyPair>& Step(size_t tick) override {
    ++stamp_;
    for (size_t i = rec_.tickStart[tick]; i < rec_.tickStart[tick + 1]; ++i) {
      const ColliderState& s = rec_.states[i];
      Slot& slot = slots_[s.key];
      // As the tree side: only what moved is touched.
      const bool entering = !slot.seen || slot.serial != s.serial;
      if (entering || s.x != slot.x || s.y != slot.y || s.z != slot.z || s.r != slot.r) {
        // One in the world takes its sphere straight, as Box2D's side moves
        // its proxy: the transforms are the scene's cost, not the step's.
        // One coming in is read from its object, so that is set up first.
        if (!entering) {
          scene_.physics().SetWorldSphere(slot.handle, {s.x, s.y, s.z}, s.r);
        } else if (s.body) {
          slot.object->transform().SetPosition({s.x, s.y, s.z});
          slot.collider->radius = s.r;
        } else {
          const vec3 scale(s.r);
          scene_.physics().MoveTo(slot.object->transform(), {s.x, s.y, s.z}, nullptr, &scale);
        }
        slot.x = s.x;
        slot.y = s.y;
        slot.z = s.z;
        slot.r = s.r;
      }
      if (entering) {
        if (slot.seen) slot.collider->SetEnabled(false);
        slot.collider->SetEnabled(true);
        slot.serial = s.serial;
        slot.handle = scene_.physics().HandleOf(*slot.collider);
        slot.seen = true;
        if (keyOfId_.size() <= slot.collider->id()) keyOfId_.resize(slot.collider->id() + 1);
        keyOfId_[slot.collider->id()] = s.key;
      }
      slot.stamp = stamp_;
    }
    // Gone this tick: out of the world.
    for (size_t i = rec_.tickStart[tick - (tick > 0 ? 1 : 0)]; tick > 0 && i < rec_.tickStart[tick]; ++i) {
      Slot& slot = slots_[rec_.states[i].key];
      if (slot.seen && slot.stamp != stamp_) {
        slot.collider->SetEnabled(false);
        slot.seen = false;
      }
    }
    enters_.clear();
    for (const TriggerPair& p : scene_.physics().DetectEnters()) {
      const uint32_t a = keyOfId_[p.a->id()];
      const uint32_t b = keyOfId_[p.b->id()];
      enters_.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(enters_.begin(), enters_.end());
    return enters_;
  }

 private:
  struct Slot {
    SceneObject* object = nullptr;
    SphereCollider* collider = nullptr;
    uint32_t serial = 0;
    uint32_t stamp = 0;
    uint32_t handle = PhysicsWorld::kNoHandle;
    float x = 0.0f, y = 0.0f, z = 0.0f, r = 0.0f;
    bool seen = false;
  };

  // Held by reference, so the recording must outlive the replay.
  const Recording& rec_;
  Scene scene_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> keyOfId_;
  std::vector<KeyPair> enters_;
  uint32_t stamp_ = 0;
};

}  // namespace

std::unique_ptr<Replay> MakeGridReplay(const Recording& recording) { return std::make_unique<GridReplay>(recording); }

}  // namespace zk::bench
