#pragma once
// Base of every behaviour attached to a scene object. The scene calls the
// lifecycle hooks in this order: Awake once when the object is first active
// in hierarchy; OnEnable at each activation; Start once before the first
// FixedUpdate or Update; then FixedUpdate / Update / LateUpdate; OnDisable at
// each deactivation; OnDestroy when destroyed (only if it was awoken).
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace zk {

class Scene;
class SceneObject;
class SphereCollider;
class Transform;
struct Time;

class Component : public Object {
 public:
  ~Component() override = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(SphereCollider& /*other*/) {}
  // Once, when the application quits (Scene::Quit), before the store's last flush.
  virtual void OnApplicationQuit() {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  bool destroyed() const { return destroyed_; }

  SceneObject& gameObject() const { return *object_; }
  Transform& transform() const { return *transform_; }
  Scene& scene() const;
  // Creation order in its scene: the same from run to run of the same input.
  uint64_t order() const { return order_; }
  const Time& time() const;

  // Routines. Starting one on an inactive object logs an error and does nothing.
  bool StartCoroutine(std::string_view name, Routine routine);
  bool StartCoroutine(Routine routine) { return StartCoroutine({}, std::move(routine)); }
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();
  bool IsRoutineRunning(std::string_view name) const;

  // Delayed calls by name.
  void Invoke(std::string_view name, double delay, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 private:
  friend class SceneObject;
  friend class Scene;

  // Lifecycle plumbing driven by SceneObject and Scene.
  void Activate();    // object became active in hierarchy
  void Deactivate();  // object left the active hierarchy
  void Enable();
  void Disable();

  SceneObject* object_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, kept here: read on every hot path
  uint64_t order_ = 0;  // creation order: the tick passes visit by it
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;  // between OnEnable and OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  // Which tick hooks the class overrides (bits of Scene::TickHook), read off
  // its type by AddComponent, and in which of the scene's tick lists it is.
  uint8_t tickHooks_ = 0b111;
  uint8_t listedIn_ = 0;
};

}  // namespace zk
