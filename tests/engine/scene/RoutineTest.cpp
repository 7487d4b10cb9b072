/*
 * Exercises coroutines owned by components: when they resume, what stops them, and whether their
 * locals survive. Routines are started under a name, run at once up to their first wait, and are
 * then resumed by later Ticks. The tests count the passes through a routine's body, so an early,
 * late or unwanted resumption shows up as a wrong number. The scene's own count of routines shows
 * that ended ones are really gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace zk::test {
namespace {

class Ticker : public Component {
 public:
  int ticks = 0;
  int finished = 0;
  // Counts before it waits, so n completed waits leave ticks at n + 1.
  Routine Every(double seconds) {
    for (;;) {
      ++ticks;
      co_await WaitForSeconds(seconds);
    }
  }
  Routine Once() {
    co_await WaitForNextFrame();
    ++finished;
  }
  Routine StopsItself() {
    ++ticks;
    co_await WaitForNextFrame();
    // The name must be the one given to StartCoroutine for this routine.
    StopCoroutine("self");
    ++ticks;  // still runs to the next wait: stopping takes effect at the suspension
    co_await WaitForNextFrame();
    ++ticks;
  }
};

// Routines whose frames hold locals that must survive their waits untouched.
class Keeper : public Component {
 public:
  int intact = 0, broken = 0;
  Routine Small(int seed, int waits) {
    // Derived from the seed, so a routine whose frame was overwritten by another's would no longer
    // match. Seeds stay below 120, which keeps the product well inside an int.
    const int mine = seed * 7919;
    for (int i = 0; i < waits; ++i) co_await WaitForNextFrame();
    ++(mine == seed * 7919 ? intact : broken);
  }
  Routine Large(int seed, int waits) {
    // Forty ints make this frame much larger than the one of Small, which gives the test its two
    // frame sizes.
    int mine[40];
    for (int i = 0; i < 40; ++i) mine[i] = seed + i;
    for (int i = 0; i < waits; ++i) co_await WaitForNextFrame();
    bool same = true;
    for (int i = 0; i < 40; ++i) same = same && mine[i] == seed + i;
    ++(same ? intact : broken);
  }
};

// The members build on one another in declaration order: scene, parent, object, ticker.
struct RoutineFixture : ::testing::Test {
  Scene scene;
  SceneObject* parent = scene.CreateObject("parent");
  SceneObject* object = scene.CreateObject("object", parent);
  Ticker* ticker = object->AddComponent<Ticker>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1.0 / 60);
  }
};

TEST_F(RoutineFixture, QuarterSecondWaitRunsFourTimesPerGameSecond) {
  ticker->StartCoroutine("tick", ticker->Every(0.25));
  EXPECT_EQ(ticker->ticks, 1);  // runs up to its first wait inside the start call
  Frames(60);
  // One tick at the start plus four waits of 0.25 s in 60 frames. After 300 frames, or 5 s, it is
  // 1 + 20 = 21.
  EXPECT_EQ(ticker->ticks, 5);
  Frames(240);
  EXPECT_EQ(ticker->ticks, 21);
}

TEST_F(RoutineFixture, ReusedFramesKeepEveryLiveRoutinesLocals) {
  // Frames are recycled as routines end or are stopped; overlapping lives of
  // two frame sizes must never share one.
  auto* keeper = object->AddComponent<Keeper>();
  int started = 0;
  for (int wave = 0; wave < 6; ++wave) {
    for (int i = 0; i < 20; ++i, ++started) {
      // Five of each 20 routines are named "stopped" (i = 0, 4, 8, 12, 16), which leaves the 15
      // kept ones per wave that the check below counts on.
      const std::string name = i % 4 == 0 ? "stopped" : "kept";
      if (i % 2) {
        keeper->StartCoroutine(name, keeper->Small(started, 1 + i % 5));
      } else {
        keeper->StartCoroutine(name, keeper->Large(started, 1 + i % 7));
      }
    }
    // Waits last up to seven frames but a wave only two, so routines of several waves are alive
    // together.
    Frames(2);
    keeper->StopCoroutine("stopped");
    EXPECT_FALSE(keeper->IsRoutineRunning("stopped"));
  }
  // Longer than the longest wait, so that the last wave finishes too.
  Frames(10);
  EXPECT_EQ(keeper->broken, 0);
  // Every "kept" routine ran to its end; "stopped" ones may have ended first.
  EXPECT_GE(keeper->intact, 6 * 15);
  EXPECT_LE(keeper->intact, started);
  EXPECT_FALSE(keeper->IsRoutineRunning("never started"));
  keeper->StopCoroutine("never started");  // no such routine: nothing happens
  EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineFixture, StoppedByNameOrAllAtOnce) {
  ticker->StartCoroutine("a", ticker->Every(0.25));
  ticker->StartCoroutine("b", ticker->Every(0.25));
  EXPECT_TRUE(ticker->IsRoutineRunning("a"));
  ticker->StopCoroutine("a");
  EXPECT_FALSE(ticker->IsRoutineRunning("a"));
  EXPECT_TRUE(ticker->IsRoutineRunning("b"));
  Frames(15);
  // Each routine ticked once when started, and 15 frames (0.25 s) add one more for "b".
  EXPECT_EQ(ticker->ticks, 3);  // only "b" went on
  ticker->StopAllCoroutines();
  Frames(60);
  EXPECT_EQ(ticker->ticks, 3);
}

TEST_F(RoutineFixture, DeactivatingTheObjectOrAnAncestorStopsItsRoutines) {
  for (SceneObject* target : {object, parent}) {
    ticker->StartCoroutine("tick", ticker->Every(0.25));
    // Taken after the start, so it already includes the tick made inside the start call.
    const int before = ticker->ticks;
    target->SetActive(false);
    EXPECT_FALSE(ticker->IsRoutineRunning("tick"));
    target->SetActive(true);  // reactivation does not bring it back
    Frames(60);
    EXPECT_EQ(ticker->ticks, before);
  }
}

TEST_F(RoutineFixture, DisablingOnlyTheComponentKeepsRoutinesRunning) {
  ticker->StartCoroutine("tick", ticker->Every(0.25));
  ticker->SetEnabled(false);
  Frames(15);
  // One tick at the start and one after 0.25 s, although the component is disabled.
  EXPECT_EQ(ticker->ticks, 2);
}

TEST_F(RoutineFixture, StartOnAnInactiveObjectIsRefusedWithAnError) {
  // The error is expected, so it is kept off the console until the end of the test.
  Log::SetStderr(false);
  parent->SetActive(false);
  const size_t errors = Log::Count(LogLevel::Error);
  EXPECT_FALSE(ticker->StartCoroutine("tick", ticker->Every(0.25)));
  // Calling Every only creates the routine. Its body would begin inside StartCoroutine, which
  // refused it, so nothing was counted.
  EXPECT_EQ(ticker->ticks, 0);
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
  EXPECT_NE(Log::Recent().back().text.find("inactive"), std::string::npos);
  Log::SetStderr(true);
}

TEST_F(RoutineFixture, ARoutineCanStopItselfSafely) {
  ticker->StartCoroutine("self", ticker->StopsItself());
  Frames(3);
  // The first tick comes at the start and the second in frame 1, after the stop request. The third
  // is never reached.
  EXPECT_EQ(ticker->ticks, 2);
  EXPECT_FALSE(ticker->IsRoutineRunning("self"));
}

TEST_F(RoutineFixture, RoutineStartedDuringUpdateWaitsForTheNextFrame) {
  struct Starter : Component {
    Ticker* target;
    bool begun = false;
    void Update() override {
      if (!begun) begun = target->StartCoroutine("once", target->Once());
    }
  };
  auto* starter = scene.CreateObject("starter")->AddComponent<Starter>();
  starter->target = ticker;
  Frames(1);
  // The wait begun in this frame's Update must not be satisfied by the same frame.
  EXPECT_EQ(ticker->finished, 0);
  Frames(1);
  EXPECT_EQ(ticker->finished, 1);
}

TEST_F(RoutineFixture, DestroyingTheOwnerEndsItsRoutines) {
  ticker->StartCoroutine("tick", ticker->Every(0.25));
  scene.Destroy(object);
  Frames(1);
  EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineFixture, RealtimeWaitIgnoresTimeScale) {
  struct RealWaiter : Component {
    bool done = false;
    Routine Run() {
      co_await WaitForSecondsRealtime(0.5);
      done = true;
    }
  };
  auto* waiter = object->AddComponent<RealWaiter>();
  // Game time stands still, so a wait measured in it would never end.
  scene.time().timeScale = 0.0f;
  waiter->StartCoroutine("real", waiter->Run());
  // 29 frames are 0.483 s and 31 are 0.517 s. The checks sit on either side of 0.5 s, so rounding
  // at the 30th frame cannot matter.
  Frames(29);
  EXPECT_FALSE(waiter->done);
  Frames(2);
  EXPECT_TRUE(waiter->done);
}

}  // namespace
}  // namespace zk::test
