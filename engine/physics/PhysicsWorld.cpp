#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace zk {

namespace {
// Steps between exact recounts of the largest plain radius.
constexpr uint64_t kShrinkEvery = 64;

// Four lanes at once where the target has vectors (scalar code elsewhere):
// the same operations in the same order as the scalar test, so the same bits.
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

F4 Load4(const float* from) {
  F4 v;
  std::memcpy(&v, from, sizeof(v));
  return v;
}

// Bit i set where sphere i of the four overlaps the one at q with radius qr.
uint32_t Overlaps4(const float* x, const float* y, const float* z, const float* r, const vec3& q, float qr) {
  const F4 dx = Load4(x) - q.x;
  const F4 dy = Load4(y) - q.y;
  const F4 dz = Load4(z) - q.z;
  const F4 rr = Load4(r) + qr;
  const I4 in = dx * dx + dy * dy + dz * dz < rr * rr;
  const I4 bits = in & I4{1, 2, 4, 8};
  return static_cast<uint32_t>(bits[0] | bits[1] | bits[2] | bits[3]);
}
// One sphere's lane of a chunk.
template <class Chunk>
void WriteLane(Chunk& k, uint32_t i, const vec3& p, float r) {
  k.x[i] = p.x;
  k.y[i] = p.y;
  k.z[i] = p.z;
  k.r[i] = r;
}
}  // namespace

uint32_t PhysicsWorld::Bucket(int32_t cx, int32_t cz, uint32_t mask) {
  const auto h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
  return h & mask;
}

uint32_t PhysicsWorld::PlainBucket(int32_t cx, int32_t cz) const {
  const BlockGrid& g = grid_;
  return ((static_cast<uint32_t>(cz) & g.zMask) << g.widthShift) | (static_cast<uint32_t>(cx) & g.xMask);
}

int32_t PhysicsWorld::CellOf(float v) const {
  // Far past any field, and NaN, land in the outermost cells: never a cast out of range.
  constexpr float kFar = 1e9f;
  const float cell = std::floor(v * (1.0f / cellSize));
  return static_cast<int32_t>(cell > -kFar ? (cell < kFar ? cell : kFar) : -kFar);
}

PhysicsWorld::PhysicsWorld() {
  // Room for a crowded arena's queries from the start.
  overlap_.reserve(4096);
  found_.reserve(1024);
  enters_.reserve(1024);
}

// --- membership ---------------------------------------------------------------

void PhysicsWorld::Add(SphereCollider* collider) {
  if (collider->slot_ >= 0) return;
  if (collider->id_ == 0) collider->id_ = nextId_++;
  const auto slot = static_cast<uint32_t>(owners_.size());
  collider->slot_ = static_cast<int32_t>(slot);
  owners_.push_back(collider);
  // Its transform tells the world when its colliders' values go stale.
  static_assert(kNone == Transform::kNoCollider);
  Transform& t = collider->transform();
  const bool body = collider->hasBody();
  shapes_.push_back(Shape{&t, collider->radius, collider->center});
  if (body) shapes_.back().bucket = kNone;
  // The colliders already on the transform are no longer its only one.
  for (uint32_t other = t.colliderSlot_; other != kNone; other = links_[other].nextOnTransform) {
    links_[other].key = nextKey_++;
  }
  links_.push_back(Link{t.colliderSlot_, kNone, nextKey_++});
  t.colliderSlot_ = slot;

  proxies_.push_back(Proxy{0, 0, 0, 0, 0, 0, collider->enableSerial_, body ? 1u : 0u, collider->id_});
  bodyAt_.push_back(kNone);
  if (freeHandles_.empty()) {
    handleSlot_.push_back(kNone);
    // Room for every handle there is, so leaving never allocates in play.
    if (freeHandles_.capacity() < handleSlot_.capacity()) freeHandles_.reserve(handleSlot_.capacity());
    freeHandles_.push_back(static_cast<uint32_t>(handleSlot_.size() - 1));
  }
  slotHandle_.push_back(freeHandles_.back());
  handleSlot_[freeHandles_.back()] = slot;
  freeHandles_.pop_back();
  tokens_.push_back(0);
  for (auto& tables : tables_) tables.push_back(Table{});
  if (body) {
    bodyAt_[slot] = static_cast<uint32_t>(bodies_.size());
    bodies_.push_back(slot);
    tokens_[slot] = TakeToken();
  } else {
    ++plainCount_;
    ReserveChunks(plainCount_);
    // Rehashed as the world grows, with a bucket or two per plain collider.
    if (plainCount_ > 2 * grid_.head.size()) Rehash(std::max(256u, std::bit_ceil(static_cast<uint32_t>(plainCount_))));
  }
  Refresh(slot);
}

void PhysicsWorld::Remove(SphereCollider* collider) {
  if (collider->slot_ < 0) return;
  const auto slot = static_cast<uint32_t>(collider->slot_);
  // Off its transform's list.
  for (uint32_t* at = &shapes_[slot].transform->colliderSlot_; *at != kNone; at = &links_[*at].nextOnTransform) {
    if (*at == slot) {
      *at = links_[slot].nextOnTransform;
      break;
    }
  }

  if (links_[slot].dirtyAt != kNone) dirty_[links_[slot].dirtyAt] = kNone;
  handleSlot_[slotHandle_[slot]] = kNone;
  freeHandles_.push_back(slotHandle_[slot]);
  if (proxies_[slot].body) {
    const uint32_t at = bodyAt_[slot];
    bodies_[at] = bodies_.back();
    bodyAt_[bodies_[at]] = at;
    bodies_.pop_back();
    leftTokens_.push_back(tokens_[slot]);
  } else {
    Take(slot);
    --plainCount_;
  }

  // The last collider fills the hole.
  const auto last = static_cast<uint32_t>(owners_.size() - 1);
  if (slot != last) {
    SphereCollider* moved = owners_[last];
    // What linked to the last slot links to its new one.
    for (uint32_t* at = &shapes_[last].transform->colliderSlot_; *at != kNone; at = &links_[*at].nextOnTransform) {
      if (*at == last) {
        *at = slot;
        break;
      }
    }
    owners_[slot] = moved;
    moved->slot_ = static_cast<int32_t>(slot);
    shapes_[slot] = shapes_[last];
    proxies_[slot] = proxies_[last];
    links_[slot] = links_[last];
    if (links_[slot].dirtyAt != kNone) dirty_[links_[slot].dirtyAt] = slot;
    bodyAt_[slot] = bodyAt_[last];
    slotHandle_[slot] = slotHandle_[last];
    handleSlot_[slotHandle_[slot]] = slot;
    if (bodyAt_[slot] != kNone) bodies_[bodyAt_[slot]] = slot;
    for (auto& tables : tables_) tables[slot] = tables[last];
    tokens_[slot] = tokens_[last];
    const uint32_t at = shapes_[slot].at;
    if (at != kNone) grid_.lanes[at].slot = slot;
  }
  owners_.pop_back();
  shapes_.pop_back();
  links_.pop_back();
  proxies_.pop_back();
  bodyAt_.pop_back();
  slotHandle_.pop_back();
  tokens_.pop_back();
  for (auto& tables : tables_) tables.pop_back();
  collider->slot_ = -1;
}

void PhysicsWorld::Reshaped(SphereCollider& collider) {
  if (collider.slot_ < 0) return;
  const auto slot = static_cast<uint32_t>(collider.slot_);
  Shape& shape = shapes_[slot];
  shape.radius = collider.radius;
  shape.center = collider.center;
  links_[slot].key = nextKey_++;
  MarkDirty(slot);
}

void PhysicsWorld::Moved(uint32_t first) {
  for (uint32_t slot = first; slot != kNone; slot = links_[slot].nextOnTransform) MarkDirty(slot);
}

void PhysicsWorld::MarkDirty(uint32_t slot) {
  Link& link = links_[slot];
  if (link.dirtyAt != kNone) return;
  link.dirtyAt = static_cast<uint32_t>(dirty_.size());
  dirty_.push_back(slot);
}

// --- the grid, in place -------------------------------------------------------------

uint32_t PhysicsWorld::NewChunk() {
  BlockGrid& g = grid_;
  if (g.freeChunk != kNone) {
    const uint32_t c = g.freeChunk;
    g.freeChunk = g.fills[c].next;
    return c;
  }
  // Within the room ReserveChunks made: no allocation.
  g.chunks.emplace_back();
  g.fills.emplace_back();
  g.lanes.resize(g.lanes.size() + kChunk);
  return static_cast<uint32_t>(g.chunks.size() - 1);
}

void PhysicsWorld::ReserveChunks(size_t plain) {
  // Each bucket in use has one chunk that is not full, the others are: no
  // more than one chunk per collider plus one per kChunk of them.
  const size_t chunks = plain + plain / kChunk + 1;
  BlockGrid& g = grid_;
  if (chunks <= g.chunks.capacity()) return;
  const size_t room = std::max(chunks, 2 * g.chunks.capacity());
  g.chunks.reserve(room);
  g.fills.reserve(room);
  g.lanes.reserve(room * kChunk);
}

void PhysicsWorld::Insert(uint32_t slot, uint32_t bucket, const vec3& p, float r, const Record* records) {
  BlockGrid& g = grid_;
  uint32_t c = g.head[bucket];
  if (c == kNone || g.fills[c].count == kChunk) {
    const uint32_t fresh = NewChunk();
    g.fills[fresh].next = c;
    g.fills[fresh].count = 0;
    g.head[bucket] = fresh;
    c = fresh;
  }
  const uint32_t i = g.fills[c].count++;
  WriteLane(g.chunks[c], i, p, r);
  Lane& lane = g.lanes[c * kChunk + i];
  lane.slot = slot;
  for (uint32_t n = 0; n < kRecords; ++n) lane.records[n] = records ? records[n] : Record{};
  shapes_[slot].at = c * kChunk + i;
  shapes_[slot].bucket = bucket;
}

void PhysicsWorld::Take(uint32_t slot) {
  BlockGrid& g = grid_;
  const uint32_t at = shapes_[slot].at;
  if (at == kNone) return;
  shapes_[slot].at = kNone;
  // The last collider of the bucket's first chunk fills the hole.
  const uint32_t b = shapes_[slot].bucket;
  const uint32_t c = g.head[b];
  Fill& fill = g.fills[c];
  const uint32_t last = --fill.count;
  if (c * kChunk + last != at) {
    const Chunk& first = g.chunks[c];
    Chunk& k = g.chunks[at / kChunk];
    const uint32_t i = at % kChunk;
    k.x[i] = first.x[last];
    k.y[i] = first.y[last];
    k.z[i] = first.z[last];
    k.r[i] = first.r[last];
    g.lanes[at] = g.lanes[c * kChunk + last];
    shapes_[g.lanes[at].slot].at = at;
  }
  if (fill.count == 0) {
    g.head[b] = fill.next;
    fill.next = g.freeChunk;
    g.freeChunk = c;
  }
}

void PhysicsWorld::Place(uint32_t slot, const vec3& p, float r, int32_t cx, int32_t cz) {
  const uint32_t bucket = PlainBucket(cx >> kPlainShift, cz >> kPlainShift);
  const uint32_t at = shapes_[slot].at;
  if (at == kNone) {
    Insert(slot, bucket, p, r, nullptr);
    return;
  }
  Chunk& k = grid_.chunks[at / kChunk];
  const uint32_t i = at % kChunk;
  if (shapes_[slot].bucket == bucket) {
    // Same bucket: written in place.
    WriteLane(k, i, p, r);
    return;
  }
  // The records go along: the bodies that met it still did.
  Record records[kRecords];
  std::copy_n(grid_.lanes[at].records, kRecords, records);
  Take(slot);
  Insert(slot, bucket, p, r, records);
}

void PhysicsWorld::Rehash(uint32_t buckets) {
  BlockGrid& g = grid_;
  // As square as a power of two allows.
  const auto bits = static_cast<uint32_t>(std::countr_zero(buckets));
  g.widthShift = (bits + 1) / 2;
  g.xMask = (1u << g.widthShift) - 1;
  g.zMask = (1u << (bits - g.widthShift)) - 1;
  g.head.assign(buckets, kNone);
  std::vector<Chunk> old;
  std::vector<Lane> oldLanes;
  old.swap(g.chunks);
  oldLanes.swap(g.lanes);
  g.fills.clear();
  g.freeChunk = kNone;
  ReserveChunks(plainCount_);
  // Spills are few: a crowd of bodies on one collider two steps running.
  for (SpillTable& table : spills_) GrowSpills(table, std::max<size_t>(64, std::bit_ceil(plainCount_ / 4)));
  // Each one again with the values and records the world holds: a dirty one
  // is placed anew when read.
  for (uint32_t s = 0; s < owners_.size(); ++s) {
    Shape& shape = shapes_[s];
    if (shape.at == kNone) continue;
    const uint32_t was = shape.at;
    const Chunk& k = old[was / kChunk];
    const uint32_t i = was % kChunk;
    const vec3 p(k.x[i], k.y[i], k.z[i]);
    shape.at = kNone;
    Insert(s, PlainBucket(CellOf(p.x) >> kPlainShift, CellOf(p.z) >> kPlainShift), p, k.r[i], oldLanes[was].records);
  }
}

// --- reading colliders -------------------------------------------------------------

void PhysicsWorld::Refresh(uint32_t slot) {
  Shape& shape = shapes_[slot];
  const Transform& t = *shape.transform;
  // Both kept, so any later change of them reaches this collider.
  const vec3 position = t.position();
  const vec3 s = glm::abs(t.lossyScale());
  const vec3& offset = shape.center;
  const vec3 p = offset == vec3(0.0f) ? position : t.TransformPoint(offset);
  const float r = shape.radius * std::max({s.x, s.y, s.z});
  const int32_t cx = CellOf(p.x);
  const int32_t cz = CellOf(p.z);
  if (shape.bucket == kNone) {
    WriteProxy(proxies_[slot], p, &r, cx, cz);
    return;
  }
  maxRadius_ = std::max(maxRadius_, r);
  const uint32_t at = shape.at;
  if (at != kNone && shape.bucket == PlainBucket(cx >> kPlainShift, cz >> kPlainShift)) {
    // Same bucket: written in place.
    Chunk& k = grid_.chunks[at / kChunk];
    const uint32_t i = at % kChunk;
    WriteLane(k, i, p, r);
    return;
  }
  Place(slot, p, r, cx, cz);
}

void PhysicsWorld::MoveTo(Transform& transform, const vec3& world, const float* yaw, const vec3* localScale) {
  const uint32_t first = transform.colliderSlot_;
  // The colliders are told here, with the values, not through the changes.
  transform.colliderSlot_ = kNone;
  const bool rescaled = localScale && std::memcmp(&transform.localScale(), localScale, sizeof(vec3)) != 0;
  if (localScale) transform.SetLocalScale(*localScale);
  transform.SetPosition(world);
  if (yaw) transform.SetYaw(*yaw);
  transform.colliderSlot_ = first;
  if (first == kNone) return;
  // As a refresh would read them: under a moved root, back through its arithmetic.
  const vec3 p = transform.position();
  float largest = 0.0f;
  if (rescaled) {
    const vec3 s = glm::abs(transform.lossyScale());
    largest = std::max({s.x, s.y, s.z});
  }
  MoveCollidersTo(transform, p, rescaled ? &largest : nullptr);
}

uint32_t PhysicsWorld::HandleOf(const SphereCollider& collider) const {
  return collider.slot_ < 0 ? kNoHandle : slotHandle_[static_cast<size_t>(collider.slot_)];
}

void PhysicsWorld::SetWorldSphere(uint32_t handle, const vec3& center, float radius) {
  if (handle >= handleSlot_.size() || handleSlot_[handle] == kNone) return;
  const uint32_t slot = handleSlot_[handle];
  // A waiting refresh would read the transform over these values.
  if (links_[slot].dirtyAt != kNone) {
    dirty_[links_[slot].dirtyAt] = kNone;
    links_[slot].dirtyAt = kNone;
  }
  SetCenter(slot, center, &radius);
}

void PhysicsWorld::MoveCollidersTo(const Transform& transform, const vec3& center, const float* largestScale) {
  for (uint32_t slot = transform.colliderSlot_; slot != kNone; slot = links_[slot].nextOnTransform) {
    // A waiting one reads the transform anyway; an offset one turns with it.
    if (links_[slot].dirtyAt != kNone) continue;
    const Shape& shape = shapes_[slot];
    if (shape.center != vec3(0.0f)) {
      MarkDirty(slot);
      continue;
    }
    const float r = largestScale ? shape.radius * *largestScale : 0.0f;
    SetCenter(slot, center, largestScale ? &r : nullptr);
  }
}

PhysicsWorld::SoleSphere PhysicsWorld::SoleSphereOf(const Transform& transform) const {
  const uint32_t slot = transform.colliderSlot_;
  if (slot == kNone || links_[slot].nextOnTransform != kNone || shapes_[slot].center != vec3(0.0f)) return {};
  return {slot, links_[slot].key};
}

bool PhysicsWorld::MoveSoleSphere(const SoleSphere& sphere, const vec3& center, const float* largestScale) {
  const uint32_t slot = sphere.slot;
  if (slot >= links_.size() || links_[slot].key != sphere.key) return false;
  // A waiting one reads the transform anyway.
  if (links_[slot].dirtyAt != kNone) return true;
  const float r = largestScale ? shapes_[slot].radius * *largestScale : 0.0f;
  SetCenter(slot, center, largestScale ? &r : nullptr);
  return true;
}

void PhysicsWorld::PrefetchSoleRecord(const SoleSphere& sphere) const {
  if (sphere.slot >= links_.size()) return;
  __builtin_prefetch(&links_[sphere.slot]);
  __builtin_prefetch(&shapes_[sphere.slot]);
}

void PhysicsWorld::PrefetchSoleMove(const SoleSphere& sphere) const {
  if (sphere.slot >= shapes_.size()) return;
  const Shape& shape = shapes_[sphere.slot];
  if (shape.bucket == kNone) {
    __builtin_prefetch(&proxies_[sphere.slot], 1);
  } else if (shape.at != kNone) {
    __builtin_prefetch(&grid_.chunks[shape.at / kChunk].x[shape.at % kChunk], 1);
  }
}

void PhysicsWorld::PrefetchMoveRecord(const Transform& transform) const {
  const uint32_t slot = transform.colliderSlot_;
  if (slot == kNone) return;
  __builtin_prefetch(&links_[slot]);
  __builtin_prefetch(&shapes_[slot]);
}

void PhysicsWorld::PrefetchMove(const Transform& transform) const {
  const uint32_t slot = transform.colliderSlot_;
  if (slot == kNone) return;
  const Shape& shape = shapes_[slot];
  if (shape.bucket == kNone) {
    __builtin_prefetch(&proxies_[slot], 1);
  } else if (shape.at != kNone) {
    __builtin_prefetch(&grid_.chunks[shape.at / kChunk].x[shape.at % kChunk], 1);
  }
}

void PhysicsWorld::SetCenter(uint32_t slot, const vec3& p, const float* radius) {
  const Shape& shape = shapes_[slot];
  const int32_t cx = CellOf(p.x);
  const int32_t cz = CellOf(p.z);
  if (shape.bucket == kNone) {
    WriteProxy(proxies_[slot], p, radius, cx, cz);
    return;
  }
  const uint32_t at = shape.at;
  if (at == kNone) {
    MarkDirty(slot);
    return;
  }
  Chunk& k = grid_.chunks[at / kChunk];
  const uint32_t i = at % kChunk;
  const float r = radius ? *radius : k.r[i];
  if (radius) maxRadius_ = std::max(maxRadius_, r);
  if (shape.bucket == PlainBucket(cx >> kPlainShift, cz >> kPlainShift)) {
    WriteLane(k, i, p, r);
    return;
  }
  Place(slot, p, r, cx, cz);
}

void PhysicsWorld::RefreshDirty() {
  // A refresh never dirties another collider: reading only keeps values.
  // Records, transforms and grid entries lie all over: each record is asked
  // for well ahead, then what it points to (both lines of the transform's
  // world values, and the chunk or the proxy) a few colliders ahead.
  constexpr size_t kAhead = 8;
  const size_t n = dirty_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + 2 * kAhead < n && dirty_[i + 2 * kAhead] != kNone) __builtin_prefetch(&shapes_[dirty_[i + 2 * kAhead]]);
    if (i + kAhead < n && dirty_[i + kAhead] != kNone) {
      const uint32_t ahead = dirty_[i + kAhead];
      const Shape& shape = shapes_[ahead];
      const char* t = reinterpret_cast<const char*>(shape.transform);
      __builtin_prefetch(t);
      __builtin_prefetch(t + 64);
      if (shape.bucket == kNone) {
        __builtin_prefetch(&proxies_[ahead], 1);
      } else if (shape.at != kNone) {
        __builtin_prefetch(&grid_.chunks[shape.at / kChunk].x[shape.at % kChunk], 1);
      }
    }
    const uint32_t slot = dirty_[i];
    if (slot == kNone) continue;
    links_[slot].dirtyAt = kNone;
    Refresh(slot);
  }
  dirty_.clear();
}

void PhysicsWorld::ShrinkMaxRadius() {
  float largest = 0.0f;
  for (const Shape& shape : shapes_) {
    if (shape.at != kNone) largest = std::max(largest, grid_.chunks[shape.at / kChunk].r[shape.at % kChunk]);
  }
  maxRadius_ = largest;
}

void PhysicsWorld::BuildBodyGrid() {
  // Counting sort of the bodies by coarse bucket; no allocation once warm.
  const auto n = static_cast<uint32_t>(bodies_.size());
  // A few buckets per body: a sensor's query visits many cells, most empty.
  const uint32_t buckets = std::max<uint32_t>(64u, std::bit_ceil(4 * n));
  SortedGrid& g = bodyGrid_;
  g.mask = buckets - 1;
  g.start.assign(buckets + 1, 0);
  auto bucketOf = [&](uint32_t slot) {
    const Proxy& p = proxies_[slot];
    return Bucket(p.cx >> kBodyShift, p.cz >> kBodyShift, g.mask);
  };
  for (uint32_t slot : bodies_) ++g.start[bucketOf(slot)];
  for (uint32_t b = 0; b < buckets; ++b) g.start[b + 1] += g.start[b];
  g.cells.resize(n);
  for (auto it = bodies_.rbegin(); it != bodies_.rend(); ++it) g.cells[--g.start[bucketOf(*it)]] = *it;
}

// --- queries -------------------------------------------------------------

template <typename Visit>
void PhysicsWorld::CellsInReach(const Proxy& q, float reach, int shift, Visit&& visit) const {
  const float edge = cellSize * static_cast<float>(1 << shift);
  // Cells wholly outside the disc of `reach` are skipped; the slack keeps any
  // cell a rounding error could matter for. A coarse cell holds every fine
  // cell it covers: the candidates are a superset, the sphere test decides.
  const float slack = 1e-3f * (reach + edge) + 1e-4f;
  const float wide = reach + slack;
  const int32_t z0 = CellOf(q.z - wide) >> shift;
  const int32_t z1 = CellOf(q.z + wide) >> shift;
  for (int32_t cz = z0; cz <= z1; ++cz) {
    const float low = static_cast<float>(cz) * edge;
    const float dz = std::max({0.0f, low - q.z, q.z - (low + edge)}) - slack;
    const float half = (dz <= 0.0f ? wide : std::sqrt(std::max(0.0f, wide * wide - dz * dz))) + slack;
    visit(cz, CellOf(q.x - half) >> shift, CellOf(q.x + half) >> shift);
  }
}

template <typename Visit>
void PhysicsWorld::BucketsInReach(const Proxy& q, float reach, Visit&& visit) const {
  const BlockGrid& g = grid_;
  const int64_t width = g.xMask + 1;
  const int64_t height = g.zMask + 1;
  // A reach past the grid's height meets every bucket; so does a row past its
  // width every bucket of the row. Each is visited once: the sphere test
  // sorts out the cells that share it.
  const float edge = cellSize * static_cast<float>(1 << kPlainShift);
  const float wide = reach + 1e-3f * (reach + edge) + 1e-4f;  // as CellsInReach
  const int64_t rows = (CellOf(q.z + wide) >> kPlainShift) - static_cast<int64_t>(CellOf(q.z - wide) >> kPlainShift) + 1;
  if (rows >= height) {
    for (uint32_t b = 0; b < g.head.size(); ++b) visit(b);
    return;
  }
  CellsInReach(q, reach, kPlainShift, [&](int32_t cz, int32_t x0, int32_t x1) {
    const uint32_t row = (static_cast<uint32_t>(cz) & g.zMask) << g.widthShift;
    if (static_cast<int64_t>(x1) - x0 + 1 >= width) {
      for (uint32_t cx = 0; cx <= g.xMask; ++cx) visit(row | cx);
      return;
    }
    for (int32_t cx = x0; cx <= x1; ++cx) visit(row | (static_cast<uint32_t>(cx) & g.xMask));
  });
}

template <typename Visit>
void PhysicsWorld::WalkPlain(const Proxy& q, float reach, Visit&& visit) {
  BlockGrid& g = grid_;
  const vec3 at(q.x, q.y, q.z);
  auto walk = [&](uint32_t c) {
    for (; c != kNone; c = g.fills[c].next) {
      const Chunk& k = g.chunks[c];
      const uint32_t count = g.fills[c].count;
      // Four at a time; lanes past the count hold old values.
      uint32_t hits = Overlaps4(k.x, k.y, k.z, k.r, at, q.r);
      if (count > 4) hits |= Overlaps4(k.x + 4, k.y + 4, k.z + 4, k.r + 4, at, q.r) << 4;
      hits &= (1u << count) - 1;
      for (; hits != 0; hits &= hits - 1) visit(g.lanes[c * kChunk + static_cast<uint32_t>(std::countr_zero(hits))]);
    }
  };
  // The first chunks of a few buckets are asked for together, then walked:
  // in a grid larger than the cache their lines arrive side by side.
  constexpr uint32_t kBatch = 16;
  uint32_t batch[kBatch];
  uint32_t n = 0;
  BucketsInReach(q, reach, [&](uint32_t b) {
    const uint32_t c = g.head[b];
    if (c == kNone) return;
    __builtin_prefetch(&g.chunks[c]);
    __builtin_prefetch(reinterpret_cast<const char*>(&g.chunks[c]) + 64);
    __builtin_prefetch(&g.fills[c]);
    batch[n++] = c;
    if (n < kBatch) return;
    for (uint32_t i = 0; i < n; ++i) walk(batch[i]);
    n = 0;
  });
  for (uint32_t i = 0; i < n; ++i) walk(batch[i]);
}

void PhysicsWorld::QueryBodies(const Proxy& q, uint32_t slot) {
  const SortedGrid& grid = bodyGrid_;
  CellsInReach(q, 2.0f * q.r, kBodyShift, [&](int32_t cz, int32_t x0, int32_t x1) {
    for (int32_t cx = x0; cx <= x1; ++cx) {
      const uint32_t b = Bucket(cx, cz, grid.mask);
      for (uint32_t k = grid.start[b]; k < grid.start[b + 1]; ++k) {
        const uint32_t s = grid.cells[k];
        const Proxy& o = proxies_[s];
        if ((o.cx >> kBodyShift) != cx || (o.cz >> kBodyShift) != cz) continue;
        // A body meets a body only from the larger of the two (ties: the lower slot).
        if (s == slot || o.r > q.r || (o.r == q.r && s < slot)) continue;
        const float dx = o.x - q.x;
        const float dy = o.y - q.y;
        const float dz = o.z - q.z;
        const float rr = o.r + q.r;
        if (dx * dx + dy * dy + dz * dz < rr * rr) found_.push_back({o.id, o.serial, s});
      }
    }
  });
}

namespace {
// The slot holding `other`, or the free one where it would go; `size` is a
// power of two.
template <typename C>
size_t SlotIn(const C* table, size_t size, uint64_t other) {
  const size_t mask = size - 1;
  size_t i = static_cast<size_t>((other * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  while (table[i].other != 0 && table[i].other != other) i = (i + 1) & mask;
  return i;
}
}  // namespace

const PhysicsWorld::Contact* PhysicsWorld::LastContacts(uint32_t bodySlot, uint32_t ownSerial, uint32_t& size) const {
  const uint64_t last = step_ - 1;
  const Table& t = tables_[last & 1][bodySlot];
  if (t.step != last || t.size == 0 || t.serial != ownSerial) return nullptr;
  size = t.size;
  return contacts_[last & 1].data() + t.offset;
}

bool PhysicsWorld::Continues(uint32_t bodySlot, uint64_t other, uint32_t otherSerial, uint32_t ownSerial) const {
  uint32_t size = 0;
  const Contact* table = LastContacts(bodySlot, ownSerial, size);
  if (!table) return false;
  const Contact& c = table[SlotIn(table, size, other)];
  return c.other == other && c.otherSerial == otherSerial;
}

size_t PhysicsWorld::SpillAt(const SpillTable& table, uint64_t id, uint32_t serial, uint32_t token) {
  const size_t mask = table.places.size() - 1;
  const uint64_t key = (id * 0x9E3779B97F4A7C15ull) ^ (static_cast<uint64_t>(serial) << 32 | token) * 0xC2B2AE3D27D4EB4Full;
  size_t i = static_cast<size_t>(key >> 32) & mask;
  while (true) {
    const Spill& p = table.places[i];
    if (p.step != table.step || (p.id == id && p.serial == serial && p.token == token)) return i;
    i = (i + 1) & mask;
  }
}

void PhysicsWorld::GrowSpills(SpillTable& table, size_t size) {
  if (table.places.size() >= size) return;
  std::vector<Spill> old(size);
  old.swap(table.places);
  for (const Spill& p : old) {
    if (p.step == table.step) table.places[SpillAt(table, p.id, p.serial, p.token)] = p;
  }
}

void PhysicsWorld::AddSpill(SpillTable& table, const Spill& spill) {
  // Sized with the grid; grown here only past that.
  if (2 * (table.count + 1) > table.places.size()) GrowSpills(table, std::max<size_t>(64, 2 * table.places.size()));
  Spill& place = table.places[SpillAt(table, spill.id, spill.serial, spill.token)];
  if (place.step != table.step) ++table.count;
  place = spill;
}

uint32_t PhysicsWorld::TakeToken() {
  if (freeTokens_.empty()) {
    // Room for every token there is, so freeing one never allocates in a step.
    if (freeTokens_.capacity() < nextToken_) {
      freeTokens_.reserve(2 * nextToken_);
      leftTokens_.reserve(2 * nextToken_);
    }
    return nextToken_++;
  }
  const uint32_t token = freeTokens_.back();
  freeTokens_.pop_back();
  return token;
}

void PhysicsWorld::MetPlain(uint32_t slot, uint32_t token, Lane& lane) {
  const auto now = static_cast<uint32_t>(step_);
  const uint32_t before = now - 1;
  Record* records = lane.records;
  Record* free = nullptr;
  for (uint32_t n = 0; n < kRecords; ++n) {
    Record& r = records[n];
    // One of neither step is free; one of the step before may still be read this step.
    if (r.token == 0 || (r.step != before && r.step != now)) {
      free = &r;
      break;
    }
  }
  const uint32_t other = lane.slot;
  const Proxy& o = proxies_[other];
  bool goesOn = false;
  const SpillTable& last = spills_[(step_ - 1) & 1];
  if (last.step == step_ - 1 && last.count > 0) {
    goesOn = last.places[SpillAt(last, o.id, o.serial, token)].step == last.step;
  }
  if (free) {
    *free = Record{token, now};
  } else {
    AddSpill(spills_[step_ & 1], Spill{o.id, o.serial, token, step_});
  }
  if (!goesOn) {
    SphereCollider* self = owners_[slot];
    SphereCollider* plain = owners_[other];
    enters_.push_back(proxies_[slot].id < o.id ? TriggerPair{self, plain} : TriggerPair{plain, self});
  }
}

void PhysicsWorld::QueryBody(uint32_t slot) {
  const Proxy q = proxies_[slot];
  found_.clear();
  // Plain colliders are no larger than maxRadius_; bodies met from this one
  // are no larger than itself.
  if (plainCount_ > 0) {
    // The continuation test is on the collider's own records, in the walk:
    // a record of this body from the step before goes on as this step's.
    const uint32_t token = tokens_[slot];
    const auto now = static_cast<uint32_t>(step_);
    const Record before{token, now - 1};
    WalkPlain(q, q.r + maxRadius_, [&](Lane& lane) {
      Record* records = lane.records;
      for (uint32_t n = 0; n < kRecords; ++n) {
        if (records[n].token == before.token && records[n].step == before.step) {
          records[n].step = now;
          return;
        }
      }
      MetPlain(slot, token, lane);
    });
  }
  QueryBodies(q, slot);

  // Each body keeps the bodies its own query found, as a small hash table
  // in this step's buffer. A pair of two bodies may have been found from the
  // other side last step (sizes and slots move), so both are asked.
  std::vector<Contact>& buffer = contacts_[step_ & 1];
  size_t& used = used_[step_ & 1];
  Table& own = tables_[step_ & 1][slot];
  own.step = step_;
  own.offset = static_cast<uint32_t>(used);
  own.size = 0;
  own.serial = q.serial;
  if (found_.empty()) return;
  own.size = static_cast<uint32_t>(std::max<size_t>(8, std::bit_ceil(2 * found_.size())));
  used += own.size;
  // Grown four times over when short, so a rising crowd seldom grows it again.
  if (buffer.size() < used) buffer.resize(std::max({used, 4 * buffer.size(), size_t{4096}}));
  Contact* table = buffer.data() + own.offset;
  std::fill_n(table, own.size, Contact{});
  uint32_t lastSize = 0;
  const Contact* last = LastContacts(slot, q.serial, lastSize);
  for (const Found& f : found_) {
    bool goesOn = false;
    if (last) {
      const Contact& c = last[SlotIn(last, lastSize, f.id)];
      goesOn = c.other == f.id && c.otherSerial == f.serial;
    }
    if (!goesOn) goesOn = Continues(f.slot, q.id, q.serial, f.serial);
    if (!goesOn) {
      SphereCollider* self = owners_[slot];
      SphereCollider* o = owners_[f.slot];
      enters_.push_back(q.id < f.id ? TriggerPair{self, o} : TriggerPair{o, self});
    }
    table[SlotIn(table, own.size, f.id)] = {f.id, f.serial};
  }
}

const std::vector<TriggerPair>& PhysicsWorld::DetectEnters() {
  enters_.clear();
  ++step_;
  RefreshDirty();
  if (step_ % kShrinkEvery == 0) ShrinkMaxRadius();
  used_[step_ & 1] = 0;
  // Tokens of bodies gone before the last step are free: no record of this
  // step's start names them.
  freeTokens_.insert(freeTokens_.end(), leftTokens_.begin(), leftTokens_.end());
  leftTokens_.clear();
  SpillTable& spill = spills_[step_ & 1];
  spill.count = 0;
  spill.step = step_;
  if (!bodies_.empty()) {
    BuildBodyGrid();
    // A contact goes on when last step held the same pair with the same
    // enable serials; the records keep ids and tokens only, never pointers
    // of colliders that may be gone.
    // In the body grid's order: bodies near each other walk the same chunks
    // one after another. What each finds does not depend on the order.
    for (uint32_t body : bodyGrid_.cells) QueryBody(body);
  }
  // Enters go out in the order of their collider ids.
  std::sort(enters_.begin(), enters_.end(), [](const TriggerPair& x, const TriggerPair& y) {
    return x.a->id_ != y.a->id_ ? x.a->id_ < y.a->id_ : x.b->id_ < y.b->id_;
  });
  return enters_;
}

void PhysicsWorld::Step() {
  DetectEnters();
  for (const TriggerPair& pair : enters_) {
    Deliver(*pair.a, *pair.b);
    Deliver(*pair.b, *pair.a);
  }
}

void PhysicsWorld::Deliver(SphereCollider& receiver, SphereCollider& other) {
  // A handler earlier in this step may have disabled, deactivated or destroyed
  // either side: such a contact no longer happens.
  const auto& components = receiver.gameObject().components();
  const size_t count = components.size();  // components added by a handler wait for the next contact
  for (size_t i = 0; i < count; ++i) {
    if (receiver.slot_ < 0 || other.slot_ < 0 || receiver.gameObject().destroyPending() ||
        other.gameObject().destroyPending()) {
      return;
    }
    Component* c = components[i].get();
    if (c->enabled()) c->OnTriggerEnter(other);
  }
}

void PhysicsWorld::OverlapSphere(const vec3& center, float radius, std::vector<SphereCollider*>& out) {
  RefreshDirty();
  const auto n = static_cast<uint32_t>(owners_.size());
  const Proxy q{center.x, center.y, center.z, radius, 0, 0, 0, 0, 0};
  const float reach = radius + maxRadius_;
  const float cells = 2.0f * reach / (cellSize * static_cast<float>(1 << kPlainShift)) + 1.0f;
  auto overlaps = [&](float x, float y, float z, float r) {
    const float dx = x - center.x;
    const float dy = y - center.y;
    const float dz = z - center.z;
    const float rr = r + radius;
    return dx * dx + dy * dy + dz * dz < rr * rr;
  };
  if (!(cells * cells * 4.0f < static_cast<float>(n))) {
    // Reaching most of the world: the dense arrays in order are quicker.
    for (uint32_t s = 0; s < n; ++s) {
      const uint32_t at = shapes_[s].at;
      bool hit = false;
      if (at != kNone) {
        const Chunk& k = grid_.chunks[at / kChunk];
        const uint32_t i = at % kChunk;
        hit = overlaps(k.x[i], k.y[i], k.z[i], k.r[i]);
      } else {
        const Proxy& p = proxies_[s];
        hit = overlaps(p.x, p.y, p.z, p.r);
      }
      if (hit) out.push_back(owners_[s]);
    }
    return;
  }
  overlap_.clear();
  if (plainCount_ > 0) WalkPlain(q, reach, [&](const Lane& lane) { overlap_.push_back(lane.slot); });
  for (uint32_t s : bodies_) {
    const Proxy& p = proxies_[s];
    if (overlaps(p.x, p.y, p.z, p.r)) overlap_.push_back(s);
  }
  // The world's order: by slot.
  std::sort(overlap_.begin(), overlap_.end());
  for (uint32_t s : overlap_) out.push_back(owners_[s]);
}

}  // namespace zk
