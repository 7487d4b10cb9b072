#pragma once
// The trigger step. The world keeps every collider's flags, enable serial and
// shape in dense arrays; a collider whose transform or shape changes is put on
// a dirty list and read again at the next step, so still colliders cost
// nothing per step; one moved through MoveTo takes its new centre at once,
// with no second read of its transform, and one handed its sphere by handle
// (SetWorldSphere) reads no transform at all. A body's centre, radius and cell are kept by slot; those
// of a collider without a body live in a uniform grid on the play field
// (x, z) that wraps around, in chunks per bucket, written in place while they
// stay in their bucket; the slot keeps the world's order. Each body collider
// queries the cells its sphere can reach. Pairs that overlap now but did not
// on the last step send OnTriggerEnter to the components of both objects, in
// the order of their collider ids.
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

  // Gives the transform a local scale (if any), a world position and a yaw
  // (if any), in that order, and hands its colliders their new centres and
  // radii at once, in place, so the next step or query need not read the
  // transform again. A collider off its object's centre, or one already
  // waiting for a refresh, is refreshed as after any move.
  void MoveTo(Transform& transform, const vec3& world, const float* yaw = nullptr, const vec3* localScale = nullptr);
  // A number for the collider that stays the same while it is in the world
  // (its slot moves when another leaves); kNoHandle when it is not in it.
  static constexpr uint32_t kNoHandle = ~0u;
  uint32_t HandleOf(const SphereCollider& collider) const;
  // Hands the collider of `handle` its world centre and radius directly, for
  // one whose transform is kept elsewhere (a dense pass, a replay): neither
  // the collider nor its transform is read. The next change of its transform
  // or shape reads the values from them again. A handle of no collider is ignored.
  void SetWorldSphere(uint32_t handle, const vec3& center, float radius);
  // MoveTo's second half, for a transform whose pose its keeper holds back:
  // its colliders take this centre (and radius times the largest axis of its
  // new world scale, if given), without the transform being read.
  void MoveCollidersTo(const Transform& transform, const vec3& center, const float* largestScale);
  // A dense pass's hold on a transform's one collider at its centre: its slot
  // and a key that changes when the collider leaves the slot, is reshaped or
  // gets a neighbour on its transform, so a held key is checked without
  // reading the transform.
  struct SoleSphere {
    uint32_t slot = kNoHandle;
    uint64_t key = 0;
  };
  // The hold, or none (slot kNoHandle) when the transform has no collider,
  // more than one, or one off its centre.
  SoleSphere SoleSphereOf(const Transform& transform) const;
  // MoveCollidersTo(transform, center, largestScale) for the held collider;
  // false, with nothing done, when the hold no longer holds.
  bool MoveSoleSphere(const SoleSphere& sphere, const vec3& center, const float* largestScale);
  // Ask for what MoveSoleSphere touches: the records, then the grid entry.
  void PrefetchSoleRecord(const SoleSphere& sphere) const;
  void PrefetchSoleMove(const SoleSphere& sphere) const;
  // Ask for what MoveTo will touch for this transform's first collider: its
  // record (the transform already in), then its grid entry (the record in).
  void PrefetchMoveRecord(const Transform& transform) const;
  void PrefetchMove(const Transform& transform) const;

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
  // centre, radius and cell are a body's; a plain collider's are in its chunk.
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
  // A body found by the body being queried, from the body grid and proxies alone.
  struct Found {
    uint64_t id;
    uint32_t serial;
    uint32_t slot;
  };

  // Plain cells are 2^kPlainShift fine cells wide; a head's query covers few
  // of them. Bodies have their own grid of 2^kBodyShift-wide cells, built
  // each step: they are few and they all move.
  static constexpr int kPlainShift = 3;
  static constexpr int kBodyShift = 3;
  static constexpr uint32_t kChunk = 8;  // two runs of four lanes
  // A plain collider remembers the bodies that met it on the last step and
  // on this one, so a body's walk decides continuation where it finds the
  // collider. A record is a body's token and the step it met the collider.
  static constexpr uint32_t kRecords = 3;
  struct Record {
    uint32_t token = 0;  // 0: none
    uint32_t step = 0;
  };
  // kChunk plain colliders of one bucket, field by field, so the walk tests
  // a whole chunk at once: two cache lines. What a hit reads (the slot and
  // the records) is kept apart, a lane in half a line, and so is the chunk's
  // count and link, so the walked part of a crowded arena's grid stays small.
  struct alignas(64) Chunk {
    float x[kChunk] = {}, y[kChunk] = {}, z[kChunk] = {}, r[kChunk] = {};
  };
  struct alignas(32) Lane {
    uint32_t slot = 0;
    Record records[kRecords] = {};
  };
  struct Fill {
    uint32_t count = 0;
    uint32_t next = kNone;  // the next chunk of its bucket (or of the free ones)
  };
  // Plain colliders by bucket. Buckets wrap around the field: a bucket is
  // (cx mod width, cz mod height), so cells near each other lie near each
  // other and a field smaller than the grid never shares a bucket. A
  // bucket's first chunk is the only one that may not be full. One that
  // stays in its bucket is written in place, one that leaves it moves to
  // another chunk with its records.
  struct BlockGrid {
    std::vector<uint32_t> head;  // per bucket, its first chunk, or kNone
    std::vector<Chunk> chunks;
    std::vector<Fill> fills;     // by chunk
    std::vector<Lane> lanes;     // by chunk * kChunk + lane
    uint32_t freeChunk = kNone;
    uint32_t widthShift = 0;
    uint32_t xMask = 0, zMask = 0;
  };
  // Bodies sorted by bucket each step.
  struct SortedGrid {
    std::vector<uint32_t> start;  // per bucket, offsets into cells
    std::vector<uint32_t> cells;  // slots
    uint32_t mask = 0;
  };
  // Body contacts of plain colliders that found their records full, for the
  // step in `step`; a place of another step is free, so a new step starts
  // without clearing.
  struct Spill {
    uint64_t id = 0;
    uint32_t serial = 0, token = 0;
    uint64_t step = 0;  // steps count from 1
  };
  struct SpillTable {
    std::vector<Spill> places;
    size_t count = 0;
    uint64_t step = ~0ull;
  };

  static uint32_t Bucket(int32_t cx, int32_t cz, uint32_t mask);
  uint32_t PlainBucket(int32_t cx, int32_t cz) const;
  // The cell of a world coordinate; any float (NaN too) gives some cell.
  int32_t CellOf(float v) const;
  void Refresh(uint32_t slot);
  // A collider at its object's centre moved to p, with a new world radius if given.
  void SetCenter(uint32_t slot, const vec3& p, const float* radius);
  // A body's (or a lone collider's) sphere, and the radius if given.
  static void WriteProxy(Proxy& proxy, const vec3& p, const float* radius, int32_t cx, int32_t cz) {
    proxy.x = p.x;
    proxy.y = p.y;
    proxy.z = p.z;
    if (radius) proxy.r = *radius;
    proxy.cx = cx;
    proxy.cz = cz;
  }
  void RefreshDirty();
  // Puts the plain collider's new values into the grid.
  void Place(uint32_t slot, const vec3& p, float r, int32_t cx, int32_t cz);
  void Insert(uint32_t slot, uint32_t bucket, const vec3& p, float r, const Record* records);
  void Take(uint32_t slot);
  uint32_t NewChunk();
  // Room for the chunks `plain` colliders can take, so placing never allocates.
  void ReserveChunks(size_t plain);
  void Rehash(uint32_t buckets);
  void BuildBodyGrid();
  void ShrinkMaxRadius();
  void QueryBody(uint32_t slot);
  // The plain collider at `lane` met body `slot` on this step, and its
  // records hold no meeting of the two on the step before.
  void MetPlain(uint32_t slot, uint32_t token, Lane& lane);
  void QueryBodies(const Proxy& q, uint32_t slot);
  template <typename Visit>
  void CellsInReach(const Proxy& q, float reach, int shift, Visit&& visit) const;
  // Each plain bucket that may hold a collider within `reach` of q, once.
  template <typename Visit>
  void BucketsInReach(const Proxy& q, float reach, Visit&& visit) const;
  // Calls visit(lane) for each plain collider overlapping the sphere.
  template <typename Visit>
  void WalkPlain(const Proxy& q, float reach, Visit&& visit);
  // The body's table of the step before, if it held the same enable serial then.
  const Contact* LastContacts(uint32_t bodySlot, uint32_t ownSerial, uint32_t& size) const;
  // Whether the body's table of the step before holds `other` with the same serials.
  bool Continues(uint32_t bodySlot, uint64_t other, uint32_t otherSerial, uint32_t ownSerial) const;
  static size_t SpillAt(const SpillTable& table, uint64_t id, uint32_t serial, uint32_t token);
  void AddSpill(SpillTable& table, const Spill& spill);
  // At least `size` places (a power of two), this step's spills kept.
  static void GrowSpills(SpillTable& table, size_t size);
  // A token for a new body: one freed before the last step, or a new one.
  uint32_t TakeToken();
  static void Deliver(SphereCollider& receiver, SphereCollider& other);

  uint64_t nextId_ = 1;
  uint64_t nextKey_ = 1;
  // What a collider's world values are made from, kept here so a refresh
  // reads only the transform, and where the collider is in the grid: one
  // record for all a refresh needs.
  struct Shape {
    Transform* transform;
    float radius;
    vec3 center;
    uint32_t at = kNone;  // chunk * kChunk + lane in grid_
    uint32_t bucket = 0;  // its bucket there; kNone for a body
  };
  // What a move touches, apart and small: a transform's move marks its
  // colliders without reading their shapes.
  struct Link {
    uint32_t nextOnTransform = kNone;  // the transform's next collider
    uint32_t dirtyAt = kNone;          // place in dirty_
    uint64_t key = 0;                  // see SoleSphere; never 0
  };
  // Dense, by slot.
  std::vector<SphereCollider*> owners_;
  std::vector<Shape> shapes_;
  std::vector<Link> links_;
  std::vector<Proxy> proxies_;
  std::vector<uint32_t> bodyAt_;     // place in bodies_, or kNone
  std::vector<uint32_t> slotHandle_;  // by slot
  std::vector<uint32_t> handleSlot_;  // by handle; kNone for a free one
  std::vector<uint32_t> freeHandles_;
  // A body's token names it in plain colliders' records. A token comes back
  // only once a step has passed since its body left, so no record of the old
  // body is read as the new one's.
  std::vector<uint32_t> tokens_;
  std::vector<uint32_t> freeTokens_, leftTokens_;
  uint32_t nextToken_ = 1;
  SpillTable spills_[2];  // by step & 1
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
  std::vector<Found> found_;  // the bodies the current body met
  std::vector<uint32_t> overlap_;
  uint64_t step_ = 0;
  std::vector<TriggerPair> enters_;
  // No plain collider is larger; shrunk to the true largest now and then.
  float maxRadius_ = 0.0f;
};

}  // namespace zk
