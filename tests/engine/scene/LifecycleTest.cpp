/*
 * Follows components from creation through activation, their first frame, and later switching off
 * and on. Recording components write each callback into a journal, which is compared whole, so an
 * extra or misplaced call fails the test as surely as a lacking one. Awake and OnEnable come
 * inside the call that makes a component active, whereas Start and the per-frame callbacks wait
 * for a Tick. Many tests clear the journal between steps to isolate what the next step causes.
 */
#include <gtest/gtest.h>

#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/Recorder.h"

namespace zk::test {
namespace {

// The journal is captured by reference and handed on to the recorders, so it must outlive the
// template and the copies made from it.
Prefab TwoLevelTemplate(Journal& journal, bool active) {
  return Prefab{"Thing", active, [&journal](SceneObject& root) {
                  root.AddComponent<ActivationRecorder>(journal, "root");
                  SceneObject* child = root.scene().CreateObject("child", &root);
                  child->AddComponent<ActivationRecorder>(journal, "child");
                }};
}

TEST(Lifecycle, ActiveTemplateAwakesAndEnablesInsideTheCopyCall) {
  Scene scene;
  Journal journal;
  scene.Instantiate(TwoLevelTemplate(journal, true));
  EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  journal.clear();
  scene.Tick(1.0 / 60);
  EXPECT_EQ(journal, (Journal{"root.Start", "child.Start"}));
}

TEST(Lifecycle, InactiveTemplateWaitsForActivation) {
  Scene scene;
  Journal journal;
  SceneObject* copy = scene.Instantiate(TwoLevelTemplate(journal, false));
  // A whole frame passes to show that an inactive copy gets no callback at all, not even Awake.
  scene.Tick(1.0 / 60);
  EXPECT_TRUE(journal.empty());
  copy->SetActive(true);
  EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST(Lifecycle, StartComesBeforeTheFirstFixedUpdateAndUpdate) {
  Scene scene;
  Journal journal;
  SceneObject* o = scene.CreateObject("o");
  o->AddComponent<Recorder>(journal, "o");
  scene.Tick(0.02);  // exactly one physics tick
  EXPECT_EQ(journal, (Journal{"o.Awake", "o.OnEnable", "o.Start", "o.FixedUpdate", "o.Update", "o.LateUpdate"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivationSkipsAwakeAndStart) {
  Scene scene;
  Journal journal;
  SceneObject* parent = scene.CreateObject("parent");
  SceneObject* child = scene.CreateObject("child", parent);
  // This child is switched off by its own flag, so toggling the parent must leave it alone: "off"
  // never appears in the journal.
  SceneObject* offChild = scene.CreateObject("off", parent, false);
  parent->AddComponent<ActivationRecorder>(journal, "parent");
  child->AddComponent<ActivationRecorder>(journal, "child");
  offChild->AddComponent<ActivationRecorder>(journal, "off");
  scene.Tick(1.0 / 60);
  journal.clear();

  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child keeps its own flag while the parent is off, which is why it comes back along with
  // the parent.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(journal, (Journal{"parent.OnDisable", "child.OnDisable"}));
  journal.clear();

  parent->SetActive(true);
  // The frame gives a repeated Start the chance to show up, since Start would come only in a Tick.
  scene.Tick(1.0 / 60);
  EXPECT_EQ(journal, (Journal{"parent.OnEnable", "child.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentStillAwakesButNeitherEnablesNorTicks) {
  Scene scene;
  Journal journal;
  SceneObject* o = scene.CreateObject("o", nullptr, false);
  auto* r = o->AddComponent<Recorder>(journal, "o");
  // Disabled before the object is first activated, so that Awake and OnEnable can be told apart.
  r->SetEnabled(false);
  o->SetActive(true);
  scene.Tick(0.02);
  EXPECT_EQ(journal, (Journal{"o.Awake"}));
  journal.clear();
  r->SetEnabled(true);
  scene.Tick(0.02);
  // Start was held back until the component was enabled, and it still comes before the first
  // FixedUpdate.
  EXPECT_EQ(journal, (Journal{"o.OnEnable", "o.Start", "o.FixedUpdate", "o.Update", "o.LateUpdate"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateActsFromTheNextFrame) {
  struct Spawner : Component {
    Journal* journal;
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      spawned = true;
      gameObject().AddComponent<Recorder>(*journal, "late");
    }
  };
  Scene scene;
  Journal journal;
  auto* spawner = scene.CreateObject("o")->AddComponent<Spawner>();
  // The pointer has no default value, so it must be set before the first Tick calls Update.
  spawner->journal = &journal;
  scene.Tick(1.0 / 60);
  // Awake and OnEnable ran inside AddComponent. Start, Update and LateUpdate are held over, even
  // though LateUpdate of this frame was still to come.
  EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
  journal.clear();
  scene.Tick(1.0 / 60);
  // The second frame brings the first physics tick (2/60 s > 0.02 s).
  EXPECT_EQ(journal, (Journal{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentDeactivates) {
  Scene scene;
  Journal journal;
  SceneObject* off = scene.CreateObject("off", nullptr, false);
  SceneObject* o = scene.CreateObject("o");
  o->AddComponent<ActivationRecorder>(journal, "o");
  journal.clear();
  // No Tick is needed: the change of parent calls the hooks before it returns.
  o->SetParent(off);
  EXPECT_EQ(journal, (Journal{"o.OnDisable"}));
  o->SetParent(nullptr);
  // The journal was not cleared in between, so it holds both moves.
  EXPECT_EQ(journal, (Journal{"o.OnDisable", "o.OnEnable"}));
}

}  // namespace
}  // namespace zk::test
