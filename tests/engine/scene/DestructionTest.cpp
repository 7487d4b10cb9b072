/*
 * Covers how objects and components leave a scene, either destroyed one by one or swept away by a
 * scene load. Requests are made between or during frames, and a Tick then carries them out at its
 * end. The tests compare the journal of lifecycle calls, and check that a Ref to something
 * destroyed reads null while a survivor can still be found.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/engine/scene/Recorder.h"

namespace zk::test {
namespace {

TEST(Destruction, HappensAtTheEndOfTheFrameAndRefsThenReadNull) {
  Scene scene;
  Journal journal;
  struct Killer : Component {
    SceneObject* victim = nullptr;
    bool sawVictimAfterDestroy = false;
    void Update() override {
      // The victim is cleared after the request, so one assignment leads to one Destroy.
      if (!victim) return;
      scene().Destroy(victim);
      sawVictimAfterDestroy = victim->activeInHierarchy();  // still there until the frame ends
      victim = nullptr;
    }
  };
  SceneObject* victim = scene.CreateObject("victim");
  SceneObject* child = scene.CreateObject("child", victim);
  victim->AddComponent<ActivationRecorder>(journal, "victim");
  child->AddComponent<ActivationRecorder>(journal, "child");
  Ref<SceneObject> victimRef = victim;
  Ref<ActivationRecorder> childRecorder = child->GetComponent<ActivationRecorder>();
  auto* killer = scene.CreateObject("killer")->AddComponent<Killer>();
  // This frame has no victim. It gets the Start calls over with, so the journal cleared below will
  // hold only the teardown.
  scene.Tick(1.0 / 60);
  killer->victim = victim;
  journal.clear();

  scene.Tick(1.0 / 60);
  EXPECT_TRUE(killer->sawVictimAfterDestroy);
  EXPECT_FALSE(victimRef);
  EXPECT_EQ(childRecorder.get(), nullptr);
  // The child is torn down completely before its parent, and each gets OnDisable before OnDestroy.
  EXPECT_EQ(journal, (Journal{"child.OnDisable", "child.OnDestroy", "victim.OnDisable", "victim.OnDestroy"}));
  EXPECT_EQ(scene.objectCount(), 1u);
}

TEST(Destruction, ARefToAReusedSlotStaysNull) {
  Scene scene;
  Ref<SceneObject> old = scene.CreateObject("old");
  scene.Destroy(old.get());
  scene.Tick(1.0 / 60);
  for (int i = 0; i < 8; ++i) scene.CreateObject("new");  // reuse the freed handle slots
  EXPECT_EQ(old.get(), nullptr);
}

TEST(Destruction, InactiveObjectGetsOnDestroyOnlyIfItWasAwoken) {
  Scene scene;
  Journal journal;
  SceneObject* neverActive = scene.CreateObject("never", nullptr, false);
  neverActive->AddComponent<ActivationRecorder>(journal, "never");
  SceneObject* wasActive = scene.CreateObject("was");
  wasActive->AddComponent<ActivationRecorder>(journal, "was");
  wasActive->SetActive(false);
  // Drops the OnDisable that SetActive(false) has just caused. What remains to be seen is
  // OnDestroy, which goes only to the component that had its Awake.
  journal.clear();
  scene.Destroy(neverActive);
  scene.Destroy(wasActive);
  scene.Tick(1.0 / 60);
  EXPECT_EQ(journal, (Journal{"was.OnDestroy"}));
}

TEST(Destruction, DestroyingOnlyAComponentKeepsTheObject) {
  Scene scene;
  Journal journal;
  SceneObject* o = scene.CreateObject("o");
  auto* r = o->AddComponent<ActivationRecorder>(journal, "r");
  Ref<ActivationRecorder> ref = r;
  scene.Destroy(r);
  scene.Destroy(r);  // twice in one frame is once
  scene.Tick(1.0 / 60);
  // Start is still called although the component was already marked for destruction, because the
  // mark takes effect only when the frame ends.
  EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.OnDisable", "r.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<ActivationRecorder>(), nullptr);
  EXPECT_TRUE(o->activeInHierarchy());
}

TEST(Destruction, DestroyedTwiceOrWithAParentIsHarmless) {
  Scene scene;
  SceneObject* parent = scene.CreateObject("parent");
  SceneObject* child = scene.CreateObject("child", parent);
  // The child is asked for by itself and again through its parent, and the parent twice. The count
  // of 0 shows that each was removed once.
  scene.Destroy(child);
  scene.Destroy(parent);
  scene.Destroy(parent);
  scene.Tick(1.0 / 60);
  EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(SceneLoading, ALoadAskedForDuringUpdateWaitsForTheEndOfTheFrame) {
  struct Loader : Component {
    // Loading on the spot would destroy this component while its own Update is still running.
    void Update() override { scene().LoadSceneNow("scene"); }
  };
  Scene scene;
  scene.RegisterScene("scene", [](Scene& s) { s.CreateObject("GameRoot"); });
  scene.CreateObject("loader")->AddComponent<Loader>();
  // These come after the loader, so the frame still has components to visit once the load has been
  // asked for.
  for (int i = 0; i < 3; i++) scene.CreateObject("other")->AddComponent<Component>();
  scene.Tick(1.0 / 60);
  EXPECT_NE(scene.Find("GameRoot"), nullptr);
  EXPECT_EQ(scene.Find("loader"), nullptr);
}

TEST(SceneLoading, KeepsObjectsMarkedToSurviveAndRebuildsTheRest) {
  Scene scene;
  int builds = 0;
  scene.RegisterScene("scene", [&builds](Scene& s) {
    ++builds;
    s.CreateObject("GameRoot");
  });
  // Outside a frame this load takes effect at once: it makes the first of the two builds and the
  // "GameRoot" that is looked up below.
  scene.LoadSceneNow("scene");
  SceneObject* factory = scene.CreateObject("SnakeFactory");
  scene.CreateObject("piece", factory);
  // Only the parent is marked; "piece" survives as its child.
  scene.DontDestroyOnLoad(factory);
  Ref<SceneObject> oldRoot = scene.Find("GameRoot");
  scene.LoadScene("scene");  // deferred to the end of the frame
  EXPECT_TRUE(oldRoot);
  scene.Tick(1.0 / 60);
  EXPECT_FALSE(oldRoot);
  EXPECT_EQ(builds, 2);
  EXPECT_NE(scene.Find("GameRoot"), nullptr);
  EXPECT_NE(scene.Find("SnakeFactory"), nullptr);
  EXPECT_NE(scene.Find("piece"), nullptr);
  EXPECT_EQ(scene.activeSceneName(), "scene");
}

}  // namespace
}  // namespace zk::test
