// Box2D's dynamic AABB tree as its broadphase drives it: one proxy per
// collider with a fattened box, MoveProxy with the displacement whenever a
// collider moved (it re-inserts only when the box leaves the fat box), and
// a query with the fat box of every body collider. Candidates get the same
// sphere test and the same enter bookkeeping as the game's step.
#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <cstdint>

#include "bench/Replay.h"

namespace zk::bench {
namespace {

class TreeReplay : public Replay {
 public:
  explicit TreeReplay(const Recording& recording) : rec_(recording), slots_(recording.keys) {}

  void Reset() override {
    for (Slot& slot : slots_) {
      if (slot.proxy != b2_nullNode) tree_.DestroyProxy(slot.proxy);
      slot = Slot{};
    }
    previous_.clear();
    stamp_ = 0;
  }

  const std::vector<KeyPair>& Step(size_t tick) override {
    ++stamp_;
    const size_t begin = rec_.tickStart[tick];
    const size_t end = rec_.tickStart[tick + 1];
    bodies_.clear();
    for (size_t i = begin; i < end; ++i) {
      const ColliderState& s = rec_.states[i];
      Slot& slot = slots_[s.key];
      const b2AABB box{{s.x - s.r, s.z - s.r}, {s.x + s.r, s.z + s.r}};
      if (slot.proxy != b2_nullNode && slot.serial != s.serial) {
        tree_.DestroyProxy(slot.proxy);
        slot.proxy = b2_nullNode;
      }
      if (slot.proxy == b2_nullNode) {
        slot.proxy = tree_.CreateProxy(box, reinterpret_cast<void*>(static_cast<uintptr_t>(s.key)));
        slot.serial = s.serial;
      } else if (s.x != slot.x || s.z != slot.z || s.r != slot.r) {
        tree_.MoveProxy(slot.proxy, box, b2Vec2(s.x - slot.x, s.z - slot.z));
      }
      slot.index = static_cast<uint32_t>(i - begin);
      slot.x = s.x;
      slot.z = s.z;
      slot.r = s.r;
      slot.stamp = stamp_;
      if (s.body) bodies_.push_back(static_cast<uint32_t>(i - begin));
    }
    if (tick > 0) {
      for (size_t i = rec_.tickStart[tick - 1]; i < begin; ++i) {
        Slot& slot = slots_[rec_.states[i].key];
        if (slot.proxy != b2_nullNode && slot.stamp != stamp_) {
          tree_.DestroyProxy(slot.proxy);
          slot = Slot{};
        }
      }
    }

    current_.clear();
    tickStates_ = rec_.states.data() + begin;
    for (uint32_t body : bodies_) {
      queryIndex_ = body;
      tree_.Query(this, tree_.GetFatAABB(slots_[tickStates_[body].key].proxy));
    }
    std::sort(current_.begin(), current_.end());
    enters_.clear();
    size_t prev = 0;
    for (const Contact& c : current_) {
      while (prev < previous_.size() && previous_[prev] < c) ++prev;
      const bool continuing = prev < previous_.size() && previous_[prev].Same(c);
      if (!continuing) enters_.emplace_back(c.a, c.b);
    }
    std::swap(previous_, current_);
    return enters_;
  }

  // Called by b2DynamicTree::Query for each proxy whose fat box overlaps.
  bool QueryCallback(int32 proxyId) {
    // The proxy's user data is its key, as a fixture would point to its body.
    const auto key = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tree_.GetUserData(proxyId)));
    const uint32_t other = slots_[key].index;
    if (other == queryIndex_) return true;
    const ColliderState& q = tickStates_[queryIndex_];
    const ColliderState& o = tickStates_[other];
    if (o.body && o.key < q.key) return true;  // the other body's query finds this pair
    const float dx = o.x - q.x;
    const float dy = o.y - q.y;
    const float dz = o.z - q.z;
    const float rr = o.r + q.r;
    if (dx * dx + dy * dy + dz * dz < rr * rr) {
      const bool qFirst = q.key < o.key;
      current_.push_back({qFirst ? q.key : o.key, qFirst ? o.key : q.key, qFirst ? q.serial : o.serial,
                          qFirst ? o.serial : q.serial});
    }
    return true;
  }

 private:
  struct Slot {
    int32 proxy = b2_nullNode;
    uint32_t serial = 0;
    uint32_t stamp = 0;
    uint32_t index = 0;  // its state's place in the current tick
    float x = 0.0f, z = 0.0f, r = 0.0f;
  };
  struct Contact {
    uint32_t a, b, serialA, serialB;
    bool operator<(const Contact& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool Same(const Contact& o) const { return a == o.a && b == o.b && serialA == o.serialA && serialB == o.serialB; }
  };

  const Recording& rec_;
  b2DynamicTree tree_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> bodies_;
  std::vector<Contact> current_;
  std::vector<Contact> previous_;
  std::vector<KeyPair> enters_;
  const ColliderState* tickStates_ = nullptr;
  uint32_t queryIndex_ = 0;
  uint32_t stamp_ = 0;
};

}  // namespace

std::unique_ptr<Replay> MakeTreeReplay(const Recording& recording) { return std::make_unique<TreeReplay>(recording); }

}  // namespace zk::bench
