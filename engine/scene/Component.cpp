/*
 * Keeps a component's lifecycle in step with its object and passes routines and delayed calls on
 * to the scene. Activate and SetEnabled both lead to Enable, Deactivate and SetEnabled to Disable,
 * and onEnableCalled_ makes OnEnable and OnDisable alternate whichever route is taken. Start is
 * only queued here, for the scene to run.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace zk {

Scene& Component::scene() const { return object_->scene(); }
const Time& Component::time() const { return object_->scene().time(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake, or while the object is inactive, only the flag changes; Activate reads it later.
  if (!object_->activeInHierarchy() || !awoken_) return;
  if (enabled) {
    Enable();
  } else {
    Disable();
  }
}

void Component::Enable() {
  if (onEnableCalled_ || destroyed_) return;
  // Set before the hook runs, so a nested Enable from within OnEnable returns at once.
  onEnableCalled_ = true;
  // A started component goes back to the tick lists; one still waiting for Start is not queued a
  // second time when toggled off and on.
  if (started_) {
    scene().ListTicking(this);
  } else if (!startQueued_) {
    startQueued_ = true;
    scene().QueueStart(this);
  }
  OnEnable();
}

void Component::Disable() {
  if (!onEnableCalled_) return;
  onEnableCalled_ = false;
  OnDisable();
}

void Component::Activate() {
  if (destroyed_) return;
  if (!awoken_) {
    awoken_ = true;
    Awake();
    // Awake may have deactivated the object or disabled the component.
    if (!object_->activeInHierarchy()) return;
  }
  // SetEnabled inside Awake may have enabled it already; Enable then does nothing.
  if (enabled_) Enable();
}

void Component::Deactivate() {
  // Leaving the active hierarchy stops routines, but not delayed calls.
  scene().routines().StopAll(*this);
  if (enabled_) Disable();
}

bool Component::StartCoroutine(std::string_view name, Routine routine) {
  if (destroyed_ || !object_->activeInHierarchy()) {
    Log::Error("Coroutine '{}' couldn't be started because the game object '{}' is inactive!", name,
               object_->name());
    return false;
  }
  return scene().routines().Start(*this, name, std::move(routine));
}

void Component::StopCoroutine(std::string_view name) { scene().routines().Stop(*this, name); }
void Component::StopAllCoroutines() { scene().routines().StopAll(*this); }
bool Component::IsRoutineRunning(std::string_view name) const { return scene().routines().IsRunning(*this, name); }

void Component::Invoke(std::string_view name, double delay, std::function<void()> call) {
  // Unlike a routine, a delayed call can be scheduled while the object is inactive.
  if (destroyed_) return;
  scene().delayedCalls().Schedule(*this, name, delay, std::move(call));
}
void Component::CancelInvoke(std::string_view name) { scene().delayedCalls().Cancel(*this, name); }
void Component::CancelInvoke() { scene().delayedCalls().CancelAll(*this); }
bool Component::IsInvoking(std::string_view name) const { return scene().delayedCalls().IsPending(*this, name); }

}  // namespace zk
