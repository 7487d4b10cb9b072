#pragma once
// The scene: owns every object, runs the frame, and hands out the services a
// component reaches through it (time, random, input, physics, preferences).
//
// One frame (Tick):
//   1. advance time (delta capped at 1/3 s)
//   2. physics ticks of 0.02 s from the accumulator: FixedUpdate, trigger step,
//      routines waiting for a fixed step
//   3. Start where due   4. Update   5. routines whose wait ended
//   6. delayed calls     7. LateUpdate   8. drawing   9. end-of-frame routines
//   then deferred destruction and a pending scene load.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/audio/EffectBus.h"
#include "engine/core/Random.h"
#include "engine/input/InputAxes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/scene/DelayedCalls.h"
#include "engine/scene/FrameTap.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/OperationRegistry.h"

namespace zk {

class PreferenceStore;
struct Prefab;

// Seconds of wall time spent in each part of the frame, summed over the
// frames ticked while a caller (the bench) asks for them.
struct FramePhases {
  double fixedSteps = 0.0;  // FixedUpdate, Starts and routines of the physics ticks
  double trigger = 0.0;     // the trigger steps, enters delivered
  double update = 0.0;      // Starts and Update
  double routines = 0.0;    // routines after Update and at the end of the frame, delayed calls
  double lateUpdate = 0.0;
  double rest = 0.0;        // time, drawing, destruction, listeners
};

class Scene {
 public:
  explicit Scene(uint64_t seed = 0);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new object, active unless told otherwise, as the last child of `parent`.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, bool active = true);
  // Makes a copy of a template; an active template runs Awake and OnEnable inside this call.
  SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent = nullptr);
  // Destroys at the end of the frame, with all children.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);

  // One frame of `realDelta` seconds of wall time.
  void Tick(double realDelta);
  // The application is quitting: OnApplicationQuit of every component on an
  // object active in hierarchy, in creation order. Only the first call acts.
  void Quit();
  // While set, each frame adds its phases' wall time here.
  void SetPhaseTimes(FramePhases* phases) { phases_ = phases; }
  // A request to end the program (the menu's quit), for the loop that runs the scene.
  void AskToQuit() { quitAsked_ = true; }
  bool quitAsked() const { return quitAsked_; }
  // Called at step 8 of each frame.
  void SetDrawHook(std::function<void()> draw) { draw_ = std::move(draw); }
  // For a run that never draws this scene (headless, no pictures, no script
  // that could ask for one): work that only feeds the picture may be skipped.
  // A draw hook set meanwhile wins.
  void SetNeverDrawn(bool never) { neverDrawn_ = never; }
  bool neverDrawn() const { return neverDrawn_ && !draw_; }
  // Called once at the very end of each frame with its wall-clock delta:
  // services that live outside the scene (adverts, games service) tick here.
  void AddFrameListener(std::function<void(double realDelta)> listener) {
    frameListeners_.push_back(std::move(listener));
  }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  InputAxes& input() { return input_; }
  PhysicsWorld& physics() { return physics_; }
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }
  PreferenceStore& prefs();
  void SetPrefs(PreferenceStore* store) { prefs_ = store; }
  Platform& platform() { return platform_; }
  // Sound effects raised for the app's mixer.
  EffectBus& effects() { return effects_; }
  // Operations buttons and the script driver call by name.
  OperationRegistry& operations() { return operations_; }

  // The recorder of the frames' input (null: none). Only the tap's owner sets it.
  void SetTap(FrameTap* tap) { tap_ = tap; }
  // The tap to tell of an act from outside: none inside a frame or inside an act already told.
  FrameTap* TapOutside() const { return ticking_ || tapDepth_ > 0 ? nullptr : tap_; }
  // Held while an act runs, so that what it does in turn is not told again.
  class TapHold {
   public:
    explicit TapHold(Scene& scene) : scene_(scene) { ++scene_.tapDepth_; }
    ~TapHold() { --scene_.tapDepth_; }
    TapHold(const TapHold&) = delete;
    TapHold& operator=(const TapHold&) = delete;

   private:
    Scene& scene_;
  };
  // The live component of this creation order, or null.
  Component* ComponentByOrder(uint64_t order) const;

  // Every component of a type on objects active in hierarchy, in creation order.
  template <typename T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (Component* c : components_) {
      if (c->destroyed_ || c->gameObject().destroyPending()) continue;
      if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
  }
  // As FindObjectsOfType (active only), for components of type T itself and
  // not of a type derived from it: the type is told from the component alone,
  // before its object is read, so a walk that runs often stays cheap.
  template <typename T>
  void FindObjectsOfExactType(std::vector<T*>& out) const {
    for (Component* c : components_) {
      if (c->destroyed_ || typeid(*c) != typeid(T)) continue;
      if (c->gameObject().destroyPending() || !c->gameObject().activeInHierarchy()) continue;
      out.push_back(static_cast<T*>(c));
    }
  }
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_) {
      if (c->destroyed_ || c->gameObject().destroyPending()) continue;
      if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  // The first object with this name that is active in hierarchy.
  SceneObject* Find(std::string_view name) const;
  void RootObjects(std::vector<SceneObject*>& out) const;
  size_t objectCount() const { return objects_.size(); }
  size_t componentCount() const { return components_.size(); }
  // Room for this many more objects and components than there are now, made
  // ahead of a foreseen burst so that making them in play does not grow the lists.
  void ReserveRoom(size_t objects, size_t components);

  // Scenes by name: a builder fills the scene; loading happens at the end of
  // the frame and keeps the root objects marked with DontDestroyOnLoad.
  // LoadSceneNow loads at once when called outside a frame.
  void RegisterScene(std::string name, std::function<void(Scene&)> builder);
  void LoadScene(std::string_view name);
  void LoadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  void DontDestroyOnLoad(SceneObject* object);

  int targetFrameRate = 60;

 private:
  friend class SceneObject;
  friend class Component;

  void RegisterComponent(Component* component) {
    component->order_ = nextOrder_++;
    components_.push_back(component);
  }
  // A started component that was enabled on an active object: the passes of
  // the hooks it has visit it until they find it no longer ticking.
  void ListTicking(Component* component);
  void QueueStart(Component* component) { pendingStarts_.push_back(component); }

  void AdvanceTime(double realDelta);
  void RunFixedSteps();
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  struct TickList;
  void RunPass(TickList& list, uint8_t bit, void (Component::*hook)());
  static void Merge(TickList& list);
  static bool Ticks(const Component* c) {
    return c->started_ && c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy();
  }
  void FlushDestroyed();
  void FlushSceneLoad();
  void DestroyNow(SceneObject* object);

  Time time_;
  Random random_;
  InputAxes input_;
  RoutineScheduler routines_{time_};
  DelayedCalls delayedCalls_{time_};
  PhysicsWorld physics_;
  std::unique_ptr<PreferenceStore> ownPrefs_;
  PreferenceStore* prefs_ = nullptr;
  Platform platform_;
  EffectBus effects_;
  OperationRegistry operations_;
  FrameTap* tap_ = nullptr;
  int tapDepth_ = 0;
  double accumulator_ = 0.0;
  std::function<void()> draw_;
  bool neverDrawn_ = false;
  std::vector<std::function<void(double)>> frameListeners_;

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;  // creation order
  uint64_t nextOrder_ = 1;
  // Per hook, the components that may tick, in creation order; a pass leaves
  // null where it found one no longer ticking, and the next merge closes the gaps.
  static constexpr size_t kTickRoom = 4096;
  struct TickList {
    std::vector<Component*> items;
    std::vector<Component*> added;  // listed since the last merge, any order
    std::vector<Component*> merge;  // scratch of the merge
    bool gaps = false;
  };
  TickList fixedUpdates_, updates_, lateUpdates_;
  FramePhases* phases_ = nullptr;
  TickList* passList_ = nullptr;   // the list whose pass is running
  std::vector<Component*> passHeap_;  // listed during a pass, still ahead of it
  uint64_t passAt_ = 0;     // order of the component the pass is visiting
  uint64_t passLimit_ = 0;  // components made during the pass wait for the next one
  std::vector<Component*> pendingStarts_;
  std::vector<Component*> startsNow_;
  std::vector<SceneObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<std::unique_ptr<Component>> graveyard_;  // destroyed alone, freed at the end of the flush
  bool destroyedThisFrame_ = false;
  bool ticking_ = false;
  bool quit_ = false;
  bool quitAsked_ = false;

  std::map<std::string, std::function<void(Scene&)>, std::less<>> sceneBuilders_;
  std::vector<SceneObject*> keptOnLoad_;
  std::string pendingLoad_;
  std::string activeScene_;
};

}  // namespace zk
