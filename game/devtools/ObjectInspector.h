#pragma once
// The object inspector: the scene's tree with each object's active state (the
// chosen object's ancestors open, its children listed, every other object
// closed with a count of what it holds), the chosen object's transform and
// its components by type with the fields they expose, and the figures of the
// frame: frame count and time, objects, colliders, pooled pieces, store path.
// A few numeric fields can be stepped up and down (a snake's points, the
// camera's zoom). It reads the scene a few times a second while it is shown.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace zk {

class Text;

struct InspectorField {
  InspectorField(std::string name_, std::string value_, std::function<void(int)> nudge_ = {})
      : name(std::move(name_)), value(std::move(value_)), nudge(std::move(nudge_)) {}

  std::string name;
  std::string value;
  // For the few numeric fields worth changing on the fly: one step up (+1) or down (-1).
  std::function<void(int direction)> nudge;
};

class ObjectInspector : public Component {
 public:
  static inline Ref<ObjectInspector> instance;

  // The fields a component exposes; the scene knows the component types.
  using Describe = std::function<void(Component&, std::vector<InspectorField>&)>;
  Describe describe;

  std::vector<Ref<Text>> treeRows;    // top to bottom; a click on row i chooses what it shows
  std::vector<Ref<Text>> detailRows;  // the chosen object
  std::vector<Ref<SceneObject>> nudgeButtons;  // per detail row, shown when its field can be stepped
  Ref<Text> stats;
  Ref<Text> storePath;
  double refreshSeconds = 0.5;  // real time

  struct Entry {
    Ref<SceneObject> object;
    int depth = 0;
  };

  void Awake() override { instance = this; }
  void OnEnable() override { Refresh(); }
  void Update() override;

  void SelectRow(int row);
  // The first object of that name, active or not; false when there is none.
  bool SelectObject(std::string_view name);
  SceneObject* selected() const { return selected_.get(); }
  void ScrollTreeUp();
  void ScrollTreeDown();
  void ScrollDetailsUp();
  void ScrollDetailsDown();
  // Steps the field on that detail row, if it can be; false otherwise.
  bool NudgeUp(int row) { return Nudge(row, +1); }
  bool NudgeDown(int row) { return Nudge(row, -1); }

  void Refresh();
  // The tree as last read, in the order it is listed.
  const std::vector<Entry>& tree() const { return tree_; }
  // What the detail rows hold, all of them (the rows show a window of it).
  const std::vector<std::string>& details() const { return details_; }

  // The component's class name without its namespace.
  static std::string TypeName(const Component& component);

 private:
  void ReadTree();
  void AddEntries(SceneObject& object, int depth);
  void ReadDetails();
  void ReadStats();
  void Fill();
  bool Nudge(int row, int direction);

  Ref<SceneObject> selected_;
  std::vector<Entry> tree_;
  std::vector<std::string> details_;
  std::vector<std::function<void(int)>> nudges_;  // parallel to details_
  std::vector<InspectorField> fields_;
  std::vector<SceneObject*> roots_;
  int treeScroll_ = 0;
  int detailScroll_ = 0;
  double lastRead_ = -1.0;
  double frameTimeSum_ = 0.0;
  int frameTimeCount_ = 0;
  double averageFrameMs_ = 0.0;
};

}  // namespace zk
