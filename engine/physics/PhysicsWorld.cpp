#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace zk {

void PhysicsWorld::Add(SphereCollider* collider) {
  if (collider->slot_ >= 0) return;
  if (collider->id_ == 0) collider->id_ = nextId_++;
  collider->slot_ = static_cast<int32_t>(active_.size());
  active_.push_back(collider);
}

void PhysicsWorld::Remove(SphereCollider* collider) {
  const int32_t slot = collider->slot_;
  if (slot < 0) return;
  SphereCollider* last = active_.back();
  active_[static_cast<size_t>(slot)] = last;
  last->slot_ = slot;
  active_.pop_back();
  collider->slot_ = -1;
}

uint32_t PhysicsWorld::Bucket(int32_t cx, int32_t cz, uint32_t mask) {
  const auto h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
  return h & mask;
}

void PhysicsWorld::Grid::Build(const std::vector<Proxy>& proxies, const std::vector<uint32_t>& members,
                               uint32_t minBuckets, int cellShift) {
  // Counting sort of the members by bucket, about one bucket per cell of a
  // member; no allocation once warm.
  const auto n = static_cast<uint32_t>(members.size());
  const uint32_t buckets = std::max<uint32_t>(minBuckets, std::bit_ceil((n >> (cellShift ? 2 : 0)) + 1));
  mask = buckets - 1;
  shift = cellShift;
  start.assign(buckets + 1, 0);
  for (uint32_t m : members) ++start[Bucket(proxies[m].cx >> shift, proxies[m].cz >> shift, mask)];
  for (uint32_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
  // Filled from the back: each bucket's end count steps down to its start.
  cells.resize(n);
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    const Proxy& p = proxies[*it];
    cells[--start[Bucket(p.cx >> shift, p.cz >> shift, mask)]] = p;
  }
}

void PhysicsWorld::BuildGrid() {
  const size_t n = active_.size();
  proxies_.resize(n);
  bodies_.clear();
  plain_.clear();
  maxRadius_ = 0.0f;
  const float inv = 1.0f / cellSize;
  // Colliders and their transforms lie all over the heap: ask for them a few
  // colliders ahead, the collider first and its transform once it is in.
  constexpr size_t kColliderAhead = 16, kTransformAhead = 8;
  // A transform's kept world values span two cache lines.
  for (size_t i = 0; i < std::min(n, kColliderAhead); ++i) __builtin_prefetch(active_[i]);
  for (size_t i = 0; i < n; ++i) {
    if (i + kColliderAhead < n) __builtin_prefetch(active_[i + kColliderAhead]);
    if (i + kTransformAhead < n) {
      const char* t = reinterpret_cast<const char*>(&active_[i + kTransformAhead]->transform());
      __builtin_prefetch(t);
      __builtin_prefetch(t + 64);
    }
    const SphereCollider* c = active_[i];
    const Transform& t = c->transform();
    // The common case inline: no offset, so the centre is the position.
    const vec3 p = c->center == vec3(0.0f) ? t.position() : t.TransformPoint(c->center);
    const vec3 s = glm::abs(t.lossyScale());
    Proxy& proxy = proxies_[i];
    proxy = {p.x, p.y, p.z, c->radius * std::max({s.x, s.y, s.z}), static_cast<int32_t>(std::floor(p.x * inv)),
             static_cast<int32_t>(std::floor(p.z * inv)), static_cast<uint32_t>(i), c->enableSerial_, c->id_};
    if (c->hasBody()) {
      bodies_.push_back(static_cast<uint32_t>(i));
    } else {
      plain_.push_back(static_cast<uint32_t>(i));
      maxRadius_ = std::max(maxRadius_, proxy.r);
    }
  }
  if (bodies_.empty()) return;
  fine_.Build(proxies_, plain_, 256u, 0);
  // Wide bodies (a rival's sight) would probe thousands of fine cells, most of
  // them empty: they read a second grid of cells 2^kCoarseShift fine cells wide.
  bool wide = false;
  for (uint32_t body : bodies_) wide = wide || WideQuery(proxies_[body].r + maxRadius_);
  if (wide) coarse_.Build(proxies_, plain_, 64u, kCoarseShift);
  bodyGrid_.Build(proxies_, bodies_, 64u, kCoarseShift);
}

bool PhysicsWorld::WideQuery(float reach) const {
  const float cells = 2.0f * reach / cellSize + 1.0f;
  return cells * cells > kWideCells;
}

void PhysicsWorld::QueryGrid(const Proxy& q, uint32_t bodyIndex, float reach, const Grid& grid, bool bodies) {
  const int shift = grid.shift;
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
    for (int32_t cx = x0; cx <= x1; ++cx) {
      const uint32_t b = Bucket(cx, cz, grid.mask);
      for (uint32_t k = grid.start[b]; k < grid.start[b + 1]; ++k) {
        const Proxy& o = grid.cells[k];
        if ((o.cx >> shift) != cx || (o.cz >> shift) != cz) continue;  // another cell in this bucket
        if (bodies) {
          // A body meets a body only from the larger of the two (ties: the lower index).
          if (o.collider == bodyIndex || o.r > q.r || (o.r == q.r && o.collider < bodyIndex)) continue;
        }
        const float dx = o.x - q.x;
        const float dy = o.y - q.y;
        const float dz2 = o.z - q.z;
        const float rr = o.r + q.r;
        if (dx * dx + dy * dy + dz2 * dz2 < rr * rr) found_.push_back({o.id, o.serial, o.collider, bodies});
      }
    }
  }
}

size_t PhysicsWorld::Slot(const std::vector<Contact>& table, uint64_t other) {
  // The slot holding `other`, or the free one where it would go.
  const size_t mask = table.size() - 1;
  size_t i = static_cast<size_t>((other * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  while (table[i].other != 0 && table[i].other != other) i = (i + 1) & mask;
  return i;
}

bool PhysicsWorld::Continues(const std::vector<Contact>& table, uint64_t other, uint32_t otherSerial,
                             uint32_t ownSerial) {
  if (table.empty()) return false;
  const Contact& c = table[Slot(table, other)];
  return c.other == other && c.otherSerial == otherSerial && c.ownSerial == ownSerial;
}

const std::vector<PhysicsWorld::Contact>* PhysicsWorld::LastContacts(const SphereCollider& body) const {
  const uint64_t last = step_ - 1;
  return body.contactStamp_[last & 1] == last ? &body.contacts_[last & 1] : nullptr;
}

void PhysicsWorld::QueryBody(uint32_t bodyIndex) {
  const Proxy& q = proxies_[bodyIndex];
  found_.clear();
  // Plain colliders are no larger than maxRadius_; bodies met from this one
  // are no larger than itself.
  const float plainReach = q.r + maxRadius_;
  if (!plain_.empty()) QueryGrid(q, bodyIndex, plainReach, WideQuery(plainReach) ? coarse_ : fine_, false);
  QueryGrid(q, bodyIndex, 2.0f * q.r, bodyGrid_, true);

  // Each body keeps the contacts its own query found: small tables read while
  // they are warm, in place of one table of every pair. A pair of two bodies
  // may have been found from the other side last step (sizes and indices
  // move), so both are asked.
  SphereCollider& self = *active_[bodyIndex];
  const std::vector<Contact>* last = LastContacts(self);
  std::vector<Contact>& table = self.contacts_[step_ & 1];
  self.contactStamp_[step_ & 1] = step_;
  if (found_.empty()) {
    table.clear();
    return;
  }
  table.assign(std::max<size_t>(8, std::bit_ceil(2 * found_.size())), Contact{});
  for (const Found& f : found_) {
    bool goesOn = last != nullptr && Continues(*last, f.id, f.serial, q.serial);
    if (!goesOn && f.body) {
      const std::vector<Contact>* other = LastContacts(*active_[f.collider]);
      goesOn = other != nullptr && Continues(*other, q.id, q.serial, f.serial);
    }
    if (!goesOn) {
      SphereCollider* o = active_[f.collider];
      enters_.push_back(q.id < f.id ? TriggerPair{&self, o} : TriggerPair{o, &self});
    }
    table[Slot(table, f.id)] = {f.id, f.serial, q.serial};
  }
}

const std::vector<TriggerPair>& PhysicsWorld::DetectEnters() {
  enters_.clear();
  ++step_;
  BuildGrid();
  // A contact goes on when last step held the same pair with the same enable
  // serials; the tables keep ids only, never pointers of colliders that may
  // be gone.
  for (uint32_t body : bodies_) QueryBody(body);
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

bool PhysicsWorld::InWorld(const SphereCollider& c) { return c.slot_ >= 0; }

void PhysicsWorld::Deliver(SphereCollider& receiver, SphereCollider& other) {
  // A handler earlier in this step may have disabled, deactivated or destroyed
  // either side: such a contact no longer happens.
  const auto& components = receiver.gameObject().components();
  const size_t count = components.size();  // components added by a handler wait for the next contact
  for (size_t i = 0; i < count; ++i) {
    if (!InWorld(receiver) || !InWorld(other) || receiver.gameObject().destroyPending() ||
        other.gameObject().destroyPending()) {
      return;
    }
    Component* c = components[i].get();
    if (c->enabled()) c->OnTriggerEnter(other);
  }
}

void PhysicsWorld::OverlapSphere(const vec3& center, float radius, std::vector<SphereCollider*>& out) const {
  // In the world's order, which callers may rely on; prefetched as BuildGrid does.
  constexpr size_t kColliderAhead = 16, kTransformAhead = 8;
  const size_t n = active_.size();
  for (size_t i = 0; i < std::min(n, kColliderAhead); ++i) __builtin_prefetch(active_[i]);
  for (size_t i = 0; i < n; ++i) {
    if (i + kColliderAhead < n) __builtin_prefetch(active_[i + kColliderAhead]);
    if (i + kTransformAhead < n) __builtin_prefetch(&active_[i + kTransformAhead]->transform());
    SphereCollider* c = active_[i];
    const vec3 d = c->worldCenter() - center;
    const float rr = c->worldRadius() + radius;
    if (glm::dot(d, d) < rr * rr) out.push_back(c);
  }
}

}  // namespace zk
