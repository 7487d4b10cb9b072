/*
 * Pins down the order of phases within one frame and how frame time turns into physics ticks. The
 * first test interleaves a coroutine's progress with the phase callbacks and the draw hook in one
 * journal, and compares the whole sequence. The others feed chosen frame lengths to Tick and read
 * the clock: physics advances in steps of 0.02 s of game time, a long frame is capped, and real
 * time is neither capped nor scaled.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/engine/scene/Recorder.h"

namespace zk::test {
namespace {

// Writes the frame phases and the routine resumptions into one journal.
class Probe : public Recorder {
 public:
  using Recorder::Recorder;
  // The activation hooks are silenced so that the journal starts with the frame phases.
  void Awake() override {}
  void OnEnable() override {}
  void Start() override {}
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    // frameCount is already 1 during the first Tick, so the default startIn starts the routine in
    // frame 1. "begin" follows "Update" directly because the routine runs to its first wait inside
    // the start call.
    if (startIn == time().frameCount) StartCoroutine("probe", Run());
  }
  void LateUpdate() override { Note("LateUpdate"); }

  Routine Run() {
    Note("begin");
    co_await WaitForFixedUpdate();
    Note("afterFixed");
    co_await WaitForNextFrame();
    Note("afterNextFrame");
    co_await WaitForEndOfFrame();
    Note("endOfFrame");
    co_await WaitForSeconds(0.05);
    Note("afterSeconds");
  }
  int64_t startIn = 1;
};

TEST(FrameOrder, EachWaitResumesWhereTheFrameOrderPutsIt) {
  Scene scene;
  Journal journal;
  auto* probe = scene.CreateObject("probe")->AddComponent<Probe>(journal, "p");
  // The hook marks where drawing falls, which separates LateUpdate from the end-of-frame wait.
  scene.SetDrawHook([&] { journal.push_back("draw"); });
  for (int i = 0; i < 7; ++i) {
    journal.push_back("frame" + std::to_string(i + 1));
    scene.Tick(0.02);  // one physics tick per frame
  }
  (void)probe;
  const Journal expected{
      "frame1", "p.FixedUpdate", "p.Update", "p.begin", "p.LateUpdate", "draw",
      // Waits begun in a physics tick: the next frame's wait ends after this frame's Update.
      "frame2", "p.FixedUpdate", "p.afterFixed", "p.Update", "p.afterNextFrame", "p.LateUpdate", "draw",
      "p.endOfFrame",
      // 0.05 s from t = 0.04 ends at t = 0.09, first reached in frame 5 (t = 0.10).
      "frame3", "p.FixedUpdate", "p.Update", "p.LateUpdate", "draw",
      "frame4", "p.FixedUpdate", "p.Update", "p.LateUpdate", "draw",
      "frame5", "p.FixedUpdate", "p.Update", "p.afterSeconds", "p.LateUpdate", "draw",
      "frame6", "p.FixedUpdate", "p.Update", "p.LateUpdate", "draw",
      "frame7", "p.FixedUpdate", "p.Update", "p.LateUpdate", "draw"};
  EXPECT_EQ(journal, expected);
}

TEST(FrameOrder, ALongFrameRunsSeveralPhysicsTicksAndDeltaIsCapped) {
  Scene scene;
  Journal journal;
  struct DeltaReader : Component {
    std::vector<float> fixedDeltas, frameDeltas;
    // The same deltaTime reads as the fixed step here and as the frame's length in Update.
    void FixedUpdate() override { fixedDeltas.push_back(time().deltaTime); }
    void Update() override { frameDeltas.push_back(time().deltaTime); }
  };
  auto* reader = scene.CreateObject("r")->AddComponent<DeltaReader>();
  scene.Tick(0.1);  // five physics ticks
  EXPECT_EQ(reader->fixedDeltas.size(), 5u);
  for (float d : reader->fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
  EXPECT_FLOAT_EQ(reader->frameDeltas.back(), 0.1f);

  // 1/3 s holds 16.67 steps of 0.02 s, so 16 run and about 0.013 s is carried over.
  scene.Tick(2.0);  // a stall: the frame counts as 1/3 s, 16 ticks plus the carried remainder
  EXPECT_FLOAT_EQ(reader->frameDeltas.back(), 1.0f / 3.0f);
  EXPECT_EQ(reader->fixedDeltas.size(), 5u + 16u);
  // Game time gains only the capped 1/3 s, while real time gains the full 2 s.
  EXPECT_NEAR(scene.time().time, 0.1 + 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(scene.time().realtimeSinceStartup, 2.1, 1e-9);
}

TEST(FrameOrder, FramesAtSixtyHertzGiveFiftyPhysicsTicksPerSecond) {
  Scene scene;
  for (int i = 0; i < 300; ++i) scene.Tick(1.0 / 60);
  EXPECT_EQ(scene.time().frameCount, 300);
  // 300 frames make 5 s, and 5 / 0.02 = 250.
  EXPECT_EQ(scene.time().fixedStepCount, 250);
  EXPECT_NEAR(scene.time().time, 5.0, 1e-4);
}

TEST(FrameOrder, TimeScaleSlowsGameTimeButNotRealTime) {
  Scene scene;
  scene.time().timeScale = 0.5f;
  for (int i = 0; i < 60; ++i) scene.Tick(1.0 / 60);
  EXPECT_NEAR(scene.time().time, 0.5, 1e-4);
  EXPECT_NEAR(scene.time().realtimeSinceStartup, 1.0, 1e-9);
  // The step is measured in game time: 60 frames at half speed give 0.5 s, and 0.5 / 0.02 = 25
  // ticks.
  EXPECT_EQ(scene.time().fixedStepCount, 25);
}

}  // namespace
}  // namespace zk::test
