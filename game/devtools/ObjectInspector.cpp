/*
 * Shows the scene's object tree, the chosen object's components and fields, and frame statistics
 * as rows of text. Refresh reads tree, details and statistics, then Fill writes the part scrolled
 * into view; Update repeats it every refreshSeconds, and choosing or nudging runs it at once.
 * selected_ decides which branches the tree opens, so it must be set before Refresh. details_ and
 * nudges_ run side by side, one entry per line, and the row buttons depend on that match.
 */
#include "game/devtools/ObjectInspector.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "game/snakes/SnakeManager.h"

namespace zk {
namespace {

constexpr int kAverageFrames = 30;

std::string Vec3Text(const vec3& v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

bool IsAncestorOrSelf(const SceneObject& object, const SceneObject* of) {
  // Walks up from `of`; a null `of` gives false, so with nothing chosen no branch is open.
  for (const SceneObject* o = of; o; o = o->parent()) {
    if (o == &object) return true;
  }
  return false;
}

}  // namespace

std::string ObjectInspector::TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // The demangler returns a malloc'd buffer, hence std::free as the deleter. If it fails, the raw
  // name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  if (name.rfind("zk::", 0) == 0) name.erase(0, 4);
  return name;
}

void ObjectInspector::Update() {
  const Time& t = time();
  frameTimeSum_ += t.unscaledDeltaTime;
  // Averages whole blocks of 30 frames, not a sliding window: 0.6 s over a block gives 20 ms,
  // shown until the next block is full.
  if (++frameTimeCount_ >= kAverageFrames) {
    averageFrameMs_ = 1000.0 * frameTimeSum_ / frameTimeCount_;
    frameTimeSum_ = 0.0;
    frameTimeCount_ = 0;
  }
  if (lastRead_ < 0.0 || t.realtimeSinceStartup - lastRead_ >= refreshSeconds) Refresh();
}

void ObjectInspector::Refresh() {
  lastRead_ = time().realtimeSinceStartup;
  ReadTree();
  ReadDetails();
  ReadStats();
  Fill();
}

void ObjectInspector::ReadTree() {
  tree_.clear();
  roots_.clear();
  scene().RootObjects(roots_);
  for (SceneObject* root : roots_) AddEntries(*root, 0);
}

void ObjectInspector::AddEntries(SceneObject& object, int depth) {
  // An object waiting for destruction is left out along with its children.
  if (object.destroyPending()) return;
  tree_.push_back({Ref<SceneObject>(&object), depth});
  // Only the chosen object's line is opened: a whole arena would be thousands of rows.
  if (!IsAncestorOrSelf(object, selected_.get())) return;
  for (size_t i = 0; i < object.childCount(); ++i) {
    if (SceneObject* child = object.GetChild(i)) AddEntries(*child, depth + 1);
  }
}

void ObjectInspector::ReadDetails() {
  details_.clear();
  nudges_.clear();
  SceneObject* o = selected_.get();
  if (!o) {
    details_.push_back("Choose an object on the left.");
    nudges_.resize(details_.size());
    return;
  }
  details_.push_back(fmt::format("{}  tag {}  {}", o->name(), o->tag(),
                                 o->activeInHierarchy() ? "active" : o->activeSelf() ? "active, parent inactive"
                                                                                      : "inactive"));
  const Transform& tr = o->transform();
  details_.push_back(fmt::format("  position {}  euler {}", Vec3Text(tr.position()), Vec3Text(tr.eulerAngles())));
  details_.push_back(fmt::format("  scale {}  children {}", Vec3Text(tr.localScale()), o->childCount()));
  for (const auto& c : o->components()) {
    if (!c || c->destroyed()) continue;
    details_.push_back(fmt::format("{}{}", TypeName(*c), c->enabled() ? "" : " (disabled)"));
    // Emptied for each component, so none shows the fields of the one before. Without a describe
    // function just the type names are listed.
    fields_.clear();
    if (describe) describe(*c, fields_);
    for (InspectorField& f : fields_) {
      // Pads with empty nudges so that the field's nudge gets the same index as its line: after
      // four lines, both pushes land on index 4.
      nudges_.resize(details_.size());
      details_.push_back(fmt::format("  {} = {}", f.name, f.value));
      nudges_.push_back(std::move(f.nudge));
    }
  }
  // Lines after the last field, such as a component without fields, get empty nudges too.
  nudges_.resize(details_.size());
}

void ObjectInspector::ReadStats() {
  Text* s = stats.get();
  if (!s) return;
  Scene& sc = scene();
  // Stays "none" without a factory or without a pool in it.
  std::string pooled = "none";
  if (const SnakeManager* factory = SnakeManager::instance.get()) {
    if (const ObjectPool* pool = factory->piecePool()) {
      pooled = fmt::format("{} spare, {} out", pool->spareCount(), pool->liveCount());
    }
  }
  s->text = fmt::format("frame {}  {:.1f} ms ({:.1f} ms average)  objects {}  colliders {}  pooled pieces {}",
                        sc.time().frameCount, 1000.0 * sc.time().unscaledDeltaTime, averageFrameMs_,
                        sc.objectCount(), sc.physics().colliderCount(), pooled);
  if (Text* path = storePath.get()) path->text = "store " + sc.prefs().file().string();
}

void ObjectInspector::Fill() {
  const int treeMax = std::max(0, static_cast<int>(tree_.size()) - static_cast<int>(treeRows.size()));
  // The scroll methods step without a bounds check and rely on this clamp, which also pulls the
  // view back when the tree has shrunk. 30 entries in 12 rows allow a scroll of 18 at most.
  treeScroll_ = std::clamp(treeScroll_, 0, treeMax);
  for (size_t r = 0; r < treeRows.size(); ++r) {
    Text* row = treeRows[r].get();
    if (!row) continue;
    const size_t i = static_cast<size_t>(treeScroll_) + r;
    // Looked up again on each fill, since a scroll can redraw a tree read earlier; an entry whose
    // object is gone leaves a blank row.
    SceneObject* o = i < tree_.size() ? tree_[i].object.get() : nullptr;
    if (!o) {
      row->text.clear();
      continue;
    }
    const bool open = IsAncestorOrSelf(*o, selected_.get());
    std::string closed = !open && o->childCount() > 0 ? fmt::format("  +{}", o->childCount()) : "";
    // The empty string padded to twice the depth makes the indent: six spaces at depth 3.
    row->text = fmt::format("{:{}}{} {}{}", "", 2 * tree_[i].depth, o->activeSelf() ? "[x]" : "[ ]", o->name(),
                            closed);
    row->color = o == selected_.get()      ? Color{1.0f, 0.84f, 0.30f, 1.0f}
                 : o->activeInHierarchy() ? Color{0.86f, 0.89f, 0.97f, 1.0f}
                                           : Color{0.55f, 0.58f, 0.70f, 1.0f};
  }
  const int detailMax = std::max(0, static_cast<int>(details_.size()) - static_cast<int>(detailRows.size()));
  detailScroll_ = std::clamp(detailScroll_, 0, detailMax);
  for (size_t r = 0; r < detailRows.size(); ++r) {
    Text* row = detailRows[r].get();
    if (!row) continue;
    const size_t i = static_cast<size_t>(detailScroll_) + r;
    row->text = i < details_.size() ? details_[i] : std::string();
    if (r < nudgeButtons.size()) {
      const bool can = i < nudges_.size() && static_cast<bool>(nudges_[i]);
      // Compared first, so SetActive is called only on a change.
      if (SceneObject* b = nudgeButtons[r].get(); b && b->activeSelf() != can) b->SetActive(can);
    }
  }
}

bool ObjectInspector::Nudge(int row, int direction) {
  if (row < 0) return false;
  const size_t i = static_cast<size_t>(detailScroll_ + row);
  if (i >= nudges_.size() || !nudges_[i]) return false;
  // Runs before Refresh, which rebuilds nudges_ and reads the changed value back into the rows.
  nudges_[i](direction);
  Refresh();
  return true;
}

void ObjectInspector::SelectRow(int row) {
  if (row < 0 || row >= static_cast<int>(treeRows.size())) return;
  const size_t i = static_cast<size_t>(treeScroll_ + row);
  if (i >= tree_.size()) return;
  // Closing moves the choice to the parent, so the branch around the object stays open. An entry
  // whose object is gone clears the choice.
  SceneObject* o = tree_[i].object.get();
  // A second click on the chosen object closes it again.
  selected_ = o == selected_.get() && o ? Ref<SceneObject>(o->parent()) : Ref<SceneObject>(o);
  detailScroll_ = 0;
  Refresh();
}

bool ObjectInspector::SelectObject(std::string_view name) {
  SceneObject* o = UIEventSystem::FindIncludingInactive(scene(), name);
  if (!o) return false;
  selected_ = o;
  detailScroll_ = 0;
  // Must come before the search below: until the tree is rebuilt around the new choice, the
  // object's row may be hidden in a closed branch.
  Refresh();
  // Bring the chosen row into view.
  for (size_t i = 0; i < tree_.size(); ++i) {
    if (tree_[i].object.get() == o) {
      // Puts the row about half way down: index 20 with 12 rows gives scroll 14, which is the
      // seventh row. Near the end of the tree Fill's clamp lowers it.
      treeScroll_ = std::max(0, static_cast<int>(i) - static_cast<int>(treeRows.size()) / 2);
      break;
    }
  }
  Fill();
  return true;
}

void ObjectInspector::ScrollTreeUp() {
  // May go below zero here; Fill brings it back to 0.
  treeScroll_ -= std::max<int>(1, static_cast<int>(treeRows.size()) / 2);
  Fill();
}

void ObjectInspector::ScrollTreeDown() {
  treeScroll_ += std::max<int>(1, static_cast<int>(treeRows.size()) / 2);
  Fill();
}

void ObjectInspector::ScrollDetailsUp() {
  detailScroll_ -= std::max<int>(1, static_cast<int>(detailRows.size()) / 2);
  Fill();
}

void ObjectInspector::ScrollDetailsDown() {
  // Half a page, or one line if there are fewer than four rows; Fill stops it at the last full
  // page.
  detailScroll_ += std::max<int>(1, static_cast<int>(detailRows.size()) / 2);
  Fill();
}

}  // namespace zk
