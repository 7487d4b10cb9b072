/*
 * Checks calls that a component schedules by name to run after a delay in scene time. The
 * fixture's callbacks append their names to a shared list, and the tests step the scene in 1/60 s
 * ticks and compare that list with the expected order. Nothing waits on a real clock.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace zk::test {
namespace {

struct DelayedFixture : ::testing::Test {
  // Members initialise in declaration order, so the scene must stay above the object and component
  // made from it.
  Scene scene;
  SceneObject* object = scene.CreateObject("object");
  Component* owner = object->AddComponent<Component>();
  std::vector<std::string> calls;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1.0 / 60);
  }
  void Schedule(const std::string& name, double delay) {
    // The name is captured by value because the callback runs after the parameter's reference may
    // have gone.
    owner->Invoke(name, delay, [this, name] { calls.push_back(name); });
  }
};

TEST_F(DelayedFixture, RunsOnceItsTimeComesEvenAfterDeactivation) {
  Schedule("ShowGameOverAd", 0.15);
  EXPECT_TRUE(owner->IsInvoking("ShowGameOverAd"));
  object->SetActive(false);
  Frames(8);  // 0.133 s
  EXPECT_TRUE(calls.empty());
  Frames(1);  // 0.15 s
  EXPECT_EQ(calls, std::vector<std::string>{"ShowGameOverAd"});
  EXPECT_FALSE(owner->IsInvoking("ShowGameOverAd"));
  // Another second of ticks would expose a call that repeats.
  Frames(60);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DelayedFixture, CancelledByNameOnly) {
  Schedule("EnableHomeButton", 0.1);
  Schedule("DisableLoading", 0.1);
  owner->CancelInvoke("EnableHomeButton");
  Frames(10);
  EXPECT_EQ(calls, std::vector<std::string>{"DisableLoading"});
}

TEST_F(DelayedFixture, NamesOfEveryLengthAreToldApart) {
  // Short names are kept inline and long ones apart: a name one longer than
  // another, with the same start, is still another name.
  const std::string forty(40, 'n');
  // Lengths 0, 17, 40, 41 and 82; the last three share their first forty characters.
  const std::vector<std::string> names = {"", "DisableALlEffects", forty, forty + "n", forty + "nn" + forty};
  for (const std::string& name : names) Schedule(name, 0.1);
  for (const std::string& name : names) EXPECT_TRUE(owner->IsInvoking(name)) << name.size();
  owner->CancelInvoke(forty);
  EXPECT_FALSE(owner->IsInvoking(forty));
  EXPECT_TRUE(owner->IsInvoking(forty + "n"));
  Frames(10);
  // With equal delays, the expected order is the order of scheduling.
  EXPECT_EQ(calls, (std::vector<std::string>{"", "DisableALlEffects", forty + "n", forty + "nn" + forty}));
}

TEST_F(DelayedFixture, NotRunAfterDestruction) {
  Schedule("MaskFunctionAI", 0.5);
  scene.Destroy(object);
  Frames(60);
  EXPECT_TRUE(calls.empty());
}

TEST_F(DelayedFixture, RunInTheOrderTheyFallDue) {
  // Scheduled in the reverse of due order, so insertion order alone would fail.
  Schedule("late", 0.2);
  Schedule("early", 0.1);
  Schedule("zero", 0.0);
  Frames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"zero"});  // a zero delay waits for the next frame
  Frames(20);
  EXPECT_EQ(calls, (std::vector<std::string>{"zero", "early", "late"}));
}

TEST_F(DelayedFixture, ACallMayScheduleAnother) {
  owner->Invoke("first", 0.05, [this] {
    calls.push_back("first");
    // Schedules from inside a running callback; its delay counts from then, so both fit in the 0.5
    // s ticked.
    Schedule("second", 0.05);
  });
  Frames(30);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace zk::test
