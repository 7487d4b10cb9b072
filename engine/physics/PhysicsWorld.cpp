#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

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

uint32_t PhysicsWorld::Bucket(int32_t cx, int32_t cz) const {
  const auto h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
  return h & bucketMask_;
}

void PhysicsWorld::BuildGrid() {
  const size_t n = active_.size();
  proxies_.resize(n);
  bodies_.clear();
  maxRadius_ = 0.0f;
  const float inv = 1.0f / cellSize;
  for (size_t i = 0; i < n; ++i) {
    const SphereCollider* c = active_[i];
    const vec3 p = c->worldCenter();
    Proxy& proxy = proxies_[i];
    proxy = {p.x, p.y, p.z, c->worldRadius(), static_cast<int32_t>(std::floor(p.x * inv)),
             static_cast<int32_t>(std::floor(p.z * inv)), static_cast<uint32_t>(i)};
    if (c->hasBody()) {
      bodies_.push_back(static_cast<uint32_t>(i));
    } else {
      maxRadius_ = std::max(maxRadius_, proxy.r);
    }
  }
  // Counting sort of the proxies by bucket; no allocation once warm.
  const uint32_t buckets = std::max<uint32_t>(1024u, std::bit_ceil(static_cast<uint32_t>(2 * n + 1)));
  bucketMask_ = buckets - 1;
  bucketStart_.assign(buckets + 1, 0);
  for (const Proxy& p : proxies_) ++bucketStart_[Bucket(p.cx, p.cz) + 1];
  for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  bucketCursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
  sorted_.resize(n);
  for (const Proxy& p : proxies_) sorted_[bucketCursor_[Bucket(p.cx, p.cz)]++] = p;

  // Wide bodies (a rival's sight) would probe thousands of fine cells, most of
  // them empty: they read a second grid of cells 2^kCoarseShift fine cells wide.
  bool wide = false;
  for (uint32_t body : bodies_) wide = wide || WideQuery(proxies_[body]);
  if (!wide) return;
  coarseStart_.assign(buckets + 1, 0);
  for (const Proxy& p : proxies_) ++coarseStart_[Bucket(p.cx >> kCoarseShift, p.cz >> kCoarseShift) + 1];
  for (uint32_t b = 0; b < buckets; ++b) coarseStart_[b + 1] += coarseStart_[b];
  bucketCursor_.assign(coarseStart_.begin(), coarseStart_.end() - 1);
  coarseSorted_.resize(n);
  for (const Proxy& p : proxies_) {
    coarseSorted_[bucketCursor_[Bucket(p.cx >> kCoarseShift, p.cz >> kCoarseShift)]++] = p;
  }
}

float PhysicsWorld::Reach(const Proxy& q) const { return q.r + std::max(maxRadius_, q.r); }

bool PhysicsWorld::WideQuery(const Proxy& q) const {
  const float cells = 2.0f * Reach(q) / cellSize + 1.0f;
  return cells * cells > kWideCells;
}

void PhysicsWorld::AddPair(uint32_t i, uint32_t j) {
  SphereCollider* a = active_[i];
  SphereCollider* b = active_[j];
  if (a->id_ > b->id_) std::swap(a, b);
  current_.push_back({a->id_, b->id_, a->enableSerial_, b->enableSerial_, a, b});
}

void PhysicsWorld::QueryBody(uint32_t bodyIndex) {
  const Proxy& q = proxies_[bodyIndex];
  // A body meets a body only from the larger of the two (ties: the lower
  // index), so its reach is its own radius twice or the largest plain radius.
  const float reach = Reach(q);
  const float inv = 1.0f / cellSize;
  auto x0 = static_cast<int32_t>(std::floor((q.x - reach) * inv));
  auto x1 = static_cast<int32_t>(std::floor((q.x + reach) * inv));
  auto z0 = static_cast<int32_t>(std::floor((q.z - reach) * inv));
  auto z1 = static_cast<int32_t>(std::floor((q.z + reach) * inv));
  // A coarse cell holds every fine cell it covers: the candidates are a
  // superset, and the sphere test below decides as before.
  const bool wide = WideQuery(q);
  const int shift = wide ? kCoarseShift : 0;
  const std::vector<uint32_t>& start = wide ? coarseStart_ : bucketStart_;
  const std::vector<Proxy>& cells = wide ? coarseSorted_ : sorted_;
  x0 >>= shift;
  x1 >>= shift;
  z0 >>= shift;
  z1 >>= shift;
  for (int32_t cz = z0; cz <= z1; ++cz) {
    for (int32_t cx = x0; cx <= x1; ++cx) {
      const uint32_t b = Bucket(cx, cz);
      for (uint32_t k = start[b]; k < start[b + 1]; ++k) {
        const Proxy& o = cells[k];
        if ((o.cx >> shift) != cx || (o.cz >> shift) != cz || o.collider == bodyIndex) continue;  // another cell in this bucket
        if (active_[o.collider]->hasBody()) {
          if (o.r > q.r || (o.r == q.r && o.collider < bodyIndex)) continue;  // the other body finds this pair
        }
        const float dx = o.x - q.x;
        const float dy = o.y - q.y;
        const float dz = o.z - q.z;
        const float rr = o.r + q.r;
        if (dx * dx + dy * dy + dz * dz < rr * rr) AddPair(bodyIndex, o.collider);
      }
    }
  }
}

size_t PhysicsWorld::Probe(const std::vector<Contact>& table, uint64_t a, uint64_t b) {
  // The slot holding (a, b), or the free one where it would go.
  const size_t mask = table.size() - 1;
  size_t i = static_cast<size_t>((a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ (b >> 29)) & mask;
  while (table[i].a != 0 && (table[i].a != a || table[i].b != b)) i = (i + 1) & mask;
  return i;
}

const std::vector<TriggerPair>& PhysicsWorld::DetectEnters() {
  enters_.clear();
  current_.clear();
  BuildGrid();
  for (uint32_t body : bodies_) QueryBody(body);
  // A contact goes on when last step held the same pair with the same enable
  // serials. Hashing keeps this linear in the pairs; last step's table keeps
  // ids only, never pointers of colliders that may be gone.
  nextContacts_.assign(std::max<size_t>(16, std::bit_ceil(2 * current_.size() + 1)), Contact{});
  for (const PairKey& key : current_) {
    const Contact& last = contacts_.empty() ? Contact{} : contacts_[Probe(contacts_, key.a, key.b)];
    if (last.a == 0 || last.serialA != key.serialA || last.serialB != key.serialB) {
      enters_.push_back({key.colliderA, key.colliderB});
    }
    nextContacts_[Probe(nextContacts_, key.a, key.b)] = {key.a, key.b, key.serialA, key.serialB};
  }
  std::swap(contacts_, nextContacts_);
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
  for (SphereCollider* c : active_) {
    const vec3 d = c->worldCenter() - center;
    const float rr = c->worldRadius() + radius;
    if (glm::dot(d, d) < rr * rr) out.push_back(c);
  }
}

}  // namespace zk
