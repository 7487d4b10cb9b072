#pragma once
// A node of the scene: name, tag, active flag, parent and ordered children, a
// transform and the components attached to it. Owned by the Scene.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/BlockPool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace zk {

class Scene;

class SceneObject : public Object {
 public:
  // Short lists made with every copy of a template: from the pool, not the heap.
  using ChildList = std::vector<SceneObject*, PoolAllocator<SceneObject*>>;
  using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Reparents; by default the world position, rotation and scale are kept.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  SceneObject* parent() const { return parent_; }
  SceneObject& root();
  size_t childCount() const { return children_.size(); }
  // Room for this many children, so adding them later allocates nothing.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  SceneObject* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  size_t siblingIndex() const;
  // Last among its parent's children: drawn, and hit by presses, over its siblings.
  void SetAsLastSibling();
  // Direct child by name, or a path "a/b/c" of names.
  SceneObject* FindChild(std::string_view path) const;
  bool IsChildOf(const SceneObject& ancestor) const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return scene_; }
  bool destroyPending() const { return destroyPending_; }

  // Adds a component; on an object active in hierarchy its Awake and OnEnable run at once.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    // A hook T leaves alone is Component's own: such a component never joins that pass.
    using Hook = void (Component::*)();
    raw->tickHooks_ = static_cast<uint8_t>((std::is_same_v<decltype(&T::FixedUpdate), Hook> ? 0 : 1) |
                                           (std::is_same_v<decltype(&T::Update), Hook> ? 0 : 2) |
                                           (std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0 : 4));
    Attach(std::move(owned));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    }
  }
  // Depth first from this object; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (SceneObject* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const ComponentList& components() const { return components_; }

 private:
  friend class Scene;

  void Attach(std::unique_ptr<Component> component);
  // Walks the subtree after a change of activeInHierarchy.
  void PropagateActive(bool active);
  void RemoveChild(SceneObject* child);

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  SceneObject* parent_ = nullptr;
  ChildList children_;
  ComponentList components_;
  Transform transform_;
};

}  // namespace zk
