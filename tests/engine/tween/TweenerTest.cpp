/*
 * Drives tweens by ticking real scenes and compares the object's transform with values worked out
 * by hand. Tweens start in two ways: the Tween functions launch one at once, while a component
 * configured on an inactive object starts through autoPlay when the object is activated. Values in
 * mid-flight get a small tolerance because frame times are summed, while several ends and restarts
 * are compared exactly. Counters in the callbacks show how often a completion is reported.
 */
#include "engine/tween/Tweener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/scene/Scene.h"

namespace glm {
// Readable failures; internal linkage keeps it clear of other test files.
static void PrintTo(const vec3& v, std::ostream* os) { *os << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }
static void PrintTo(const quat& q, std::ostream* os) { *os << '(' << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ')'; }
}  // namespace glm

namespace zk::test {
namespace {

// At this step a one-second tween takes 60 frames, so 15 frames are a quarter of it.
constexpr double kFrame = 1.0 / 60;

void ExpectNear(const vec3& actual, const vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void Frames(Scene& scene, int frames) {
  for (int i = 0; i < frames; ++i) scene.Tick(kFrame);
}

// An editor-style tween: configured on an inactive object, then activated.
Tweener& EditorTween(Scene& scene, SceneObject*& object) {
  object = scene.CreateObject("tweened", nullptr, false);
  Tweener& tween = *object->AddComponent<Tweener>();
  // Property and ease keep their defaults; callers expect the local position to move linearly
  // unless they set another ease, for instance 2.5 after 15 frames.
  tween.from = vec3(0.0f);
  tween.to = vec3(10.0f, 0.0f, 0.0f);
  tween.duration = 1.0f;
  tween.autoPlay = true;
  return tween;
}

TEST(Ease, EndsArePinnedAndMidpointsFollowTheCurve) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  // Quadratic example: InQuad gives 0.5 squared, 0.25, and OutQuad mirrors it, 1 - 0.25 = 0.75.
  const Case cases[] = {
      {Ease::Linear, 0.5f},       {Ease::InSine, 1.0f - std::sqrt(0.5f)}, {Ease::OutSine, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},                  {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},                {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-6f);
    // Walks the curve in hundredths; an ease that dips on its way to 1 fails here.
    float previous = 0.0f;
    for (int i = 1; i <= 100; ++i) {
      const float v = EaseValue(c.ease, static_cast<float>(i) / 100.0f);
      EXPECT_GE(v, previous);
      previous = v;
    }
  }
}

TEST(Tweener, CodeTweensLandExactlyOnTheirTarget) {
  // Awkward values, so a lerp that is not exact at its end shows.
  const vec3 start(0.1f, 0.7f, -3.3f);
  const vec3 target(0.7f, 0.2f, 5.9f);
  using Launch = Tweener& (*)(SceneObject&, vec3, float, Ease);
  struct Case {
    const char* name;
    Launch launch;
    vec3 (*read)(const Transform&);
  };
  const Case cases[] = {
      {"local position", TweenLocalPosition, [](const Transform& t) { return t.localPosition(); }},
      {"position", TweenPosition, [](const Transform& t) { return t.position(); }},
      {"local scale", TweenLocalScale, [](const Transform& t) { return t.localScale(); }},
  };
  for (const Case& c : cases) {
    for (const double frame : {kFrame, 1.0}) {  // many frames, then one long frame
      SCOPED_TRACE(testing::Message() << c.name << " frame " << frame);
      Scene scene;
      SceneObject* object = scene.CreateObject("o");
      object->transform().SetLocalPosition(start);
      object->transform().SetLocalScale(start);
      Tweener& tween = c.launch(*object, target, 0.3f, Ease::OutSine);
      // 0.3 seconds need about 18 short frames or a single long one; the limit of 40 ends the loop
      // if the tween never completes.
      for (int i = 0; i < 40 && tween.isPlaying(); ++i) scene.Tick(frame);
      EXPECT_TRUE(tween.isComplete());
      EXPECT_EQ(c.read(object->transform()), target);
    }
  }
}

TEST(Tweener, WorldPositionTweenUnderAMovedParent) {
  Scene scene;
  SceneObject* parent = scene.CreateObject("parent");
  parent->transform().SetLocalPosition(vec3(5.0f, 0.0f, 5.0f));
  parent->transform().SetLocalEulerAngles(vec3(0.0f, 90.0f, 0.0f));
  SceneObject* child = scene.CreateObject("child", parent);
  // The target is a world position. With the parent moved and turned 90 degrees, the child's local
  // position has to become about (2, 0, -7): turned, that is (-7, 0, -2), and adding (5, 0, 5)
  // gives (-2, 0, 3).
  TweenPosition(*child, vec3(-2.0f, 0.0f, 3.0f), 0.3f, Ease::Linear);
  scene.Tick(1.0);
  ExpectNear(child->transform().position(), vec3(-2.0f, 0.0f, 3.0f), 1e-5f);
}

TEST(Tweener, RotationTurnsPerAxisAndEndsOnTheTargetRotation) {
  Scene scene;
  SceneObject* object = scene.CreateObject("wheel");
  // A full turn has the same orientation at both ends, so blending the orientations along the
  // shortest way would not move at all; the angles themselves must be interpolated.
  Tweener& spin = TweenLocalRotation(*object, vec3(0.0f, 360.0f, 0.0f), 1.0f, Ease::Linear);
  Frames(scene, 15);  // a quarter turn: facing +x
  ExpectNear(object->transform().forward(), vec3(1, 0, 0), 1e-4f);
  Frames(scene, 15);  // half a turn: facing -z, not back at the start
  ExpectNear(object->transform().forward(), vec3(0, 0, -1), 1e-4f);
  // 61 frames in all, one more than a second, so rounding in the summed frame times cannot leave
  // the tween unfinished.
  Frames(scene, 31);
  EXPECT_TRUE(spin.isComplete());
  // Equality is per component, so the negated quaternion, though the same rotation, would not
  // match.
  EXPECT_EQ(object->transform().localRotation(), glm::normalize(QuatFromEuler(vec3(0.0f, 360.0f, 0.0f))));

  // A long frame lands on the exact rotation of an arbitrary target too.
  const vec3 target(10.0f, 250.0f, 5.0f);
  TweenLocalRotation(*object, target, 0.2f, Ease::InOutSine);
  scene.Tick(1.0);
  EXPECT_EQ(object->transform().localRotation(), glm::normalize(QuatFromEuler(target)));
  ExpectNear(object->transform().localEulerAngles(), target, 1e-3f);
}

TEST(Tweener, CodeTweensReuseTheTweenerOfTheirPropertyAndStartFromTheCurrentValue) {
  Scene scene;
  SceneObject* object = scene.CreateObject("o");
  TweenLocalPosition(*object, vec3(10, 0, 0), 1.0f, Ease::Linear);
  Frames(scene, 30);
  const vec3 midway = object->transform().localPosition();
  ExpectNear(midway, vec3(5, 0, 0), 1e-3f);
  Tweener& again = TweenLocalPosition(*object, vec3(5, 0, 10), 1.0f, Ease::Linear);
  TweenLocalRotation(*object, vec3(0, 90, 0), 1.0f, Ease::Linear);
  std::vector<Tweener*> tweeners;
  object->GetComponents(tweeners);
  // Three launches but two tweeners: the second position tween took over the first, and rotation
  // got its own.
  EXPECT_EQ(tweeners.size(), 2u);
  EXPECT_EQ(again.from, midway);
  Frames(scene, 30);
  ExpectNear(object->transform().localPosition(), vec3(5, 0, 5), 1e-3f);
}

TEST(Tweener, FiniteLoopsEndWhereTheirLastLegEnds) {
  struct Case {
    int loops;
    LoopType type;
    vec3 end;
  };
  // Zero loops still plays one leg. A yoyo turns at each end, so two legs finish back at 0 and
  // three at 10.
  const Case cases[] = {
      {0, LoopType::Restart, vec3(10, 0, 0)},
      {3, LoopType::Restart, vec3(10, 0, 0)},
      {2, LoopType::Yoyo, vec3(0, 0, 0)},
      {3, LoopType::Yoyo, vec3(10, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << " loops, type " << static_cast<int>(c.type));
    Scene scene;
    SceneObject* object = nullptr;
    Tweener& tween = EditorTween(scene, object);
    tween.ease = Ease::OutQuad;
    tween.loops = c.loops;
    tween.loopType = c.type;
    int completions = 0;
    tween.onComplete = [&] { ++completions; };
    object->SetActive(true);
    // 300 frames are five seconds against three for the longest case; the surplus would expose a
    // second completion or a late move.
    for (int i = 0; i < 300; ++i) scene.Tick(kFrame);
    EXPECT_EQ(object->transform().localPosition(), c.end);
    EXPECT_EQ(completions, 1);
  }
}

TEST(Tweener, EndlessYoyoGoesBackAndForthWithoutDrift) {
  Scene scene;
  SceneObject* pellet = scene.CreateObject("pellet");
  SceneObject* glow = scene.CreateObject("glow", pellet);
  const vec3 low(0.0f, 0.2f, 0.0f);
  const vec3 high(0.0f, 0.7f, 0.0f);
  int completions = 0;
  // One leg is 30 frames, so a cycle is 60: the midpoint 0.45 at 15, high at 30 and low again at
  // 60.
  Tweener& bob = TweenLoopBackAndForth(*glow, TweenProperty::LocalPosition, low, high, 0.5f, Ease::Linear);
  bob.onComplete = [&] { ++completions; };
  EXPECT_EQ(glow->transform().localPosition(), low);
  // A hundred cycles in one run, so even an error of two millionths per cycle would add up past
  // the tolerance.
  for (int cycle = 1; cycle <= 100; ++cycle) {
    Frames(scene, 15);
    ExpectNear(glow->transform().localPosition(), (low + high) * 0.5f, 1e-4f);
    Frames(scene, 15);
    ExpectNear(glow->transform().localPosition(), high, 1e-4f);
    Frames(scene, 30);
    ExpectNear(glow->transform().localPosition(), low, 1e-4f);
  }
  EXPECT_TRUE(bob.isPlaying());
  bob.Complete();  // an endless tween has no end to jump to
  EXPECT_TRUE(bob.isPlaying());
  EXPECT_EQ(completions, 0);
}

TEST(Tweener, RestartReplaysFromTheBeginningAndItsDelayInEveryState) {
  enum class Before { Playing, Paused, Complete, Killed };
  for (const Before before : {Before::Playing, Before::Paused, Before::Complete, Before::Killed}) {
    SCOPED_TRACE(static_cast<int>(before));
    Scene scene;
    SceneObject* object = nullptr;
    Tweener& tween = EditorTween(scene, object);
    tween.delay = 0.5f;
    object->SetActive(true);
    // 60 frames are one second: half a second of delay, then half of the one-second move, which
    // gives 5.
    Frames(scene, 60);  // past the delay, halfway
    ExpectNear(object->transform().localPosition(), vec3(5, 0, 0), 1e-3f);
    if (before == Before::Paused) tween.Pause();
    if (before == Before::Complete) tween.Complete();
    if (before == Before::Killed) tween.Kill();

    // The object now stands at 5, or at 10 after Complete, and Restart must put it back to 0 at
    // once, without a tick.
    tween.Restart();
    EXPECT_TRUE(tween.isPlaying());
    EXPECT_EQ(tween.elapsed(), 0.0);
    EXPECT_EQ(object->transform().localPosition(), vec3(0, 0, 0));
    // 29 frames are about 0.483 seconds, just short of the delay; the 31 that follow make 60 again
    // and the same 5 as before.
    Frames(scene, 29);  // still inside the delay
    EXPECT_EQ(object->transform().localPosition(), vec3(0, 0, 0));
    Frames(scene, 31);
    ExpectNear(object->transform().localPosition(), vec3(5, 0, 0), 1e-3f);
  }
}

TEST(Tweener, PausePlayCompleteAndKill) {
  Scene scene;
  SceneObject* object = nullptr;
  Tweener& tween = EditorTween(scene, object);
  int completions = 0;
  tween.onComplete = [&] { ++completions; };
  object->SetActive(true);
  Frames(scene, 15);
  tween.Pause();
  const vec3 paused = object->transform().localPosition();
  Frames(scene, 30);
  EXPECT_EQ(object->transform().localPosition(), paused);
  // 15 frames before the pause and 15 after make half a second, so the 30 paused ones must not
  // count.
  tween.Play();  // resumes where it paused
  Frames(scene, 15);
  ExpectNear(object->transform().localPosition(), vec3(5, 0, 0), 1e-3f);

  tween.Complete();
  EXPECT_EQ(object->transform().localPosition(), vec3(10, 0, 0));
  // Already complete, so neither this call nor the following 90 frames may report a second
  // completion.
  tween.Complete();
  Frames(scene, 90);
  EXPECT_EQ(completions, 1);

  tween.Restart();
  Frames(scene, 30);
  tween.Kill();  // stops where it is, no callback
  const vec3 killed = object->transform().localPosition();
  Frames(scene, 90);
  EXPECT_EQ(object->transform().localPosition(), killed);
  EXPECT_EQ(completions, 1);
  tween.Play();  // a killed tween plays again from the beginning
  EXPECT_EQ(object->transform().localPosition(), vec3(0, 0, 0));
  // 90 frames outlast the whole second of the replay, so it reports a completion of its own.
  Frames(scene, 90);
  EXPECT_EQ(completions, 2);
}

TEST(Tweener, AutoPlayRestartsAtReactivationWhileACodeTweenResumes) {
  Scene scene;
  SceneObject* object = nullptr;
  Tweener& editorMade = EditorTween(scene, object);
  SceneObject* other = scene.CreateObject("other");
  TweenLocalPosition(*other, vec3(10, 0, 0), 1.0f, Ease::Linear);
  object->SetActive(true);
  Frames(scene, 30);
  object->SetActive(false);
  other->SetActive(false);
  Frames(scene, 30);  // both wait while inactive
  ExpectNear(object->transform().localPosition(), vec3(5, 0, 0), 1e-3f);
  ExpectNear(other->transform().localPosition(), vec3(5, 0, 0), 1e-3f);

  object->SetActive(true);
  other->SetActive(true);
  // Read before any tick, so activation itself rewinds the autoPlay tween.
  EXPECT_EQ(object->transform().localPosition(), vec3(0, 0, 0));
  EXPECT_EQ(editorMade.elapsed(), 0.0);
  Frames(scene, 15);
  // The rewound tween has run 15 frames, giving 2.5; the resumed one adds them to its earlier 30,
  // giving 7.5.
  ExpectNear(object->transform().localPosition(), vec3(2.5f, 0, 0), 1e-3f);
  ExpectNear(other->transform().localPosition(), vec3(7.5f, 0, 0), 1e-3f);
}

TEST(Tweener, AutoPlaySetAfterAddingToAnActiveObjectStillStarts) {
  Scene scene;
  SceneObject* object = scene.CreateObject("o");
  Tweener* tween = object->AddComponent<Tweener>();
  tween->to = vec3(0, 0, 4);
  // The object was active before the flag was set, so no activation follows and the ticks have to
  // pick the flag up. The expected 2 leaves no room for a lost frame, which would cost 4/60, about
  // 0.067.
  tween->autoPlay = true;
  Frames(scene, 30);
  ExpectNear(object->transform().localPosition(), vec3(0, 0, 2), 1e-3f);
}

TEST(Tweener, RelativeTweenKeepsItsBaseAcrossReplays) {
  Scene scene;
  SceneObject* object = nullptr;
  Tweener& tween = EditorTween(scene, object);
  // Placed before activation, since this is the base to which the from and to offsets are added.
  object->transform().SetLocalPosition(vec3(1, 2, 3));
  tween.relative = true;
  tween.to = vec3(0, 1, 0);
  object->SetActive(true);
  Frames(scene, 30);
  ExpectNear(object->transform().localPosition(), vec3(1, 2.5f, 3), 1e-3f);
  object->SetActive(false);
  object->SetActive(true);  // replays from the same base, not from the displaced value
  EXPECT_EQ(object->transform().localPosition(), vec3(1, 2, 3));
  Frames(scene, 90);
  // 2 + 1 = 3; a base taken again at reactivation, when y was 2.5, would end at 3.5.
  EXPECT_EQ(object->transform().localPosition(), vec3(1, 3, 3));
}

TEST(Tweener, FollowsGameTime) {
  Scene scene;
  scene.time().timeScale = 0.5f;
  SceneObject* object = scene.CreateObject("o");
  TweenLocalPosition(*object, vec3(10, 0, 0), 1.0f, Ease::Linear);
  // 60 frames at half speed are half a second of game time.
  Frames(scene, 60);
  ExpectNear(object->transform().localPosition(), vec3(5, 0, 0), 1e-3f);
}

TEST(Tweener, CompletionCallbackMayChainANewTweenOnTheSameTweener) {
  Scene scene;
  SceneObject* object = scene.CreateObject("o");
  int legs = 0;
  TweenLocalPosition(*object, vec3(1, 0, 0), 0.25f, Ease::Linear).onComplete = [&] {
    ++legs;
    // Replaces the running callback from inside it.
    TweenLocalPosition(*object, vec3(1, 0, 1), 0.25f, Ease::Linear).onComplete = [&] { ++legs; };
  };
  // Two legs of 15 frames leave half a second to show that a third completion never comes.
  Frames(scene, 60);
  EXPECT_EQ(legs, 2);
  EXPECT_EQ(object->transform().localPosition(), vec3(1, 0, 1));
}

}  // namespace
}  // namespace zk::test

namespace zk::test {
namespace {

// The bob of a pellet is turned on frame by frame instead of a cosine each
// frame; over many minutes, uneven frames, a pause and a restart it stays on
// the curve the ease gives.
TEST(Tweener, AnEndlessSineYoyoStaysOnItsCurve) {
  Scene scene;
  SceneObject* object = nullptr;
  Tweener& bob = EditorTween(scene, object);
  bob.to = vec3(0.0f, 0.0f, 0.4f);
  bob.duration = 0.7f;
  bob.delay = 0.3f;
  bob.ease = Ease::InOutSine;
  bob.loops = -1;
  bob.loopType = LoopType::Yoyo;
  object->SetActive(true);
  // Closed form of the yoyo: t counts legs, and each leg advances the cosine by pi. t = 0 gives 0,
  // t = 1 gives 0.4 and t = 2 gives 0 again; during the delay max holds t at 0. Time is read from
  // the tween itself, so a pause or restart needs no case of its own.
  auto expected = [&] {
    const double t = std::max(0.0, bob.elapsed() - bob.delay) / bob.duration;
    return 0.2f * (1.0f - static_cast<float>(std::cos(3.14159265358979323846 * t)));
  };
  // 18000 ticks, a little over five minutes because every seventh is half as long again.
  for (int i = 0; i < 60 * 60 * 5; ++i) {
    scene.Tick(i % 7 == 0 ? kFrame * 1.5 : kFrame);
    if (i == 1000) bob.Pause();
    if (i == 1100) bob.Play();
    if (i == 9000) bob.Restart();
    // 97 shares no factor with 7, so the samples fall on long and short frames alike.
    if (i % 97 == 0) {
      ASSERT_NEAR(object->transform().localPosition().z, expected(), 1e-5f) << "frame " << i;
    }
  }
}

}  // namespace
}  // namespace zk::test
