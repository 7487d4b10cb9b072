#pragma once
// A template: a factory that builds an object tree with its editor-set values.
// The scene makes the root inactive while the factory runs, then applies the
// template's own active flag, so an active template's components get Awake
// and OnEnable inside the copy call, after the whole tree exists.
#include <functional>
#include <string>

namespace zk {

class SceneObject;

struct Prefab {
  std::string name;
  bool active = true;
  std::function<void(SceneObject& root)> build;

  bool valid() const { return static_cast<bool>(build); }
};

}  // namespace zk
