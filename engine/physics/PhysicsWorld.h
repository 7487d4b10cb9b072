#pragma once
// The trigger step. Colliders are bucketed by centre in a hashed uniform grid
// on the play field (x, z); each body collider queries the cells its sphere
// can reach. Pairs that overlap now but did not on the last step send
// OnTriggerEnter to the components of both objects, in the order of their
// collider ids.
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"

namespace zk {

class SphereCollider;
struct TriggerContact;

struct TriggerPair {
  SphereCollider* a;  // lower id
  SphereCollider* b;
};

class PhysicsWorld {
 public:
  PhysicsWorld() = default;

  void Add(SphereCollider* collider);
  void Remove(SphereCollider* collider);
  size_t colliderCount() const { return active_.size(); }

  // Finds this step's new overlaps and sends their enters.
  void Step();
  // Finds this step's new overlaps without sending anything (benchmarks, tests).
  const std::vector<TriggerPair>& DetectEnters();
  // Colliders whose sphere overlaps the given one (for queries from game code).
  void OverlapSphere(const vec3& center, float radius, std::vector<SphereCollider*>& out) const;

  // Edge of a grid cell in world units; about a pellet's diameter works well.
  float cellSize = 2.0f;

 private:
  // A pair is made from proxies alone: no collider is read while querying.
  struct Proxy {
    float x, y, z, r;
    int32_t cx, cz;
    uint32_t collider;  // index in active_
    uint32_t serial;
    uint64_t id;
  };
  // A candidate of the body being queried, from the proxies alone.
  struct Found {
    uint64_t id;
    uint32_t serial;
    uint32_t collider;  // index in active_
    bool body;
  };
  using Contact = TriggerContact;

  // Coarse cells are 2^kCoarseShift fine cells wide; a query over more than
  // kWideCells fine cells reads them. Bodies have their own grid of coarse
  // cells: they are few, and a large one (a rival's sight) would otherwise
  // reach twice its radius through the plain colliders' grid.
  static constexpr int kCoarseShift = 3;
  static constexpr float kWideCells = 64.0f;

  struct Grid {
    std::vector<uint32_t> start;  // per bucket, offsets into cells
    std::vector<Proxy> cells;
    uint32_t mask = 0;
    int shift = 0;
    void Build(const std::vector<Proxy>& proxies, const std::vector<uint32_t>& members, uint32_t minBuckets,
               int cellShift);
  };

  void BuildGrid();
  bool WideQuery(float reach) const;
  void QueryBody(uint32_t bodyIndex);
  // Candidates from `grid` within `reach` of q's centre on the field, row by
  // row over the disc; `bodies` applies the larger-body rule.
  void QueryGrid(const Proxy& q, uint32_t bodyIndex, float reach, const Grid& grid, bool bodies);
  static uint32_t Bucket(int32_t cx, int32_t cz, uint32_t mask);
  // Whether `table` (a body's contacts) holds `other` with the same serials.
  static bool Continues(const std::vector<Contact>& table, uint64_t other, uint32_t otherSerial, uint32_t ownSerial);
  static size_t Slot(const std::vector<Contact>& table, uint64_t other);
  // The body's contacts from the step before, or null when it was not queried then.
  const std::vector<Contact>* LastContacts(const SphereCollider& body) const;
  static bool InWorld(const SphereCollider& c);
  static void Deliver(SphereCollider& receiver, SphereCollider& other);

  uint64_t nextId_ = 1;
  std::vector<SphereCollider*> active_;
  // Scratch, kept between steps so a steady step allocates nothing.
  std::vector<Proxy> proxies_;
  std::vector<uint32_t> bodies_;
  std::vector<uint32_t> plain_;  // the colliders without a body
  Grid fine_, coarse_, bodyGrid_;
  std::vector<Found> found_;  // the current body's candidates
  uint64_t step_ = 0;
  std::vector<TriggerPair> enters_;
  float maxRadius_ = 0.0f;  // of the colliders without a body
};

}  // namespace zk
