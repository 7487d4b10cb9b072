/*
 * Checks how a rival steers by what its sensor touches and where it roams otherwise. The contact
 * cycle, duel and flight checks call OnTriggerEnter directly and read the AI's fields straight
 * after, while the pellet and roaming checks tick the scene. The sensor starts inactive, and each
 * test switches it on itself, since the duel flag is applied at activation. A wished direction is
 * the offset to or from the target times 1.2, not a unit vector, and the expected values are built
 * the same way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/rivals/AI.h"

namespace zk::test {
namespace {

// A rival's head with its sensor, and loose colliders to show it.
class Pilot : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    game = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    rival = scene.CreateObject("rival");
    head = scene.CreateObject("head", rival);
    head->SetTag("Snake");
    head->AddComponent<Rigidbody>();
    ownHead = head->AddComponent<SphereCollider>();
    sensor = scene.CreateObject("sensor", head, false);
    ai = sensor->AddComponent<AI>();
    // The sensor is a child of the head, so moving the head brings it to P as well.
    head->transform().SetPosition(P);
  }
  void TearDown() override { Log::SetStderr(true); }

  // The object gets no parent, so it doesn't count as part of the rival.
  SphereCollider* Collider(const char* name, const char* tag, const vec3& at) {
    SceneObject* o = scene.CreateObject(name);
    o->SetTag(tag);
    o->transform().SetPosition(at);
    return o->AddComponent<SphereCollider>();
  }
  static void ExpectVec(const vec3& a, const vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3) << what;
  }

  const vec3 P{10.0f, 0.0f, 20.0f};
  // Q - P is (3, 0, -4), so a chase is (3.6, 0, -4.8) and a flight (-3.6, 0, 4.8).
  const vec3 Q{13.0f, 0.0f, 16.0f};
  Scene scene{5};
  GameManager* game = nullptr;
  SceneObject* rival = nullptr;
  SceneObject* head = nullptr;
  SphereCollider* ownHead = nullptr;
  SceneObject* sensor = nullptr;
  AI* ai = nullptr;
};

TEST_F(Pilot, SnakeContactsFleeOnTheFirstOfEachEightAndChaseOnTheSeventh) {
  sensor->SetActive(true);
  SphereCollider& part = *Collider("other", "Snake", Q);
  const vec3 flee = (P - Q) * 1.2f;
  const vec3 chase = (Q - P) * 1.2f;
  // Matches neither the flight nor the chase, so a contact that leaves the direction alone can be
  // told from one that writes it.
  const vec3 untouched(7.0f, 7.0f, 7.0f);
  for (int n = 1; n <= 24; ++n) {
    ai->direction = untouched;
    ai->OnTriggerEnter(part);
    // Contacts 1, 9 and 17 flee and 7, 15 and 23 chase. The scene isn't ticked in this loop, so
    // the roaming routine can't overwrite the direction in between.
    const vec3 expected = n % 8 == 1 ? flee : n % 8 == 7 ? chase : untouched;
    ExpectVec(ai->direction, expected, ("contact " + std::to_string(n)).c_str());
  }
  // The counter runs on past 8 and isn't wrapped.
  EXPECT_EQ(ai->counter, 24);

  // Its own parts, untagged colliders and pellets leave the cycle where it is.
  SceneObject* ownPiece = scene.CreateObject("ownPiece", rival);
  ownPiece->SetTag("Snake");
  ai->OnTriggerEnter(*ownPiece->AddComponent<SphereCollider>());
  ai->OnTriggerEnter(*ownHead);
  ai->OnTriggerEnter(*Collider("sensorOfAnother", "Untagged", Q));
  ai->OnTriggerEnter(*Collider("pellet", "Food", Q));
  ExpectVec(ai->direction, chase, "a pellet is chased");
  EXPECT_EQ(ai->counter, 24);
}

TEST_F(Pilot, InADuelEverySnakePartIsFledAndTheCycleStands) {
  game->isDuelModeOn = true;
  sensor->SetActive(true);
  SphereCollider& part = *Collider("other", "Snake", Q);
  const vec3 p = sensor->transform().position();  // the duel moves the sensor back
  for (int n = 0; n < 10; ++n) {
    ai->direction = vec3(0.0f);
    ai->OnTriggerEnter(part);
    // With the head unturned the duel offset puts the sensor at (9.5, 0, 11), so the flight from Q
    // is (-3.5, 0, -5) * 1.2 = (-4.2, 0, -6). The expected y is p.y itself, which equals the
    // difference here because Q.y is 0.
    ExpectVec(ai->direction, vec3(p.x - Q.x, p.y, p.z - Q.z) * 1.2f, "flee");
  }
  EXPECT_EQ(ai->counter, 0);
}

TEST_F(Pilot, SensorIsItsOwnUntaggedTriggerPlacedByTheDuelFlagAtEachActivation) {
  sensor->SetTag("Snake");  // a scene mistake that would make other heads treat the reach as a body
  sensor->SetActive(true);
  SphereCollider* trigger = sensor->GetComponent<SphereCollider>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(ai->sc.get(), trigger);
  EXPECT_FALSE(sensor->CompareTag("Snake"));
  EXPECT_FALSE(sensor->CompareTag("Food"));
  EXPECT_FLOAT_EQ(trigger->radius, 12.52f);

  // The flag is changed while the sensor is off and takes effect when it comes on again. The
  // radius is read through the pointer fetched earlier, so the same collider has to be resized,
  // not replaced.
  sensor->SetActive(false);
  game->isDuelModeOn = true;
  sensor->SetActive(true);
  EXPECT_TRUE(ai->isDuelOn);
  EXPECT_FLOAT_EQ(trigger->radius, 20.0f);
  ExpectVec(sensor->transform().localPosition(), vec3(-0.5f, 0.0f, -9.0f), "duel offset");

  sensor->SetActive(false);
  game->isDuelModeOn = false;
  sensor->SetActive(true);
  EXPECT_FLOAT_EQ(trigger->radius, 12.52f);
  ExpectVec(sensor->transform().localPosition(), vec3(0.0f), "back in place");
}

TEST_F(Pilot, APelletEnteringTheSensorIsChasedThroughThePhysicsStep) {
  sensor->SetActive(true);
  Collider("pellet", "Food", Q);
  // The roaming routine's first wish comes first, the contact in the first physics tick after it.
  scene.Tick(1.0 / 60);
  scene.Tick(1.0 / 60);
  ExpectVec(ai->direction, (Q - P) * 1.2f, "chase");
}

TEST_F(Pilot, RoamingTargetsLieWithin350OfTheCentreAndChangeEveryFiveSeconds) {
  sensor->SetActive(true);
  float farthest = 0.0f;
  int changes = 0;
  vec3 last = ai->direction;
  for (int period = 0; period < 60; ++period) {
    for (int f = 0; f < 15; ++f) scene.Tick(1.0 / 3);  // five seconds
    // Undoes the 1.2 scaling to get the roaming target back from the direction; this works because
    // the head stays at P.
    const vec3 target = P + ai->direction / 1.2f;
    EXPECT_NEAR(target.y, P.y, 1e-3);
    // Measured from the world's origin, not from the head, as the limit of 350 applies to the
    // target's own position.
    const float r = std::hypot(target.x, target.z);
    EXPECT_LE(r, 350.0f + 1e-2f);
    farthest = std::max(farthest, r);
    if (ai->direction != last) ++changes;
    last = ai->direction;
  }
  EXPECT_EQ(changes, 60);
  EXPECT_GT(farthest, 250.0f);  // far beyond a 120 arena: the rim turns the head back
}

TEST_F(Pilot, SprintIsWishedAboutAQuarterOfTheTimeAndAThirdOfTheFlights) {
  sensor->SetActive(true);
  int wished = 0;
  constexpr int kPeriods = 400;
  for (int period = 0; period < kPeriods; ++period) {
    for (int f = 0; f < 9; ++f) scene.Tick(1.0 / 3);  // three seconds
    wished += ai->sprint ? 1 : 0;
  }
  // For 400 independent samples at 0.25 the standard deviation is about 0.022, so 0.07 leaves a
  // little over three of them on each side.
  EXPECT_NEAR(static_cast<double>(wished) / kPeriods, 0.25, 0.07);

  SphereCollider& part = *Collider("other", "Snake", Q);
  int fled = 0;
  constexpr int kFlights = 300;
  for (int n = 0; n < kFlights; ++n) {
    // Makes each contact the first of its eight, which is a flight; without the reset only one
    // call in eight would be.
    ai->counter = 0;
    ai->OnTriggerEnter(part);
    fled += ai->sprint ? 1 : 0;
  }
  EXPECT_NEAR(static_cast<double>(fled) / kFlights, 1.0 / 3, 0.08);
}

}  // namespace
}  // namespace zk::test
