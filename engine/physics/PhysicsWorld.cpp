#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace zk {

namespace {
// Steps between exact recounts of the largest plain radius.
constexpr uint64_t kShrinkEvery = 64;
}  // namespace

uint32_t PhysicsWorld::Bucket(int32_t cx, int32_t cz, uint32_t mask) {
  const auto h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
  return h & mask;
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
  shapes_.push_back(Shape{&t, collider->radius, collider->center, t.colliderSlot_});
  t.colliderSlot_ = slot;

  const bool body = collider->hasBody();
  proxies_.push_back(Proxy{0, 0, 0, 0, 0, 0, collider->enableSerial_, body ? 1u : 0u, collider->id_});
  bodyAt_.push_back(kNone);
  for (auto& tables : tables_) tables.push_back(Table{});
  if (body) {
    bodyAt_[slot] = static_cast<uint32_t>(bodies_.size());
    bodies_.push_back(slot);
  } else {
    ++plainCount_;
    ReserveChunks(plainCount_);
    // Rehashed as the world grows, with a bucket or two per plain collider.
    if (plainCount_ > grid_.head.size()) Rehash(std::max(256u, std::bit_ceil(static_cast<uint32_t>(plainCount_) * 2)));
  }
  Refresh(slot);
}

void PhysicsWorld::Remove(SphereCollider* collider) {
  if (collider->slot_ < 0) return;
  const auto slot = static_cast<uint32_t>(collider->slot_);
  // Off its transform's list.
  for (uint32_t* at = &shapes_[slot].transform->colliderSlot_; *at != kNone; at = &shapes_[*at].nextOnTransform) {
    if (*at == slot) {
      *at = shapes_[slot].nextOnTransform;
      break;
    }
  }

  if (shapes_[slot].dirtyAt != kNone) dirty_[shapes_[slot].dirtyAt] = kNone;
  if (proxies_[slot].body) {
    const uint32_t at = bodyAt_[slot];
    bodies_[at] = bodies_.back();
    bodyAt_[bodies_[at]] = at;
    bodies_.pop_back();
  } else {
    Take(slot);
    --plainCount_;
  }

  // The last collider fills the hole.
  const auto last = static_cast<uint32_t>(owners_.size() - 1);
  if (slot != last) {
    SphereCollider* moved = owners_[last];
    // What linked to the last slot links to its new one.
    for (uint32_t* at = &shapes_[last].transform->colliderSlot_; *at != kNone; at = &shapes_[*at].nextOnTransform) {
      if (*at == last) {
        *at = slot;
        break;
      }
    }
    owners_[slot] = moved;
    moved->slot_ = static_cast<int32_t>(slot);
    shapes_[slot] = shapes_[last];
    proxies_[slot] = proxies_[last];
    if (shapes_[slot].dirtyAt != kNone) dirty_[shapes_[slot].dirtyAt] = slot;
    bodyAt_[slot] = bodyAt_[last];
    if (bodyAt_[slot] != kNone) bodies_[bodyAt_[slot]] = slot;
    for (auto& tables : tables_) tables[slot] = tables[last];
    if (shapes_[slot].at != kNone) grid_.entries[shapes_[slot].at].slot = slot;
  }
  owners_.pop_back();
  shapes_.pop_back();
  proxies_.pop_back();
  bodyAt_.pop_back();
  for (auto& tables : tables_) tables.pop_back();
  collider->slot_ = -1;
}

void PhysicsWorld::Reshaped(SphereCollider& collider) {
  if (collider.slot_ < 0) return;
  const auto slot = static_cast<uint32_t>(collider.slot_);
  Shape& shape = shapes_[slot];
  shape.radius = collider.radius;
  shape.center = collider.center;
  MarkDirty(slot);
}

void PhysicsWorld::Moved(uint32_t first) {
  for (uint32_t slot = first; slot != kNone; slot = shapes_[slot].nextOnTransform) MarkDirty(slot);
}

void PhysicsWorld::MarkDirty(uint32_t slot) {
  Shape& shape = shapes_[slot];
  if (shape.dirtyAt != kNone) return;
  shape.dirtyAt = static_cast<uint32_t>(dirty_.size());
  dirty_.push_back(slot);
}

// --- the grid, in place -------------------------------------------------------------

uint32_t PhysicsWorld::NewChunk() {
  BlockGrid& g = grid_;
  if (g.freeChunk != kNone) {
    const uint32_t c = g.freeChunk;
    g.freeChunk = g.next[c];
    return c;
  }
  // Within the room ReserveChunks made: no allocation.
  const auto c = static_cast<uint32_t>(g.count.size());
  g.count.push_back(0);
  g.next.push_back(kNone);
  g.entries.resize(g.entries.size() + kChunk);
  return c;
}

void PhysicsWorld::ReserveChunks(size_t plain) {
  // Each bucket in use has one chunk that is not full, the others are: no
  // more than one chunk per collider plus one per kChunk of them.
  const size_t chunks = plain + plain / kChunk + 1;
  BlockGrid& g = grid_;
  if (chunks <= g.count.capacity()) return;
  const size_t room = std::max(chunks, 2 * g.count.capacity());
  g.count.reserve(room);
  g.next.reserve(room);
  g.entries.reserve(room * kChunk);
}

void PhysicsWorld::Insert(uint32_t slot, const Entry& entry) {
  BlockGrid& g = grid_;
  const uint32_t b = Bucket(entry.cx, entry.cz, g.mask);
  uint32_t c = g.head[b];
  if (c == kNone || g.count[c] == kChunk) {
    const uint32_t fresh = NewChunk();
    g.next[fresh] = c;
    g.count[fresh] = 0;
    g.head[b] = fresh;
    c = fresh;
  }
  const uint32_t at = c * kChunk + g.count[c]++;
  g.entries[at] = entry;
  shapes_[slot].at = at;
}

void PhysicsWorld::Take(uint32_t slot) {
  BlockGrid& g = grid_;
  const uint32_t at = shapes_[slot].at;
  if (at == kNone) return;
  shapes_[slot].at = kNone;
  const Entry& e = g.entries[at];
  const uint32_t b = Bucket(e.cx, e.cz, g.mask);
  // The last entry of the bucket's first chunk fills the hole.
  const uint32_t c = g.head[b];
  const uint32_t last = c * kChunk + --g.count[c];
  if (last != at) {
    g.entries[at] = g.entries[last];
    shapes_[g.entries[at].slot].at = at;
  }
  if (g.count[c] == 0) {
    g.head[b] = g.next[c];
    g.next[c] = g.freeChunk;
    g.freeChunk = c;
  }
}

void PhysicsWorld::Place(uint32_t slot, const Entry& entry) {
  BlockGrid& g = grid_;
  const uint32_t at = shapes_[slot].at;
  if (at != kNone) {
    Entry& e = g.entries[at];
    if ((e.cx == entry.cx && e.cz == entry.cz) || Bucket(e.cx, e.cz, g.mask) == Bucket(entry.cx, entry.cz, g.mask)) {
      e = entry;  // same bucket: written in place
      return;
    }
    Take(slot);
  }
  Insert(slot, entry);
}

void PhysicsWorld::Rehash(uint32_t buckets) {
  BlockGrid& g = grid_;
  g.head.assign(buckets, kNone);
  g.mask = buckets - 1;
  g.entries.clear();
  g.next.clear();
  g.count.clear();
  g.freeChunk = kNone;
  for (Shape& shape : shapes_) shape.at = kNone;
  // Read again: a collider that is not dirty reads as it did.
  for (uint32_t s = 0; s < owners_.size(); ++s) {
    if (!proxies_[s].body && shapes_[s].dirtyAt == kNone) Refresh(s);  // a dirty one is placed when read
  }
}

// --- reading colliders -------------------------------------------------------------

void PhysicsWorld::Refresh(uint32_t slot) {
  const Shape& shape = shapes_[slot];
  const Transform& t = *shape.transform;
  // Both kept, so any later change of them reaches this collider.
  const vec3 position = t.position();
  const vec3 s = glm::abs(t.lossyScale());
  const vec3& offset = shape.center;
  const vec3 p = offset == vec3(0.0f) ? position : t.TransformPoint(offset);
  const float inv = 1.0f / cellSize;
  const float r = shape.radius * std::max({s.x, s.y, s.z});
  const auto cx = static_cast<int32_t>(std::floor(p.x * inv));
  const auto cz = static_cast<int32_t>(std::floor(p.z * inv));
  Proxy& proxy = proxies_[slot];
  if (proxy.body) {
    proxy.x = p.x;
    proxy.y = p.y;
    proxy.z = p.z;
    proxy.r = r;
    proxy.cx = cx;
    proxy.cz = cz;
    return;
  }
  maxRadius_ = std::max(maxRadius_, r);
  Place(slot, Entry{p.x, p.y, p.z, r, cx >> kPlainShift, cz >> kPlainShift, proxy.id, slot, proxy.serial});
}

void PhysicsWorld::RefreshDirty() {
  // A refresh never dirties another collider: reading only keeps values.
  // Records, transforms and grid entries lie all over: each record is asked
  // for well ahead, then what it points to (both lines of the transform's
  // world values, the entry and the proxy) a few colliders ahead.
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
      __builtin_prefetch(&proxies_[ahead]);
      if (shape.at != kNone) __builtin_prefetch(&grid_.entries[shape.at], 1);
    }
    const uint32_t slot = dirty_[i];
    if (slot == kNone) continue;
    shapes_[slot].dirtyAt = kNone;
    Refresh(slot);
  }
  dirty_.clear();
}

void PhysicsWorld::ShrinkMaxRadius() {
  float largest = 0.0f;
  for (const Shape& shape : shapes_) {
    if (shape.at != kNone) largest = std::max(largest, grid_.entries[shape.at].r);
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
  const float inv = 1.0f / cellSize;
  // Cells wholly outside the disc of `reach` are skipped; the slack keeps any
  // cell a rounding error could matter for. A coarse cell holds every fine
  // cell it covers: the candidates are a superset, the sphere test decides.
  const float slack = 1e-3f * (reach + edge) + 1e-4f;
  const float wide = reach + slack;
  const int32_t z0 = static_cast<int32_t>(std::floor((q.z - wide) * inv)) >> shift;
  const int32_t z1 = static_cast<int32_t>(std::floor((q.z + wide) * inv)) >> shift;
  for (int32_t cz = z0; cz <= z1; ++cz) {
    const float low = static_cast<float>(cz) * edge;
    const float dz = std::max({0.0f, low - q.z, q.z - (low + edge)}) - slack;
    const float half = (dz <= 0.0f ? wide : std::sqrt(std::max(0.0f, wide * wide - dz * dz))) + slack;
    const int32_t x0 = static_cast<int32_t>(std::floor((q.x - half) * inv)) >> shift;
    const int32_t x1 = static_cast<int32_t>(std::floor((q.x + half) * inv)) >> shift;
    for (int32_t cx = x0; cx <= x1; ++cx) visit(cx, cz);
  }
}

void PhysicsWorld::QueryPlain(const Proxy& q, float reach) {
  const BlockGrid& g = grid_;
  CellsInReach(q, reach, kPlainShift, [&](int32_t cx, int32_t cz) {
    for (uint32_t c = g.head[Bucket(cx, cz, g.mask)]; c != kNone; c = g.next[c]) {
      const Entry* e = g.entries.data() + c * kChunk;
      const uint32_t n = g.count[c];
      for (uint32_t i = 0; i < n; ++i) {
        const Entry& o = e[i];
        if (o.cx != cx || o.cz != cz) continue;  // another cell in this bucket
        const float dx = o.x - q.x;
        const float dy = o.y - q.y;
        const float dz = o.z - q.z;
        const float rr = o.r + q.r;
        if (dx * dx + dy * dy + dz * dz < rr * rr) found_.push_back({o.id, o.serial, o.slot, false});
      }
    }
  });
}

void PhysicsWorld::QueryBodies(const Proxy& q, uint32_t slot) {
  const SortedGrid& grid = bodyGrid_;
  CellsInReach(q, 2.0f * q.r, kBodyShift, [&](int32_t cx, int32_t cz) {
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
      if (dx * dx + dy * dy + dz * dz < rr * rr) found_.push_back({o.id, o.serial, s, true});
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

void PhysicsWorld::QueryBody(uint32_t slot) {
  const Proxy q = proxies_[slot];
  found_.clear();
  // Plain colliders are no larger than maxRadius_; bodies met from this one
  // are no larger than itself.
  const float plainReach = q.r + maxRadius_;
  if (plainCount_ > 0) QueryPlain(q, plainReach);
  QueryBodies(q, slot);

  // Each body keeps the contacts its own query found, as a small hash table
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
    if (!goesOn && f.body) goesOn = Continues(f.slot, q.id, q.serial, f.serial);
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
  if (!bodies_.empty()) {
    BuildBodyGrid();
    // A contact goes on when last step held the same pair with the same
    // enable serials; the tables keep ids only, never pointers of colliders
    // that may be gone.
    for (uint32_t body : bodies_) QueryBody(body);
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
  auto overlaps = [&](const auto& o) {
    const float dx = o.x - center.x;
    const float dy = o.y - center.y;
    const float dz = o.z - center.z;
    const float rr = o.r + radius;
    return dx * dx + dy * dy + dz * dz < rr * rr;
  };
  const Proxy q{center.x, center.y, center.z, radius, 0, 0, 0, 0, 0};
  const float reach = radius + maxRadius_;
  const float cells = 2.0f * reach / (cellSize * static_cast<float>(1 << kPlainShift)) + 1.0f;
  if (!(cells * cells * 4.0f < static_cast<float>(n))) {
    // Reaching most of the world: the dense arrays in order are quicker.
    for (uint32_t s = 0; s < n; ++s) {
      const uint32_t at = shapes_[s].at;
      if (at != kNone ? overlaps(grid_.entries[at]) : overlaps(proxies_[s])) out.push_back(owners_[s]);
    }
    return;
  }
  overlap_.clear();
  const BlockGrid& g = grid_;
  CellsInReach(q, reach, kPlainShift, [&](int32_t cx, int32_t cz) {
    for (uint32_t c = g.head[Bucket(cx, cz, g.mask)]; c != kNone; c = g.next[c]) {
      const Entry* e = g.entries.data() + c * kChunk;
      for (uint32_t i = 0; i < g.count[c]; ++i) {
        const Entry& o = e[i];
        if (o.cx == cx && o.cz == cz && overlaps(o)) overlap_.push_back(o.slot);
      }
    }
  });
  for (uint32_t s : bodies_) {
    if (overlaps(proxies_[s])) overlap_.push_back(s);
  }
  std::sort(overlap_.begin(), overlap_.end());
  for (uint32_t s : overlap_) out.push_back(owners_[s]);
}

}  // namespace zk
