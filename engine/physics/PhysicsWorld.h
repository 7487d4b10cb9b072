#pragma once
// The trigger step. The world keeps every collider's flags, enable serial and
// shape in dense arrays; a collider whose transform or shape changes is put on
// a dirty list and read again at the next step, so still colliders cost
// nothing per step. A body's centre, radius and cell are kept by slot; those
// of a collider without a body live in a hashed uniform grid on the play
// field (x, z), each cell's together, written in place while they stay in
// their bucket. Each body collider queries the cells its sphere can reach.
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
  // Its radius or centre was written: the world takes the new values, read
  // with its transform before the next step or query.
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
  friend class Transform;
  static constexpr uint32_t kNone = ~0u;

  // A transform changed: its colliders, linked from `first`, are read again
  // before the next step or query.
  void Moved(uint32_t first);
  void MarkDirty(uint32_t slot);

  // What a pair is made from: no collider is read while querying. The
  // centre, radius and cell are a body's; a plain collider's are in its Entry.
  struct Proxy {
    float x, y, z, r;
    int32_t cx, cz;  // cell of cellSize
    uint32_t serial;
    uint32_t body;  // 1 with a body
    uint64_t id;
  };
  // One overlap a body found on a step; other 0 (no collider's id) is a free slot.
  struct Contact {
    uint64_t other = 0;
    uint32_t otherSerial = 0;
  };
  // Where a body's contacts of one step lie in that step's contact buffer,
  // and the body's own enable serial then.
  struct Table {
    uint64_t step = ~0ull;
    uint32_t offset = 0, size = 0;
    uint32_t serial = 0;
  };
  // A candidate of the body being queried, from the grid and proxies alone.
  struct Found {
    uint64_t id;
    uint32_t serial;
    uint32_t slot;
    bool body;
  };

  // Plain cells are 2^kPlainShift fine cells wide: about a head's reach, and
  // a sensor's disc covers few of them. Bodies have their own grid of
  // 2^kBodyShift-wide cells, built each step: they are few and they all move.
  static constexpr int kPlainShift = 2;
  static constexpr int kBodyShift = 3;
  static constexpr uint32_t kChunk = 8;

  // A plain collider's values, in the grid; cx, cz: its plain cell.
  struct Entry {
    float x, y, z, r;
    int32_t cx, cz;
    uint64_t id;
    uint32_t slot, serial;
  };
  // Plain colliders copied into chunks of kChunk per bucket, so a cell's
  // colliders lie together for the queries; one that stays in its bucket is
  // written in place, one that leaves it moves to another chunk.
  struct BlockGrid {
    std::vector<uint32_t> head;   // per bucket, its first chunk (the only one not full), or kNone
    std::vector<Entry> entries;   // kChunk per chunk
    std::vector<uint32_t> next;   // per chunk, the next one of its bucket (or of the free ones)
    std::vector<uint32_t> count;  // per chunk
    uint32_t freeChunk = kNone;
    uint32_t mask = 0;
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
  // Puts the plain collider's new values into the grid.
  void Place(uint32_t slot, const Entry& entry);
  void Insert(uint32_t slot, const Entry& entry);
  void Take(uint32_t slot);
  uint32_t NewChunk();
  // Room for the chunks `plain` colliders can take, so placing never allocates.
  void ReserveChunks(size_t plain);
  void Rehash(uint32_t buckets);
  void BuildBodyGrid();
  void ShrinkMaxRadius();
  void QueryBody(uint32_t slot);
  // Candidates within `reach` of q's centre on the field, row by row over the disc.
  void QueryPlain(const Proxy& q, float reach);
  void QueryBodies(const Proxy& q, uint32_t slot);
  template <typename Visit>
  void CellsInReach(const Proxy& q, float reach, int shift, Visit&& visit) const;
  // The body's table of the step before, if it held the same enable serial then.
  const Contact* LastContacts(uint32_t bodySlot, uint32_t ownSerial, uint32_t& size) const;
  // Whether the body's table of the step before holds `other` with the same serials.
  bool Continues(uint32_t bodySlot, uint64_t other, uint32_t otherSerial, uint32_t ownSerial) const;
  static void Deliver(SphereCollider& receiver, SphereCollider& other);

  uint64_t nextId_ = 1;
  // What a collider's world values are made from, kept here so a refresh
  // reads only the transform, and where the collider is on the dirty list
  // and (plain) in the grid: one record for all a refresh needs.
  struct Shape {
    Transform* transform;
    float radius;
    vec3 center;
    uint32_t nextOnTransform = kNone;  // the transform's next collider
    uint32_t dirtyAt = kNone;  // place in dirty_
    uint32_t at = kNone;       // place in grid_.entries
  };
  // Dense, by slot.
  std::vector<SphereCollider*> owners_;
  std::vector<Shape> shapes_;
  std::vector<Proxy> proxies_;
  std::vector<uint32_t> bodyAt_;     // place in bodies_, or kNone
  std::vector<Table> tables_[2];     // a body's contacts, in buffer step & 1
  std::vector<uint32_t> dirty_;      // slots; kNone where one left the world
  std::vector<uint32_t> bodies_;     // slots of the colliders with a body
  size_t plainCount_ = 0;
  BlockGrid grid_;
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
