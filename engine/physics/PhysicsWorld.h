#pragma once
// The trigger step. The world keeps every collider's centre, radius, flags,
// enable serial and cell in dense arrays; a collider whose transform or shape
// changes is put on a dirty list and read again at the next step, so still
// colliders cost nothing per step. Colliders without a body stay linked in a
// hashed uniform grid on the play field (x, z) and are moved only when they
// change cell; each body collider queries the cells its sphere can reach.
// Pairs that overlap now but did not on the last step send OnTriggerEnter to
// the components of both objects, in the order of their collider ids.
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"

namespace zk {

class SphereCollider;
class Transform;

struct TriggerPair {
  SphereCollider* a;  // lower id
  SphereCollider* b;
};

class PhysicsWorld {
 public:
  PhysicsWorld();

  void Add(SphereCollider* collider);
  void Remove(SphereCollider* collider);
  size_t colliderCount() const { return owners_.size(); }
  // The collider's transform or shape changed: it is read again before the
  // next step or query.
  void Moved(SphereCollider& collider);
  // Its radius or centre was written: the world takes the new values.
  void Reshaped(SphereCollider& collider);

  // Finds this step's new overlaps and sends their enters.
  void Step();
  // Finds this step's new overlaps without sending anything (benchmarks, tests).
  const std::vector<TriggerPair>& DetectEnters();
  // Colliders whose sphere overlaps the given one, in the world's order (for
  // queries from game code).
  void OverlapSphere(const vec3& center, float radius, std::vector<SphereCollider*>& out);

  // Edge of a grid cell in world units; about a pellet's diameter works well.
  float cellSize = 2.0f;

 private:
  static constexpr uint32_t kNone = ~0u;

  // What a pair is made from: no collider is read while querying.
  struct Proxy {
    float x, y, z, r;
    int32_t cx, cz;  // fine cell
    uint32_t serial;
    uint32_t body;  // 1 with a body
    uint64_t id;
  };
  // Links of a plain collider in one grid: its bucket and neighbours there.
  struct GridLink {
    uint32_t bucket = kNone, prev = kNone, next = kNone;
  };
  // One overlap a body found on a step; a slot stamped with another step is free.
  struct Contact {
    uint64_t other = 0;
    uint32_t otherSerial = 0, ownSerial = 0;
    uint64_t step = 0;
  };
  // Where a body's contacts of one step lie in that step's contact buffer.
  struct Table {
    uint64_t step = ~0ull;
    uint32_t offset = 0, size = 0;
  };
  // A candidate of the body being queried, from the proxies alone.
  struct Found {
    uint64_t id;
    uint32_t serial;
    uint32_t slot;
    bool body;
  };

  // Coarse cells are 2^kCoarseShift fine cells wide; a query over more than
  // kWideCells fine cells reads them. Bodies have their own grid of coarse
  // cells, built each step: they are few and they all move.
  static constexpr int kCoarseShift = 3;
  static constexpr float kWideCells = 64.0f;

  // Plain colliders linked per bucket, moved only when they change cell.
  struct LinkedGrid {
    std::vector<uint32_t> head;  // per bucket, first slot or kNone
    std::vector<GridLink> links;     // per slot
    uint32_t mask = 0;
    int shift = 0;
  };
  // Bodies sorted by bucket each step.
  struct SortedGrid {
    std::vector<uint32_t> start;  // per bucket, offsets into cells
    std::vector<uint32_t> cells;  // slots
    uint32_t mask = 0;
  };

  static uint32_t Bucket(int32_t cx, int32_t cz, uint32_t mask);
  void Refresh(uint32_t slot);
  void RefreshDirty();
  void Link(LinkedGrid& grid, uint32_t slot);
  void Unlink(LinkedGrid& grid, uint32_t slot);
  void Relink(LinkedGrid& grid, uint32_t slot);
  // The slot moves from `from` to `to` (the last one filling a hole).
  void MoveLinks(LinkedGrid& grid, uint32_t from, uint32_t to);
  void Rehash(uint32_t buckets);
  void BuildBodyGrid();
  void ShrinkMaxRadius();
  bool WideQuery(float reach) const;
  void QueryBody(uint32_t slot);
  // Candidates within `reach` of q's centre on the field, row by row over the disc.
  void QueryPlain(const Proxy& q, float reach, const LinkedGrid& grid);
  void QueryBodies(const Proxy& q, uint32_t slot);
  template <typename Visit>
  void CellsInReach(const Proxy& q, float reach, int shift, Visit&& visit) const;
  // Whether the body's table of the step before holds `other` with the same serials.
  bool Continues(uint32_t bodySlot, uint64_t other, uint32_t otherSerial, uint32_t ownSerial) const;
  static void Deliver(SphereCollider& receiver, SphereCollider& other);

  uint64_t nextId_ = 1;
  // What a collider's world values are made from, kept here so a refresh
  // reads only the transform.
  struct Shape {
    const Transform* transform;
    float radius;
    vec3 center;
  };
  // Dense, by slot.
  std::vector<SphereCollider*> owners_;
  std::vector<Shape> shapes_;
  std::vector<Proxy> proxies_;
  std::vector<uint32_t> dirtyAt_;    // place in dirty_, or kNone
  std::vector<uint32_t> bodyAt_;     // place in bodies_, or kNone
  std::vector<Table> tables_[2];     // a body's contacts, in buffer step & 1
  std::vector<uint32_t> dirty_;      // slots; kNone where one left the world
  std::vector<uint32_t> bodies_;     // slots of the colliders with a body
  size_t plainCount_ = 0;
  LinkedGrid fine_, coarse_;
  SortedGrid bodyGrid_;
  // Two steps of contacts: bodies queried later in a step still read the last
  // one. Each buffer only grows; used_ is this step's part of it.
  std::vector<Contact> contacts_[2];
  size_t used_[2] = {0, 0};
  std::vector<Found> found_;  // the current body's candidates
  std::vector<uint32_t> overlap_;
  uint64_t step_ = 0;
  std::vector<TriggerPair> enters_;
  // No plain collider is larger; shrunk to the true largest now and then.
  float maxRadius_ = 0.0f;
};

}  // namespace zk
