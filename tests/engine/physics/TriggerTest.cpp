#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <tuple>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace zk::test {
namespace {

// Notes every trigger enter as "receiver<-other".
class ContactLog : public Component {
 public:
  explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
  void OnTriggerEnter(SphereCollider& other) override {
    log_.push_back(gameObject().name() + "<-" + other.gameObject().name());
  }

 private:
  std::vector<std::string>& log_;
};

struct TriggerFixture : ::testing::Test {
  Scene scene;
  std::vector<std::string> log;

  SceneObject* Sphere(const std::string& name, vec3 position, float radius, bool body) {
    SceneObject* o = scene.CreateObject(name);
    o->transform().SetPosition(position);
    if (body) o->AddComponent<Rigidbody>();
    o->AddComponent<SphereCollider>()->radius = radius;
    o->AddComponent<ContactLog>(log);
    return o;
  }
  void Step() { scene.Tick(0.02); }
};

TEST_F(TriggerFixture, OneEnterPerStartOfOverlapForBothObjects) {
  SceneObject* head = Sphere("head", {0, 0, 0}, 0.5f, true);
  Sphere("pellet", {0.8f, 0, 0}, 0.5f, false);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"head<-pellet", "pellet<-head"}));
  Step();
  EXPECT_EQ(log.size(), 2u);  // still overlapping: no new enter
  head->transform().SetPosition({5, 0, 0});
  Step();
  head->transform().SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerFixture, TwoBodylessCollidersNeverMeet) {
  Sphere("piece", {0, 0, 0}, 0.5f, false);
  Sphere("pellet", {0.1f, 0, 0}, 0.5f, false);
  Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerFixture, DisableAndEnableWhileOverlappingIsANewEnter) {
  Sphere("head", {0, 0, 0}, 0.5f, true);
  SceneObject* pellet = Sphere("pellet", {0.5f, 0, 0}, 0.5f, false);
  Step();
  auto* collider = pellet->GetComponent<SphereCollider>();
  collider->SetEnabled(false);
  collider->SetEnabled(true);  // within the same step window
  Step();
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerFixture, DeactivatedOrDisabledCollidersGetNothing) {
  Sphere("head", {0, 0, 0}, 0.5f, true);
  SceneObject* off = Sphere("off", {0.5f, 0, 0}, 0.5f, false);
  SceneObject* disabled = Sphere("disabled", {-0.5f, 0, 0}, 0.5f, false);
  off->SetActive(false);
  disabled->GetComponent<SphereCollider>()->SetEnabled(false);
  Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerFixture, RadiusFollowsTheLargestScaleAxis) {
  SceneObject* head = Sphere("head", {0, 0, 0}, 0.5f, true);
  Sphere("pellet", {1.8f, 0, 0}, 0.5f, false);
  Step();
  EXPECT_TRUE(log.empty());
  head->transform().SetLocalScale({1, 3, 1});  // radius 1.5, reach 2.0
  Step();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerFixture, DestroyDuringTriggerEnterSkipsTheOtherSide) {
  struct Eater : Component {
    void OnTriggerEnter(SphereCollider& other) override { other.gameObject().SetActive(false); }
  };
  SceneObject* head = Sphere("head", {0, 0, 0}, 0.5f, true);
  head->AddComponent<Eater>();
  Sphere("pellet", {0.5f, 0, 0}, 0.5f, false);
  Sphere("second", {-0.5f, 0, 0}, 0.5f, true);
  Step();
  // head meets pellet first (lower ids) and deactivates it; the pellet hears nothing more.
  EXPECT_EQ(log, (std::vector<std::string>{"head<-pellet", "head<-second"}));
}

TEST_F(TriggerFixture, ABodyWithAChildColliderCountsAsABody) {
  SceneObject* snake = scene.CreateObject("snake");
  snake->AddComponent<Rigidbody>();
  SceneObject* sensor = scene.CreateObject("sensor", snake);
  sensor->AddComponent<SphereCollider>()->radius = 2.0f;
  sensor->AddComponent<ContactLog>(log);
  Sphere("pellet", {1.5f, 0, 0}, 0.5f, false);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"sensor<-pellet", "pellet<-sensor"}));
}

// Two overlapping bodies are tested from the larger one (ties: the one
// earlier in the world's list); when sizes or list places change, the pair
// found from the other side is still the same contact.
TEST_F(TriggerFixture, TwoBodiesStayInContactWhicheverSideFindsThem) {
  SceneObject* a = Sphere("a", {0, 0, 0}, 1.0f, true);
  SceneObject* b = Sphere("b", {1.0f, 0, 0}, 0.6f, true);
  SceneObject* spare = Sphere("spare", {50, 0, 0}, 0.5f, true);
  auto radius = [](SceneObject* o) -> auto& { return o->GetComponent<SphereCollider>()->radius; };
  Step();
  ASSERT_EQ(log, (std::vector<std::string>{"a<-b", "b<-a"}));
  radius(a) = 0.6f;
  radius(b) = 1.0f;  // now b is the larger
  Step();
  radius(b) = 0.6f;  // a tie
  Step();
  // Taking the first one out moves the last into its place: the tie flips.
  spare->transform().SetPosition({0, 0, 0});
  a->GetComponent<SphereCollider>()->SetEnabled(false);
  Step();
  EXPECT_EQ(log.size(), 4u);  // a left; spare met b
  a->GetComponent<SphereCollider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(log.size(), 8u);  // a is back: a new contact with b and with spare
  radius(b) = 2.0f;
  radius(spare) = 0.1f;
  Step();
  EXPECT_EQ(log.size(), 8u);
}

using IdPair = std::pair<uint64_t, uint64_t>;

bool Overlap(const SphereCollider* a, const SphereCollider* b) {
  const vec3 d = a->worldCenter() - b->worldCenter();
  const float rr = a->worldRadius() + b->worldRadius();
  return glm::dot(d, d) < rr * rr;
}

// What testing every pair finds: the enabled pairs with a body that overlap.
std::set<IdPair> OverlappingPairs(const std::vector<SphereCollider*>& colliders) {
  std::set<IdPair> now;
  for (size_t i = 0; i < colliders.size(); ++i) {
    for (size_t j = i + 1; j < colliders.size(); ++j) {
      const SphereCollider* a = colliders[i];
      const SphereCollider* b = colliders[j];
      if (!a->enabled() || !b->enabled() || (!a->hasBody() && !b->hasBody())) continue;
      if (Overlap(a, b)) now.insert(std::minmax(a->id(), b->id()));
    }
  }
  return now;
}

// The pairs overlapping now that did not overlap before, in id order.
std::vector<IdPair> NewPairs(const std::set<IdPair>& now, const std::set<IdPair>& previous) {
  std::vector<IdPair> fresh;
  std::set_difference(now.begin(), now.end(), previous.begin(), previous.end(), std::back_inserter(fresh));
  return fresh;
}

std::vector<IdPair> Enters(Scene& scene) {
  std::vector<IdPair> found;
  for (const TriggerPair& p : scene.physics().DetectEnters()) found.emplace_back(p.a->id(), p.b->id());
  return found;
}

// The broadphase must find exactly what testing every pair finds.
TEST(TriggerBroadphase, MatchesAnAllPairsOracleOnARandomScene) {
  Scene scene(7);
  Random& random = scene.random();
  std::vector<SphereCollider*> colliders;
  for (int i = 0; i < 900; ++i) {
    SceneObject* o = scene.CreateObject("c" + std::to_string(i));
    const bool body = i % 15 == 0;
    if (body) o->AddComponent<Rigidbody>();
    auto* c = o->AddComponent<SphereCollider>();
    c->radius = body ? random.Range(0.3f, 6.0f) : random.Range(0.1f, 1.2f);
    // Bodies of one size meet from one side only; a few sight-sized ones
    // reach across many cells.
    if (i % 45 == 0) c->radius = 3.0f;
    if (i % 300 == 0) c->radius = 25.0f;
    colliders.push_back(c);
  }
  std::set<IdPair> previous;
  size_t enters = 0;
  for (int step = 0; step < 40; ++step) {
    for (SphereCollider* c : colliders) {
      const vec2 p = random.insideUnitCircle() * 40.0f;
      // Most stay put, some jump, so both continuing and new overlaps occur.
      if (step == 0 || random.Range(0, 4) == 0) c->transform().SetPosition({p.x, random.Range(-0.5f, 0.5f), p.y});
    }
    std::set<IdPair> now = OverlappingPairs(colliders);
    const std::vector<IdPair> found = Enters(scene);
    ASSERT_EQ(found, NewPairs(now, previous)) << "step " << step;
    enters += found.size();
    previous = std::move(now);
  }
  EXPECT_GT(enters, 500u);  // the scene really exercises the grid
}

// Colliders leaving and coming back, two on one object, radii changing and
// crowds filling a cell past one chunk: enters still match every pair's
// test, and OverlapSphere finds what the same test finds, in the order a
// query over the whole world gives.
TEST(TriggerBroadphase, StaysExactThroughChurnAndAnswersOverlapQueries) {
  Scene scene(11);
  Random& random = scene.random();
  std::vector<SphereCollider*> colliders;
  for (int i = 0; i < 500; ++i) {
    SceneObject* o = scene.CreateObject("c" + std::to_string(i));
    const bool body = i % 12 == 0;
    if (body) o->AddComponent<Rigidbody>();
    for (int k = 0; k < (i % 7 == 0 ? 2 : 1); ++k) {
      auto* c = o->AddComponent<SphereCollider>();
      c->radius = body ? random.Range(0.3f, 8.0f) : random.Range(0.1f, 1.2f);
      colliders.push_back(c);
    }
  }
  std::set<IdPair> previous;
  size_t enters = 0, queried = 0;
  std::vector<SphereCollider*> out, all;
  for (int step = 0; step < 60; ++step) {
    for (SphereCollider* c : colliders) {
      const int roll = random.Range(0, 20);
      if (step == 0 || roll < 4) {
        // Half the time into a small patch, so a cell holds many.
        const vec2 p = random.insideUnitCircle() * (roll % 2 ? 3.0f : 30.0f);
        c->transform().SetPosition({p.x, 0.0f, p.y});
      } else if (roll == 4) {
        c->SetEnabled(!c->enabled());
      } else if (roll == 5 && !c->hasBody()) {
        c->radius = random.Range(0.1f, 1.2f);
      }
    }
    std::set<IdPair> now = OverlappingPairs(colliders);
    // A collider switched off and on again since the last step starts afresh;
    // the serial tells it.
    const std::vector<IdPair> found = Enters(scene);
    ASSERT_EQ(found, NewPairs(now, previous)) << "step " << step;
    enters += found.size();
    previous = std::move(now);

    all.clear();
    scene.physics().OverlapSphere(vec3(0.0f), 1e6f, all);
    for (int q = 0; q < 4; ++q) {
      const vec2 p = random.insideUnitCircle() * 30.0f;
      SceneObject* probe = scene.CreateObject("probe");
      probe->transform().SetPosition({p.x, 0.0f, p.y});
      auto* sphere = probe->AddComponent<SphereCollider>();
      sphere->radius = q == 0 ? 12.0f : 1.5f;
      sphere->SetEnabled(false);  // only its shape, for the test
      std::vector<SphereCollider*> expectedOut;
      for (SphereCollider* c : all) {
        if (Overlap(c, sphere)) expectedOut.push_back(c);
      }
      out.clear();
      scene.physics().OverlapSphere(sphere->worldCenter(), sphere->worldRadius(), out);
      ASSERT_EQ(out, expectedOut) << "step " << step << " query " << q;
      queried += out.size();
      scene.Destroy(probe);
    }
  }
  EXPECT_GT(enters, 300u);
  EXPECT_GT(queried, 300u);
}


// A crowd in one cell, more bodies on each collider than it keeps records
// for, colliders taken out of a chunk's middle, one crossing many cells
// within reach, the grid growing under live contacts and a body's place
// taken by a new one between steps: enters still match every pair's test
// at each step.
TEST(TriggerBroadphase, ContactsSurviveTheGridsOwnMoves) {
  Scene scene(5);
  Random& random = scene.random();
  std::vector<SphereCollider*> colliders;
  auto make = [&](vec3 p, float radius, bool body) {
    SceneObject* o = scene.CreateObject("c");
    if (body) o->AddComponent<Rigidbody>();
    o->transform().SetPosition(p);
    auto* c = o->AddComponent<SphereCollider>();
    c->radius = radius;
    colliders.push_back(c);
    return c;
  };
  std::vector<SphereCollider*> plains, bodies;
  for (int i = 0; i < 20; ++i) plains.push_back(make({random.Range(1.0f, 7.0f), 0, random.Range(1.0f, 7.0f)}, 0.5f, false));
  for (int i = 0; i < 6; ++i) bodies.push_back(make({4.0f + static_cast<float>(i) * 0.1f, 0, 4.0f}, 30.0f, true));

  std::set<IdPair> previous;
  auto step = [&](const std::string& what) {
    std::set<IdPair> now = OverlappingPairs(colliders);
    const std::vector<IdPair> found = Enters(scene);
    EXPECT_EQ(found, NewPairs(now, previous)) << what;
    previous = std::move(now);
    return found.size();
  };
  EXPECT_EQ(step("all meet"), 20u * 6u + 15u);
  EXPECT_EQ(step("all stay"), 0u);
  for (int i = 0; i < 3; ++i) bodies[i]->transform().SetPosition({200.0f, 0, 0});
  step("three bodies leave");
  for (int i = 0; i < 3; ++i) bodies[i]->transform().SetPosition({4.0f, 0, 4.0f});
  EXPECT_GE(step("and come back"), 3u * 20u);

  // Out of the middle of the cell's chunks, and the world's order kept.
  plains[5]->SetEnabled(false);
  plains[12]->SetEnabled(false);
  EXPECT_EQ(step("two taken out"), 0u);
  std::vector<SphereCollider*> out, expected;
  for (SphereCollider* c : colliders) {
    if (c->enabled() && glm::length(c->worldCenter() - vec3(4, 0, 4)) < c->worldRadius() + 3.0f) expected.push_back(c);
  }
  std::vector<SphereCollider*> all;
  scene.physics().OverlapSphere(vec3(0.0f), 1e6f, all);
  std::erase_if(all, [&](SphereCollider* c) { return std::find(expected.begin(), expected.end(), c) == expected.end(); });
  scene.physics().OverlapSphere({4, 0, 4}, 3.0f, out);
  EXPECT_EQ(out, all);
  EXPECT_EQ(out.size(), expected.size());

  // Across many cells, never out of the bodies' reach.
  for (float x : {-12.0f, -2.0f, 9.0f, 20.0f, 9.0f, -12.0f}) {
    plains[7]->transform().SetPosition({x, 0, x});
    EXPECT_EQ(step("crossing cells"), 0u);
  }
  // The grid grows under the live contacts.
  for (int i = 0; i < 3000; ++i) make({1000.0f + static_cast<float>(i % 60) * 3.0f, 0, static_cast<float>(i / 60) * 3.0f}, 0.5f, false);
  EXPECT_EQ(step("grid grown"), 0u);
  // A body leaves and a new one takes its place before the next step: the
  // new one meets everything anew.
  bodies[0]->SetEnabled(false);
  make({4.0f, 0, 4.0f}, 30.0f, true);
  EXPECT_GE(step("a new body in the old one's place"), 18u);
  bodies[0]->SetEnabled(true);
  EXPECT_GE(step("the old one back"), 18u);
}


// Colliders moved, turned and scaled through the world, which writes their
// centres and radii in place: under roots that are turned, scaled and moved
// between steps, some off
// their object's centre, some scaled just before the move, two on one
// object, crossing buckets, switched off and on, and some moved again the
// plain way after. Enters and overlap queries still match every pair's test.
TEST(TriggerBroadphase, MovesWithTheirCentresToldMatchEveryPairsTest) {
  Scene scene(13);
  Random& random = scene.random();
  PhysicsWorld& world = scene.physics();
  std::vector<SceneObject*> roots;
  for (int r = 0; r < 3; ++r) {
    roots.push_back(scene.CreateObject("root"));
    roots.back()->transform().SetPosition({17.3f * static_cast<float>(r), 0.0f, -4.1f});
    roots.back()->transform().SetYaw(33.0f * static_cast<float>(r));
    roots.back()->transform().SetLocalScale(vec3(1.0f + 0.25f * static_cast<float>(r)));
  }
  std::vector<SphereCollider*> colliders;
  std::vector<SceneObject*> movers;
  for (int i = 0; i < 400; ++i) {
    SceneObject* o = scene.CreateObject("c", roots[static_cast<size_t>(i % 3)]);
    const bool body = i % 10 == 0;
    if (body) o->AddComponent<Rigidbody>();
    for (int k = 0; k < (i % 9 == 0 ? 2 : 1); ++k) {
      auto* c = o->AddComponent<SphereCollider>();
      c->radius = body ? random.Range(0.5f, 5.0f) : random.Range(0.1f, 1.0f);
      if (i % 6 == 0) c->center = vec3(0.4f, 0.0f, -0.3f);
      colliders.push_back(c);
    }
    movers.push_back(o);
  }
  std::set<IdPair> previous;
  size_t enters = 0;
  std::vector<SphereCollider*> out, expected;
  for (int step = 0; step < 50; ++step) {
    if (step % 10 == 5) roots[1]->transform().SetPosition({9.0f, 0.0f, static_cast<float>(step)});
    for (SceneObject* o : movers) {
      const int roll = random.Range(0, 12);
      if (step > 0 && roll > 6) continue;
      // Mostly small steps, some across the field.
      const vec3 from = o->transform().position();
      const vec2 jump = random.insideUnitCircle() * (roll == 0 ? 40.0f : 1.5f);
      if (roll == 1) o->transform().SetLocalScale(vec3(random.Range(0.5f, 2.0f)));
      if (roll == 2) o->GetComponent<SphereCollider>()->SetEnabled(!o->GetComponent<SphereCollider>()->enabled());
      const vec3 to = step == 0 ? vec3(jump.x * 20.0f, 0.0f, jump.y * 20.0f) : from + vec3(jump.x, 0.0f, jump.y);
      // Turned and scaled in the same move, as a growing body's pieces are.
      const float yaw = random.Range(0.0f, 360.0f);
      const vec3 scale(random.Range(0.5f, 2.0f));
      world.MoveTo(o->transform(), to, roll >= 4 ? &yaw : nullptr, roll >= 5 ? &scale : nullptr);
      if (roll == 3) o->transform().SetPosition(from);
    }
    std::set<IdPair> now = OverlappingPairs(colliders);
    const std::vector<IdPair> found = Enters(scene);
    ASSERT_EQ(found, NewPairs(now, previous)) << "step " << step;
    enters += found.size();
    previous = std::move(now);

    // Moved after the step: a query reads the new centres.
    for (int m = 0; m < 20; ++m) {
      SceneObject* o = movers[static_cast<size_t>(random.Range(0, static_cast<int>(movers.size())))];
      world.MoveTo(o->transform(), o->transform().position() + vec3(random.Range(-3.0f, 3.0f), 0.0f, 0.0f));
    }
    const vec2 q = random.insideUnitCircle() * 20.0f;
    const vec3 at(q.x, 0.0f, q.y);
    expected.clear();
    for (SphereCollider* c : colliders) {
      if (!c->enabled()) continue;
      const vec3 d = c->worldCenter() - at;
      const float rr = c->worldRadius() + 6.0f;
      if (glm::dot(d, d) < rr * rr) expected.push_back(c);
    }
    std::vector<SphereCollider*> all;
    world.OverlapSphere(vec3(0.0f), 1e6f, all);
    std::erase_if(all, [&](SphereCollider* c) { return std::find(expected.begin(), expected.end(), c) == expected.end(); });
    out.clear();
    world.OverlapSphere(at, 6.0f, out);
    ASSERT_EQ(out, all) << "step " << step;
    ASSERT_EQ(out.size(), expected.size()) << "step " << step;
  }
  EXPECT_GT(enters, 300u);
}

// Spheres handed to the world by handle, never through their transforms:
// handles keep reaching their colliders while others leave (slots move),
// a handle of a collider gone is ignored, a refresh still waiting is
// dropped for the handed values, and a later transform change is read
// again. Enters and overlap queries match every pair's test on the handed
// values.
TEST(TriggerBroadphase, SpheresHandedByHandleMatchEveryPairsTest) {
  Scene scene(17);
  Random& random = scene.random();
  PhysicsWorld& world = scene.physics();
  struct Ball {
    SphereCollider* collider;
    vec3 at;
    float r;
    uint32_t handle;
  };
  std::vector<Ball> balls;
  for (int i = 0; i < 300; ++i) {
    SceneObject* o = scene.CreateObject("c");
    const bool body = i % 10 == 0;
    if (body) o->AddComponent<Rigidbody>();
    auto* c = o->AddComponent<SphereCollider>();
    balls.push_back({c, vec3(0.0f), body ? 3.0f : 0.5f, world.HandleOf(*c)});
    ASSERT_NE(balls.back().handle, PhysicsWorld::kNoHandle);
  }
  // Into the world again with the values read from the object.
  auto enter = [&](Ball& b) {
    b.collider->transform().SetPosition(b.at);
    b.collider->radius = b.r;
    b.collider->SetEnabled(true);
    b.handle = world.HandleOf(*b.collider);
  };
  auto truePairs = [&] {
    std::set<IdPair> now;
    for (size_t i = 0; i < balls.size(); ++i) {
      for (size_t j = i + 1; j < balls.size(); ++j) {
        const Ball& a = balls[i];
        const Ball& b = balls[j];
        if (!a.collider->enabled() || !b.collider->enabled() || (!a.collider->hasBody() && !b.collider->hasBody())) continue;
        const vec3 d = a.at - b.at;
        const float rr = a.r + b.r;
        if (glm::dot(d, d) < rr * rr) now.insert(std::minmax(a.collider->id(), b.collider->id()));
      }
    }
    return now;
  };
  std::set<IdPair> previous;
  size_t enters = 0;
  std::vector<SphereCollider*> out, expected;
  std::set<uint64_t> back;
  for (int step = 0; step < 40; ++step) {
    back.clear();
    for (Ball& b : balls) {
      const int roll = random.Range(0, 10);
      if (step > 0 && roll > 5) continue;
      const vec2 p = random.insideUnitCircle() * (step == 0 || roll == 0 ? 30.0f : 1.0f);
      b.at = step == 0 ? vec3(p.x, 0.0f, p.y) : b.at + vec3(p.x, 0.0f, p.y);
      if (roll == 1) b.r = b.collider->hasBody() ? random.Range(1.0f, 5.0f) : random.Range(0.2f, 1.0f);
      if (roll == 2) {
        // Out and back: the slots of others move, a new handle is taken.
        const uint32_t old = b.handle;
        b.collider->SetEnabled(false);
        world.SetWorldSphere(old, vec3(1e4f), 1.0f);  // gone: nothing moves
        enter(b);
        back.insert(b.collider->id());
        continue;
      }
      // A refresh waiting from the transform gives way to the handed sphere.
      if (roll == 3) b.collider->transform().SetPosition(vec3(-500.0f));
      world.SetWorldSphere(b.handle, b.at, b.r);
    }
    std::set<IdPair> now = truePairs();
    // One back in the world meets everything anew.
    std::erase_if(previous, [&](const IdPair& p) { return back.count(p.first) || back.count(p.second); });
    const std::vector<IdPair> found = Enters(scene);
    ASSERT_EQ(found, NewPairs(now, previous)) << "step " << step;
    enters += found.size();
    previous = std::move(now);

    const vec2 q = random.insideUnitCircle() * 20.0f;
    const vec3 at(q.x, 0.0f, q.y);
    std::vector<SphereCollider*> all;
    world.OverlapSphere(vec3(0.0f), 1e6f, all);
    expected.clear();
    for (SphereCollider* c : all) {
      const Ball& b = *std::find_if(balls.begin(), balls.end(), [&](const Ball& x) { return x.collider == c; });
      const vec3 d = b.at - at;
      const float rr = b.r + 4.0f;
      if (glm::dot(d, d) < rr * rr) expected.push_back(c);
    }
    out.clear();
    world.OverlapSphere(at, 4.0f, out);
    ASSERT_EQ(out, expected) << "step " << step;
  }
  EXPECT_GT(enters, 200u);
  // The transform moved after a handed sphere is read again.
  Ball& b = balls[1];
  b.collider->transform().SetPosition(vec3(900.0f, 0.0f, 900.0f));
  out.clear();
  world.OverlapSphere(vec3(900.0f, 0.0f, 900.0f), 0.1f, out);
  EXPECT_EQ(out, std::vector<SphereCollider*>{b.collider});
}

// A dense pass's hold on a piece's one collider: it moves the sphere as
// MoveCollidersTo would (a waiting refresh left to it, a new radius only
// when told), and stops holding once the collider leaves or changes slot,
// is reshaped, or its transform gets a second collider, so nothing that left
// is ever written.
TEST_F(TriggerFixture, SoleSphereHoldsOnlyWhileItsColliderIsTheTransformsOne) {
  PhysicsWorld& world = scene.physics();
  auto at = [&](const vec3& p) {
    std::vector<SphereCollider*> out;
    world.OverlapSphere(p, 0.01f, out);
    return out;
  };
  SceneObject* a = Sphere("a", {0, 0, 0}, 0.5f, false);
  SphereCollider* ca = a->GetComponent<SphereCollider>();
  Step();
  PhysicsWorld::SoleSphere hold = world.SoleSphereOf(a->transform());
  const float twice = 2.0f;
  ASSERT_TRUE(world.MoveSoleSphere(hold, {10, 0, 0}, nullptr));
  EXPECT_EQ(at({10.4f, 0, 0}), std::vector<SphereCollider*>{ca});
  ASSERT_TRUE(world.MoveSoleSphere(hold, {20, 0, 0}, &twice));
  EXPECT_EQ(at({20.9f, 0, 0}), std::vector<SphereCollider*>{ca});
  // A refresh waiting from the transform reads it over the held move.
  a->transform().SetPosition({30, 0, 0});
  ASSERT_TRUE(world.MoveSoleSphere(hold, {40, 0, 0}, nullptr));
  EXPECT_TRUE(at({40, 0, 0}).empty());
  EXPECT_EQ(at({30, 0, 0}), std::vector<SphereCollider*>{ca});

  struct Case {
    const char* name;
    std::function<void(SceneObject&)> change;
  };
  const std::vector<Case> cases = {
      {"disabled", [](SceneObject& o) { o.GetComponent<SphereCollider>()->SetEnabled(false); }},
      {"destroyed", [&](SceneObject& o) { scene.Destroy(&o); }},
      {"moved to another slot", [&](SceneObject&) { scene.Destroy(scene.Find("first")); }},
      {"put off its centre", [](SceneObject& o) { o.GetComponent<SphereCollider>()->center = vec3(1, 0, 0); }},
      {"given a second collider", [](SceneObject& o) { o.AddComponent<SphereCollider>()->radius = 0.5f; }},
  };
  for (const Case& c : cases) {
    Sphere("first", {-50, 0, 0}, 0.5f, false);
    SceneObject* o = Sphere("held", {50, 0, 0}, 0.5f, false);
    Step();
    PhysicsWorld::SoleSphere h = world.SoleSphereOf(o->transform());
    ASSERT_NE(h.slot, PhysicsWorld::kNoHandle) << c.name;
    c.change(*o);
    Step();
    EXPECT_FALSE(world.MoveSoleSphere(h, {70, 0, 0}, nullptr)) << c.name;
    EXPECT_TRUE(at({70, 0, 0}).empty()) << c.name;
    if (scene.Find("held") && o->GetComponent<SphereCollider>()->enabled()) {
      // Taken again, it holds only where it is the transform's one centred collider.
      h = world.SoleSphereOf(o->transform());
      EXPECT_EQ(h.slot != PhysicsWorld::kNoHandle, std::string(c.name) == "moved to another slot") << c.name;
      EXPECT_EQ(world.MoveSoleSphere(h, {70, 0, 0}, nullptr), h.slot != PhysicsWorld::kNoHandle) << c.name;
    }
    for (const char* name : {"first", "held"}) {
      while (SceneObject* left = scene.Find(name)) {
        scene.Destroy(left);
        Step();
      }
    }
  }
}

}  // namespace
}  // namespace zk::test
