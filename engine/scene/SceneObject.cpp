/*
 * Keeps a tree of scene objects and carries activation through it. An object is active in the
 * hierarchy only when its own flag is set and its parent, if it has one, is active too; SetActive
 * and SetParent recompute that state and hand a difference to PropagateActive, which runs the
 * component hooks. Children are held as plain pointers, while components are owned by their
 * object.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace zk {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  c->transform_ = &transform_;
  components_.push_back(std::move(component));
  // The back links and ownership are in place before this, because Activate can run hooks that
  // reach for the object or its transform.
  scene_.RegisterComponent(c);
  if (activeInHierarchy_) c->Activate();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const bool nowActive = active && (!parent_ || parent_->activeInHierarchy_);
  if (nowActive != activeInHierarchy_) PropagateActive(nowActive);
}

void SceneObject::PropagateActive(bool active) {
  // Parent first, then children in order, both ways. A hook may change the
  // tree under us, so walk by index and re-check each step.
  activeInHierarchy_ = active;
  // The count is fixed up front: a component added by a hook during this loop was already
  // activated by Attach if the object is active, so it needs no visit.
  const size_t count = components_.size();
  for (size_t i = 0; i < count && activeInHierarchy_ == active; ++i) {
    Component* c = components_[i].get();
    if (active) {
      c->Activate();
    } else {
      c->Deactivate();
    }
  }
  if (activeInHierarchy_ != active) return;  // a hook flipped us back; that call walked the children
  for (size_t i = 0; i < children_.size(); ++i) {
    SceneObject* child = children_[i];
    // A child switched off by itself stays inactive, and its subtree with it. One that a hook
    // already brought to the target state is not walked twice.
    if (child->activeSelf_ && child->activeInHierarchy_ != active) child->PropagateActive(active);
  }
}

void SceneObject::RemoveChild(SceneObject* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  // Refusing itself and its own descendants keeps the tree free of cycles, which would make root()
  // and IsChildOf loop forever.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // Poses held back below land under the old parent, where they were made.
  if (transform_.keeper_ || transform_.heldBelow_) transform_.HandOverBeforeChange();
  // Read before relinking, since world values are worked out through the current parent.
  const vec3 position = transform_.position();
  const quat rotation = transform_.rotation();
  const vec3 scale = transform_.lossyScale();
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  transform_.Changed();
  if (worldPositionStays) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    const vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : vec3(1.0f);
    // World scale 2 under a parent of scale 4 gives local scale 0.5.
    transform_.SetLocalScale(SafeDivide(scale, parentScale));
  }
  const bool nowActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (nowActive != activeInHierarchy_) PropagateActive(nowActive);
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

size_t SceneObject::siblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  // Moves this object to the end and keeps the others in order: B in A, B, C, D gives A, C, D, B.
  if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const SceneObject* child : current->children_) {
      if (child->name_ == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this object and yields null.
  return current == this ? nullptr : const_cast<SceneObject*>(current);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

}  // namespace zk
