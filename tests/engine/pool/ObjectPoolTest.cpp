/*
 * Exercises a pool that hands out copies of a prefab and takes them back for reuse. Get prefers
 * the spare that has waited longest and builds a copy when there is none, while Release switches
 * the copy off, detaches it and puts it at the back of the queue. The fixture's build counter
 * shows whether a Get reused a copy or made one. Copies destroyed through the scene, a limit on
 * their number and wrong releases are covered too.
 */
#include "engine/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace zk::test {
namespace {

// Counts the switches between active and inactive, so a test can tell that a reused copy was
// really enabled again and not just handed over.
struct EnableCounter : Component {
  int enables = 0;
  int disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// A pellet template with a child, counting how many copies it built.
struct Fixture {
  Scene scene;
  int built = 0;
  // The builder captures this to raise the counter, so a Fixture must not be copied or moved once
  // made.
  Prefab prefab{"Pellet", true, [this](SceneObject& root) {
                  ++built;
                  root.AddComponent<EnableCounter>();
                  root.scene().CreateObject("glow", &root);
                }};
};

// Quiets stderr and counts log lines of one level across a scope.
class LogWatch {
 public:
  // The count at the start is remembered and subtracted later, so lines logged before the scope
  // don't matter.
  explicit LogWatch(LogLevel level) : level_(level), before_(Log::Count(level)) { Log::SetStderr(false); }
  ~LogWatch() { Log::SetStderr(true); }
  LogWatch(const LogWatch&) = delete;
  LogWatch& operator=(const LogWatch&) = delete;
  size_t lines() const { return Log::Count(level_) - before_; }

 private:
  LogLevel level_;
  size_t before_;
};

TEST(ObjectPool, GetHandsOutTheOldestSpareWithoutMakingNewCopies) {
  Fixture f;
  ObjectPool pool(f.scene, f.prefab);
  SceneObject* a = pool.Get();
  SceneObject* b = pool.Get();
  SceneObject* c = pool.Get();
  EXPECT_EQ(f.built, 3);
  pool.Release(b);
  pool.Release(c);
  pool.Release(a);
  EXPECT_EQ(pool.spareCount(), 3u);
  EXPECT_EQ(pool.liveCount(), 0u);
  // Taken with all three copies spare. The same number after the Gets below shows that they reused
  // objects instead of creating any.
  const size_t objects = f.scene.objectCount();

  // The queue is b, c, a. Taking b and giving it back makes it c, a, b, the order the next three
  // Gets expect.
  EXPECT_EQ(pool.Get(), b);
  pool.Release(b);  // goes behind the others
  EXPECT_EQ(pool.Get(), c);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(f.built, 3);
  EXPECT_EQ(f.scene.objectCount(), objects);
  EXPECT_EQ(pool.liveCount(), 3u);
}

TEST(ObjectPool, ReleaseDeactivatesAndUnparentsAndGetReparentsAndActivates) {
  Fixture f;
  ObjectPool pool(f.scene, f.prefab);
  SceneObject* field = f.scene.CreateObject("field");
  field->transform().SetLocalPosition(vec3(10, 0, 0));
  SceneObject* other = f.scene.CreateObject("other");
  SceneObject* pellet = pool.Get(field);
  auto* counter = pellet->GetComponent<EnableCounter>();
  EXPECT_EQ(pellet->parent(), field);
  EXPECT_TRUE(pellet->activeInHierarchy());
  pellet->transform().SetLocalPosition(vec3(1, 0, 2));

  pool.Release(pellet);
  EXPECT_FALSE(pellet->activeSelf());
  EXPECT_EQ(pellet->parent(), nullptr);
  EXPECT_EQ(field->childCount(), 0u);
  // Detaching keeps the world position: the parent at (10, 0, 0) plus the local (1, 0, 2) gives
  // (11, 0, 2).
  EXPECT_EQ(pellet->transform().position(), vec3(11, 0, 2));
  EXPECT_EQ(counter->disables, 1);

  EXPECT_EQ(pool.Get(other), pellet);
  EXPECT_EQ(pellet->parent(), other);
  EXPECT_TRUE(pellet->activeInHierarchy());
  SceneObject* glow = pellet->FindChild("glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(glow->activeInHierarchy());
  // One enable for each Get, the first and the reuse.
  EXPECT_EQ(counter->enables, 2);
}

TEST(ObjectPool, CapacityLimitFailsClearlyUntilACopyComesBack) {
  Fixture f;
  // The limit applies to copies that exist, spare or in use, so a returned copy can be reused at
  // the limit but a third can't be built.
  ObjectPool pool(f.scene, f.prefab, 2);
  SceneObject* a = pool.Get();
  ASSERT_NE(pool.Get(), nullptr);
  {
    LogWatch errors(LogLevel::Error);
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(errors.lines(), 1u);
  }
  pool.Release(a);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(f.built, 2);

  // A copy destroyed elsewhere frees its place.
  f.scene.Destroy(a);
  // Destroy takes effect when the frame ends, so a Tick is needed before the copy is gone.
  f.scene.Tick(1.0 / 60);
  EXPECT_NE(pool.Get(), nullptr);
  EXPECT_EQ(f.built, 3);
}

TEST(ObjectPool, IgnoresNullRepeatedAndForeignReleases) {
  Fixture f;
  ObjectPool pool(f.scene, f.prefab);
  SceneObject* pellet = pool.Get();
  SceneObject* stranger = f.scene.CreateObject("stranger");
  LogWatch warnings(LogLevel::Warning);
  pool.Release(nullptr);
  pool.Release(pellet);
  pool.Release(pellet);
  EXPECT_EQ(warnings.lines(), 0u);
  // Only an object the pool didn't make earns a warning; the null and the repeated release above
  // stay silent. The stranger is left active and never becomes a spare.
  pool.Release(stranger);
  EXPECT_EQ(warnings.lines(), 1u);
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_EQ(pool.spareCount(), 1u);
  EXPECT_EQ(pool.Get(), pellet);
  EXPECT_NE(pool.Get(), pellet);  // released once, handed out once
}

TEST(ObjectPool, DestroyedSparesAreSkipped) {
  Fixture f;
  ObjectPool pool(f.scene, f.prefab);
  pool.Prewarm(4);
  ASSERT_EQ(pool.spareCount(), 4u);
  // The two oldest spares: one already gone, one going at the end of this frame.
  SceneObject* spares[4];
  // Taking all four and returning them in the same order gives the test their pointers, with
  // spares[0] again the oldest.
  for (SceneObject*& s : spares) s = pool.Get();
  for (SceneObject* s : spares) pool.Release(s);
  f.scene.Destroy(spares[0]);
  f.scene.Tick(1.0 / 60);
  f.scene.Destroy(spares[1]);
  // The copy still waiting for the end of the frame is already left out of the count, so Get can't
  // hand out an object about to vanish.
  EXPECT_EQ(pool.spareCount(), 2u);
  EXPECT_EQ(pool.Get(), spares[2]);
  EXPECT_EQ(pool.Get(), spares[3]);
  f.scene.Tick(1.0 / 60);
  EXPECT_EQ(pool.spareCount(), 0u);
  EXPECT_EQ(f.built, 4);
}

TEST(ObjectPool, PrewarmFillsUpToTheCountWithinTheLimit) {
  Fixture f;
  ObjectPool pool(f.scene, f.prefab, 3);
  pool.Prewarm(2);
  // Prewarm fills up to a total and doesn't add to it, so the second call builds nothing. The call
  // for 10 below stops at the limit of 3.
  pool.Prewarm(2);
  EXPECT_EQ(f.built, 2);
  EXPECT_EQ(pool.spareCount(), 2u);
  pool.Prewarm(10);
  EXPECT_EQ(f.built, 3);
  EXPECT_EQ(pool.spareCount(), 3u);
  EXPECT_EQ(pool.liveCount(), 0u);
}

TEST(ObjectPool, SpareRingKeepsOrderWhileItGrows) {
  Fixture f;
  ObjectPool pool(f.scene, f.prefab);
  std::vector<SceneObject*> copies;
  for (int i = 0; i < 40; ++i) copies.push_back(pool.Get());
  // Wrap the ring before it has to grow: release some, take some back, release the rest.
  for (int i = 0; i < 5; ++i) pool.Release(copies[i]);
  // Five in and five out leave the ring empty but with its start moved on, so the 40 releases that
  // follow can run past its end. Growing must then carry the entries over in queue order, not in
  // storage order.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pool.Get(), copies[i]);
  for (SceneObject* c : copies) pool.Release(c);
  for (SceneObject* c : copies) EXPECT_EQ(pool.Get(), c);
  EXPECT_EQ(f.built, 40);
}

}  // namespace
}  // namespace zk::test
