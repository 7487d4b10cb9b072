#include "engine/scene/Scene.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Prefab.h"

namespace zk {

Scene::Scene(uint64_t seed) : random_(seed) {
  operations_.SetScene(this);
  // Room for a full arena's ticking components: growing in play allocates.
  for (TickList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) {
    list->items.reserve(kTickRoom);
    list->merge.reserve(kTickRoom);
    list->added.reserve(kTickRoom);
  }
  // A dead snake's body turns into many pellets at once, each queued to start.
  pendingStarts_.reserve(kTickRoom);
  startsNow_.reserve(kTickRoom);
}

Scene::~Scene() {
  // Tear down without lifecycle calls: the game is gone, only memory is freed.
  for (auto& object : objects_) {
    for (auto& c : object->components_) c->destroyed_ = true;
  }
  objects_.clear();
}

void Scene::ReserveRoom(size_t objects, size_t components) {
  objects_.reserve(objects_.size() + objects);
  components_.reserve(components_.size() + components);
  HandleTable::Reserve(objects + components);
  for (TickList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) {
    const size_t need = list->items.size() + list->added.size() + components;
    list->items.reserve(need);
    list->merge.reserve(need);
    list->added.reserve(list->added.size() + components);
  }
  pendingStarts_.reserve(std::max(pendingStarts_.size() + components, kTickRoom));
  startsNow_.reserve(std::max(startsNow_.capacity(), pendingStarts_.capacity()));
}

PreferenceStore& Scene::prefs() {
  if (prefs_) return *prefs_;
  if (!ownPrefs_) ownPrefs_ = std::make_unique<PreferenceStore>();
  return *ownPrefs_;
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent, bool active) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* object = owned.get();
  objects_.push_back(std::move(owned));
  object->activeSelf_ = active;
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(object);
  }
  object->activeInHierarchy_ = active && (!parent || parent->activeInHierarchy_);
  return object;
}

SceneObject* Scene::Instantiate(const Prefab& prefab, SceneObject* parent) {
  if (!prefab.valid()) {
    Log::Error("Instantiate: template '{}' has no factory", prefab.name);
    return nullptr;
  }
  SceneObject* root = CreateObject(prefab.name, parent, false);
  prefab.build(*root);
  root->SetActive(prefab.active);
  return root;
}

void Scene::Destroy(SceneObject* object) {
  if (!object || object->destroyPending_) return;
  object->destroyPending_ = true;
  pendingDestroy_.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyed_ || component->destroyQueued_) return;
  component->destroyQueued_ = true;
  pendingComponentDestroy_.push_back(component);
}

SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->activeInHierarchy_ && !object->destroyPending_ && object->name_ == name) return object.get();
  }
  return nullptr;
}

void Scene::RootObjects(std::vector<SceneObject*>& out) const {
  for (const auto& object : objects_) {
    if (!object->parent_ && !object->destroyPending_) out.push_back(object.get());
  }
}

// --- the frame -------------------------------------------------------------

namespace {
// Adds the time since the last mark to a phase; nothing when no one asks.
class PhaseClock {
 public:
  explicit PhaseClock(FramePhases* phases) : phases_(phases) {
    if (phases_) last_ = std::chrono::steady_clock::now();
  }
  void To(double FramePhases::*phase) {
    if (!phases_) return;
    const auto now = std::chrono::steady_clock::now();
    phases_->*phase += std::chrono::duration<double>(now - last_).count();
    last_ = now;
  }

 private:
  FramePhases* phases_;
  std::chrono::steady_clock::time_point last_;
};
}  // namespace

void Scene::Tick(double realDelta) {
  if (tap_) tap_->BeforeTick(*this, realDelta);
  PhaseClock clock(phases_);
  ticking_ = true;
  AdvanceTime(realDelta);
  clock.To(&FramePhases::rest);
  RunFixedSteps();
  clock.To(&FramePhases::fixedSteps);
  routines_.BeginUpdatePhase();
  RunPendingStarts();
  RunUpdate();
  clock.To(&FramePhases::update);
  routines_.ResumeAfterUpdate();
  delayedCalls_.RunDue();
  clock.To(&FramePhases::routines);
  RunLateUpdate();
  clock.To(&FramePhases::lateUpdate);
  if (draw_) draw_();
  clock.To(&FramePhases::rest);
  routines_.ResumeAtEndOfFrame();
  clock.To(&FramePhases::routines);
  input_.EndFrame();
  FlushDestroyed();
  ticking_ = false;
  FlushSceneLoad();
  routines_.Collect();
  for (auto& listener : frameListeners_) listener(realDelta);
  if (tap_) tap_->AfterTick(*this);
  clock.To(&FramePhases::rest);
}

Component* Scene::ComponentByOrder(uint64_t order) const {
  // Creation order is the list's order, so a search finds it.
  auto it = std::lower_bound(components_.begin(), components_.end(), order,
                             [](const Component* c, uint64_t o) { return c->order_ < o; });
  if (it == components_.end() || (*it)->order_ != order || (*it)->destroyed_) return nullptr;
  return *it;
}

void Scene::Quit() {
  if (quit_) return;
  quit_ = true;
  // A handler may add or destroy components: walk a copy.
  const std::vector<Component*> components = components_;
  for (Component* c : components) {
    if (c->destroyed_ || c->gameObject().destroyPending() || !c->gameObject().activeInHierarchy()) continue;
    c->OnApplicationQuit();
  }
}

void Scene::AdvanceTime(double realDelta) {
  realDelta = std::max(0.0, realDelta);
  ++time_.frameCount;
  time_.realtimeSinceStartup += realDelta;
  time_.unscaledDeltaTime = static_cast<float>(std::min(realDelta, static_cast<double>(Time::kMaximumDeltaTime)));
  time_.frameDeltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.deltaTime = time_.frameDeltaTime;
  time_.time += time_.deltaTime;
}

void Scene::RunFixedSteps() {
  accumulator_ += time_.frameDeltaTime;
  const double step = time_.fixedDeltaTime;
  // The accumulator is compared with a hair of slack: 1/60 s frames would
  // otherwise drift a physics tick late now and then.
  while (accumulator_ + 1e-9 >= step) {
    accumulator_ -= step;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += step;
    ++time_.fixedStepCount;
    RunPendingStarts();
    RunFixedUpdate();
    if (phases_) {
      // The trigger step's own share, taken out of the fixed steps'.
      const auto start = std::chrono::steady_clock::now();
      physics_.Step();
      const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      phases_->trigger += spent;
      phases_->fixedSteps -= spent;
    } else {
      physics_.Step();
    }
    routines_.ResumeAfterFixedStep();
    time_.inFixedStep = false;
    time_.deltaTime = time_.frameDeltaTime;
  }
}

void Scene::RunPendingStarts() {
  // Components enabled while Starts run are started on the next pass.
  startsNow_.swap(pendingStarts_);
  for (Component* c : startsNow_) {
    c->startQueued_ = false;
    if (c->started_ || c->destroyed_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again at its next OnEnable
    c->started_ = true;
    ListTicking(c);
    c->Start();
  }
  startsNow_.clear();
}

void Scene::ListTicking(Component* component) {
  TickList* lists[3] = {&fixedUpdates_, &updates_, &lateUpdates_};
  for (uint8_t k = 0; k < 3; ++k) {
    const auto bit = static_cast<uint8_t>(1u << k);
    if (!(component->tickHooks_ & bit) || (component->listedIn_ & bit)) continue;
    component->listedIn_ |= bit;
    // One enabled ahead of the running pass is still visited by it, as a walk
    // over every component would.
    if (passList_ == lists[k] && component->order_ > passAt_ && component->order_ < passLimit_) {
      passHeap_.push_back(component);
      std::push_heap(passHeap_.begin(), passHeap_.end(),
                     [](const Component* a, const Component* b) { return a->order_ > b->order_; });
    } else {
      lists[k]->added.push_back(component);
    }
  }
}

void Scene::Merge(TickList& list) {
  if (list.added.empty() && !list.gaps) return;
  std::sort(list.added.begin(), list.added.end(),
            [](const Component* a, const Component* b) { return a->order_ < b->order_; });
  list.merge.clear();
  // Twice the room when it grows: the list and its scratch trade places, and
  // both then have room for the next rise.
  const size_t need = list.items.size() + list.added.size();
  if (list.merge.capacity() < need) list.merge.reserve(2 * need);
  size_t k = 0;
  for (Component* c : list.items) {
    if (!c) continue;
    while (k < list.added.size() && list.added[k]->order_ < c->order_) list.merge.push_back(list.added[k++]);
    list.merge.push_back(c);
  }
  while (k < list.added.size()) list.merge.push_back(list.added[k++]);
  list.added.clear();
  list.items.swap(list.merge);
  list.gaps = false;
}

void Scene::RunPass(TickList& list, uint8_t bit, void (Component::*hook)()) {
  // Components made during the pass act from the next pass on; one disabled
  // during it is skipped for the rest of it.
  Merge(list);
  passList_ = &list;
  passLimit_ = nextOrder_;
  auto later = [](const Component* a, const Component* b) { return a->order_ > b->order_; };
  size_t i = 0;
  // Components lie all over the heap: each is asked for a few ahead of its
  // turn, then its object (whose activity the pass reads).
  constexpr size_t kAhead = 4;
  for (;;) {
    while (i < list.items.size() && !list.items[i]) ++i;
    if (i + 2 * kAhead < list.items.size()) __builtin_prefetch(list.items[i + 2 * kAhead]);
    if (i + kAhead < list.items.size()) {
      if (const Component* ahead = list.items[i + kAhead]) __builtin_prefetch(ahead->object_);
    }
    const bool fromHeap =
        !passHeap_.empty() && (i == list.items.size() || passHeap_.front()->order_ < list.items[i]->order_);
    Component* c = nullptr;
    if (fromHeap) {
      std::pop_heap(passHeap_.begin(), passHeap_.end(), later);
      c = passHeap_.back();
      passHeap_.pop_back();
    } else if (i < list.items.size()) {
      c = list.items[i];
    } else {
      break;
    }
    passAt_ = c->order_;
    if (!Ticks(c)) {
      c->listedIn_ &= static_cast<uint8_t>(~bit);
      if (!fromHeap) {
        list.items[i] = nullptr;
        list.gaps = true;
      }
    } else {
      if (fromHeap) list.added.push_back(c);  // joins the list at the next merge
      (c->*hook)();
    }
    if (!fromHeap) ++i;
  }
  passList_ = nullptr;
  passAt_ = 0;
}

void Scene::RunFixedUpdate() { RunPass(fixedUpdates_, 1, &Component::FixedUpdate); }
void Scene::RunUpdate() { RunPass(updates_, 2, &Component::Update); }
void Scene::RunLateUpdate() { RunPass(lateUpdates_, 4, &Component::LateUpdate); }

// --- destruction -------------------------------------------------------------

void Scene::DestroyNow(SceneObject* object) {
  // Children first, so every OnDestroy still finds its parent.
  while (!object->children_.empty()) DestroyNow(object->children_.back());
  if (object->activeInHierarchy_) {
    object->activeSelf_ = false;
    object->PropagateActive(false);
  }
  for (auto& c : object->components_) {
    if (c->destroyed_) continue;
    routines_.StopAll(*c);
    delayedCalls_.CancelAll(*c);
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
  }
  if (object->parent_) object->parent_->RemoveChild(object);
  object->parent_ = nullptr;
  object->transform_.Changed();
  object->destroyPending_ = true;
  destroyedThisFrame_ = true;
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more: loop until quiet.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    std::vector<Component*> components;
    components.swap(pendingComponentDestroy_);
    for (Component* c : components) {
      if (c->destroyed_) continue;
      if (c->object_->activeInHierarchy_) c->Deactivate();
      routines_.StopAll(*c);
      delayedCalls_.CancelAll(*c);
      if (c->awoken_) c->OnDestroy();
      c->destroyed_ = true;
      // Freed only after the scene's own lists have let go of it, below.
      auto& list = c->object_->components_;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
      if (it != list.end()) {
        graveyard_.push_back(std::move(*it));
        list.erase(it);
      }
      destroyedThisFrame_ = true;
    }
    std::vector<SceneObject*> objects;
    objects.swap(pendingDestroy_);
    for (SceneObject* o : objects) {
      if (std::find(keptOnLoad_.begin(), keptOnLoad_.end(), o) != keptOnLoad_.end()) {
        std::erase(keptOnLoad_, o);
      }
      DestroyNow(o);
    }
  }
  if (!destroyedThisFrame_) return;
  destroyedThisFrame_ = false;
  // Dead components first (their pointers die with their objects), then objects.
  std::erase_if(components_, [](const Component* c) { return c->destroyed_; });
  std::erase_if(pendingStarts_, [](const Component* c) { return c->destroyed_; });
  for (TickList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) {
    std::erase_if(list->items, [](const Component* c) { return !c || c->destroyed_; });
    std::erase_if(list->added, [](const Component* c) { return c->destroyed_; });
    list->gaps = false;
  }
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyPending_; });
  graveyard_.clear();
}

// --- scene loading -----------------------------------------------------------

void Scene::RegisterScene(std::string name, std::function<void(Scene&)> builder) {
  sceneBuilders_[std::move(name)] = std::move(builder);
}

void Scene::LoadScene(std::string_view name) {
  if (sceneBuilders_.find(name) == sceneBuilders_.end()) {
    Log::Error("Scene '{}' couldn't be loaded because it is not registered", name);
    return;
  }
  pendingLoad_ = std::string(name);
}

void Scene::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  SceneObject* root = &object->root();
  if (std::find(keptOnLoad_.begin(), keptOnLoad_.end(), root) == keptOnLoad_.end()) keptOnLoad_.push_back(root);
}

void Scene::LoadSceneNow(std::string_view name) {
  if (ticking_) {  // never tear the scene down under a running pass
    LoadScene(name);
    return;
  }
  auto it = sceneBuilders_.find(name);
  if (it == sceneBuilders_.end()) {
    Log::Error("Scene '{}' couldn't be loaded because it is not registered", name);
    return;
  }
  std::vector<SceneObject*> roots;
  RootObjects(roots);
  for (SceneObject* root : roots) {
    if (std::find(keptOnLoad_.begin(), keptOnLoad_.end(), root) == keptOnLoad_.end()) Destroy(root);
  }
  FlushDestroyed();
  activeScene_ = it->first;
  Log::Info("Loading scene '{}'", activeScene_);
  it->second(*this);
  // A load allocates anyway: the store's entries for new keys are made again here, not in play.
  prefs().KeepSpares();
}

void Scene::FlushSceneLoad() {
  if (pendingLoad_.empty()) return;
  std::string name;
  name.swap(pendingLoad_);
  LoadSceneNow(name);
}

}  // namespace zk
