/*
 * Hands out scene objects copied from a prefab and takes them back for reuse. members_ records
 * each copy by address with a spare flag, while ring_ queues the released ones, oldest first. Get
 * pops from the ring and falls back to Make; Release flags the copy and pushes it. Copies can die
 * outside the pool, so both containers may hold dead handles: PopSpare skips them and Prune clears
 * them from members_.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace zk {

ObjectPool::ObjectPool(Scene& scene, Prefab prefab, size_t capacity)
    : scene_(scene), prefab_(std::move(prefab)), capacity_(capacity) {
  // The ring is never empty, which the modulo by its size relies on.
  ring_.resize(8);
}

bool ObjectPool::Usable(const Ref<SceneObject>& ref) {
  const SceneObject* object = ref.get();
  return object && !object->destroyPending();
}

SceneObject* ObjectPool::Get(SceneObject* parent) {
  if (SceneObject* spare = PopSpare()) {
    members_[spare].spare = false;
    // Placed under its new parent while still inactive, then switched on.
    spare->SetParent(parent, true);
    spare->SetActive(true);
    return spare;
  }
  if (capacity_ > 0 && members_.size() >= capacity_) {
    // Dead copies still count in members_, so they are cleared before the limit is believed.
    Prune();
    if (members_.size() >= capacity_) {
      Log::Error("ObjectPool '{}' is empty: all {} copies are in use", prefab_.name, capacity_);
      return nullptr;
    }
  }
  return Make(parent);
}

SceneObject* ObjectPool::Make(SceneObject* parent) {
  if (members_.size() >= pruneAt_) {
    Prune();
    // Doubling keeps pruning rare: if 12 of 16 members survive, the next pass comes at 24.
    pruneAt_ = std::max<size_t>(16, members_.size() * 2);
  }
  SceneObject* object = scene_.Instantiate(prefab_, parent);
  if (!object) return nullptr;
  members_[object] = Member{object, false};
  if (members_.size() * 2 > members_.bucket_count()) members_.reserve(members_.size() * 2);
  // Room to take every member back, made with the member: a release in play allocates nothing.
  if (ring_.size() < members_.size()) GrowRing(members_.size());
  if (!object->activeSelf()) object->SetActive(true);
  return object;
}

void ObjectPool::Release(SceneObject* object) {
  if (!object || object->destroyPending()) return;  // a dying copy is not worth keeping
  auto it = members_.find(object);
  // A dead copy's address may have gone to a new object: the handle tells them apart.
  if (it != members_.end() && it->second.ref.get() != object) {
    members_.erase(it);
    it = members_.end();
  }
  if (it == members_.end()) {
    Log::Warning("ObjectPool '{}': '{}' was not made by this pool and is left alone", prefab_.name,
                 object->name());
    return;
  }
  // A second push would put the copy in the ring twice, and two Gets would share it.
  if (it->second.spare) return;
  it->second.spare = true;
  object->SetActive(false);
  object->SetParent(nullptr, true);
  PushSpare(object);
}

void ObjectPool::Prewarm(size_t count) {
  while (spareCount() < count) {
    if (capacity_ > 0 && members_.size() >= capacity_) {
      Prune();
      if (members_.size() >= capacity_) return;
    }
    SceneObject* object = Make(nullptr);
    if (!object) return;
    Release(object);
  }
}

size_t ObjectPool::spareCount() const {
  size_t count = 0;
  for (size_t i = 0; i < spares_; ++i) {
    if (Usable(ring_[(head_ + i) % ring_.size()])) ++count;
  }
  return count;
}

size_t ObjectPool::liveCount() const {
  size_t count = 0;
  for (const auto& [object, member] : members_) {
    if (!member.spare && Usable(member.ref)) ++count;
  }
  return count;
}

void ObjectPool::Prune() {
  std::erase_if(members_, [](const auto& entry) { return !Usable(entry.second.ref); });
}

void ObjectPool::GrowRing(size_t atLeast) {
  // Unrolled into the bigger ring, oldest first.
  std::vector<Ref<SceneObject>> bigger(std::max(atLeast, ring_.size() * 2));
  // With head_ 6, 5 spares and 8 slots, slots 6, 7, 0, 1, 2 become 0 to 4.
  for (size_t i = 0; i < spares_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
  ring_.swap(bigger);
  head_ = 0;
}

void ObjectPool::PushSpare(SceneObject* object) {
  if (spares_ == ring_.size()) GrowRing(spares_ + 1);
  // With head_ 6 and 3 spares in 8 slots, the copy goes to slot (6 + 3) % 8 = 1.
  ring_[(head_ + spares_) % ring_.size()] = object;
  ++spares_;
}

SceneObject* ObjectPool::PopSpare() {
  while (spares_ > 0) {
    Ref<SceneObject> ref = ring_[head_];
    // Clears the slot so that the ring keeps no handle to a copy in use.
    ring_[head_] = nullptr;
    head_ = (head_ + 1) % ring_.size();
    --spares_;
    if (Usable(ref)) return ref.get();
  }
  return nullptr;
}

}  // namespace zk
