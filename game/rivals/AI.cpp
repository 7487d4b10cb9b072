#include "game/rivals/AI.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"

namespace zk {

namespace {
constexpr std::string_view kRoamRoutine = "roam";
constexpr std::string_view kSprintRoutine = "sprintWish";

// Heads and pellets react to whatever touches them by its tag; the sensor
// must look like neither, or a rival's reach would eat and kill.
void KeepSensorUntagged(SceneObject& sensor) {
  if (sensor.CompareTag("Snake") || sensor.CompareTag("Food")) {
    Log::Warning("AI sensor '{}' was tagged '{}'; untagging it", sensor.name(), sensor.tag());
    sensor.SetTag("Untagged");
  }
}
}  // namespace

void AI::Awake() {
  if (!sc) sc = gameObject().GetComponent<SphereCollider>();
  if (!sc) sc = gameObject().AddComponent<SphereCollider>();
}

void AI::OnEnable() {
  KeepSensorUntagged(gameObject());
  const GameManager* game = GameManager::instance.get();
  isDuelOn = game && game->isDuelModeOn;
  transform().SetLocalPosition(isDuelOn ? kDuelSensorOffset : vec3(0.0f));
  if (SphereCollider* collider = sc.get()) collider->radius = isDuelOn ? kDuelSensorRadius : kSensorRadius;
  // A reused rival roams afresh in each life; its first life starts them in Start.
  if (started()) StartRoutines();
}

void AI::Start() { StartRoutines(); }

void AI::StartRoutines() {
  StopCoroutine(kRoamRoutine);
  StopCoroutine(kSprintRoutine);
  StartCoroutine(kRoamRoutine, Roam());
  StartCoroutine(kSprintRoutine, SprintWish());
}

Routine AI::Roam() {
  const float h0 = transform().position().y;
  for (;;) {
    const vec3 u = scene().random().insideUnitSphere();
    const vec3 target(u.x * kRoamRadius, h0, u.z * kRoamRadius);
    direction = (target - transform().position()) * kDirectionFactor;
    co_await WaitForSeconds(kRoamInterval);
  }
}

Routine AI::SprintWish() {
  for (;;) {
    sprint = scene().random().Range(0, 4) == 0;
    co_await WaitForSeconds(kSprintInterval);
  }
}

void AI::Chase(const SphereCollider& obj) {
  const vec3 p = transform().position();
  const vec3 q = obj.transform().position();
  direction = vec3(q.x - p.x, p.y, q.z - p.z) * kDirectionFactor;
}

void AI::Escape(const SphereCollider& obj) {
  const vec3 p = transform().position();
  const vec3 q = obj.transform().position();
  direction = vec3(p.x - q.x, p.y, p.z - q.z) * kDirectionFactor;
  sprint = scene().random().Range(0, 3) == 0;
}

void AI::OnTriggerEnter(SphereCollider& other) {
  SceneObject& sensed = other.gameObject();
  if (sensed.CompareTag("Food")) {
    Chase(other);
    return;
  }
  if (!sensed.CompareTag("Snake") || &sensed.root() == &gameObject().root()) return;
  if (isDuelOn) {
    Escape(other);
    return;
  }
  const int c = counter;
  const int step = c % kReactionCycle;
  if (step == kFleeStep) {
    Escape(other);
  } else if (step == kChaseStep) {
    Chase(other);
  }
  // Wrapping at the top keeps the cycle in step: 2^31 is a multiple of eight.
  counter = c == std::numeric_limits<int>::max() ? 0 : c + 1;
}

}  // namespace zk
