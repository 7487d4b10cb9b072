#pragma once
// The rival's pilot: it never moves the snake, it only keeps a wish that the
// head (direction) and the sprint control (sprint) read. A roaming routine
// and a sprint routine redraw the wish now and then; the sensor sphere's
// contacts chase food and chase or flee other snakes by a fixed cycle.
//
// Sits on the sensor object, a child of the head. The sensor's trigger is
// `sc`; when the scene gives none, the pilot adds its own in Awake.
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace zk {

class SphereCollider;

class AI : public Component {
 public:
  // Sensor placement and reach, in the open arena and in a duel.
  static constexpr float kSensorRadius = 12.52f;
  static constexpr float kDuelSensorRadius = 20.0f;
  static inline const vec3 kDuelSensorOffset{-0.5f, 0.0f, -9.0f};
  // A roaming target lies this far from the centre at most.
  static constexpr float kRoamRadius = 350.0f;
  static constexpr double kRoamInterval = 5.0;
  static constexpr double kSprintInterval = 3.0;
  // Wishes are written a little longer than the gap; only their direction matters.
  static constexpr float kDirectionFactor = 1.2f;
  // Out of each eight snake contacts: the first flees, the seventh chases.
  static constexpr int kReactionCycle = 8;
  static constexpr int kFleeStep = 0;
  static constexpr int kChaseStep = 6;

  vec3 direction{0.0f};  // only its direction matters
  bool sprint = false;
  int counter = 0;  // snake contacts sensed outside a duel; never reset
  bool isDuelOn = false;
  Ref<SphereCollider> sc;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(SphereCollider& other) override;

  void Chase(const SphereCollider& obj);
  void Escape(const SphereCollider& obj);

 private:
  void StartRoutines();
  Routine Roam();
  Routine SprintWish();
};

}  // namespace zk
