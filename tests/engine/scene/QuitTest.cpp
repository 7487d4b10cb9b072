/*
 * Checks which components hear that the application is quitting, in what order, and that a second
 * Quit stays silent.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/engine/scene/Recorder.h"

namespace zk::test {
namespace {

class QuitRecorder : public ActivationRecorder {
 public:
  using ActivationRecorder::ActivationRecorder;
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }
};

TEST(Quit, ReachesLiveComponentsOnActiveObjectsOnceInCreationOrder) {
  Scene scene;
  Journal journal;
  SceneObject* first = scene.CreateObject("first");
  first->AddComponent<QuitRecorder>(journal, "first");
  SceneObject* hidden = scene.CreateObject("hidden", nullptr, false);
  hidden->AddComponent<QuitRecorder>(journal, "hidden");
  SceneObject* hiddenChild = scene.CreateObject("child", hidden);
  // Active by its own flag but under an inactive parent, so it is passed over too.
  hiddenChild->AddComponent<QuitRecorder>(journal, "child");
  SceneObject* doomed = scene.CreateObject("doomed");
  doomed->AddComponent<QuitRecorder>(journal, "doomed");
  SceneObject* last = scene.CreateObject("last");
  last->AddComponent<QuitRecorder>(journal, "last");
  scene.Tick(1.0 / 60);
  // No Tick follows, so the object still exists when Quit runs and must be skipped because of its
  // pending destruction.
  scene.Destroy(doomed);  // still waiting for the end of a frame
  journal.clear();

  scene.Quit();
  scene.Quit();
  EXPECT_EQ(journal, (Journal{"first.OnApplicationQuit", "last.OnApplicationQuit"}));
}

}  // namespace
}  // namespace zk::test
