#pragma once
// Copies of one template kept for reuse. Released copies are deactivated and
// put away; Get hands out the one put away longest ago, or makes a new copy.
// The scene owns every copy: the pool holds weak handles, so a copy destroyed
// elsewhere is simply forgotten.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/scene/BlockPool.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Prefab.h"

namespace zk {

class Scene;
class SceneObject;

class ObjectPool {
 public:
  // capacity 0: no limit. Otherwise at most that many copies exist at once.
  ObjectPool(Scene& scene, Prefab prefab, size_t capacity = 0);
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // An active copy as the last child of `parent` (world transform kept for a
  // reused one), or nullptr with an error logged when the limit is reached.
  SceneObject* Get(SceneObject* parent = nullptr);
  // Deactivates the copy, unparents it (world transform kept) and puts it away.
  // Null and already released copies are ignored; a stranger is logged and left alone.
  void Release(SceneObject* object);
  // Makes copies until at least `count` are put away, within the limit.
  void Prewarm(size_t count);

  size_t spareCount() const;
  size_t liveCount() const;
  size_t capacity() const { return capacity_; }
  const Prefab& prefab() const { return prefab_; }

 private:
  struct Member {
    Ref<SceneObject> ref;
    bool spare = false;
  };
  static bool Usable(const Ref<SceneObject>& ref);
  SceneObject* Make(SceneObject* parent);
  // Forgets copies destroyed elsewhere.
  void Prune();
  // The spares, oldest first, in a ring that only grows.
  void PushSpare(SceneObject* object);
  SceneObject* PopSpare();

  Scene& scene_;
  Prefab prefab_;
  size_t capacity_;
  // Nodes from the block pool, buckets kept twice the members: a copy made in
  // play seldom reaches the heap.
  std::unordered_map<const SceneObject*, Member, std::hash<const SceneObject*>, std::equal_to<const SceneObject*>,
                     PoolAllocator<std::pair<const SceneObject* const, Member>>>
      members_;
  size_t pruneAt_ = 16;
  std::vector<Ref<SceneObject>> ring_;
  void GrowRing(size_t atLeast);
  size_t head_ = 0;
  size_t spares_ = 0;  // entries in the ring, dead ones included
};

}  // namespace zk
