#pragma once
// A short notice with the address when a link could not be opened (no
// desktop opener): the player can still type it into a browser. It closes
// with its OK button or by itself after a few seconds of real time.
#include <string>

#include "engine/scene/Component.h"

namespace zk {

class SceneObject;
class Text;

class LinkNotice : public Component {
 public:
  static constexpr double kShownSeconds = 8.0;
  static constexpr size_t kShownLength = 90;  // longer addresses are cut with "..."

  Ref<SceneObject> panel;  // shown while there is a notice
  Ref<Text> address;

  void Update() override;
  void Close();
  // The address as the notice shows it.
  static std::string Shown(const std::string& url);

 private:
  double closeAt_ = 0.0;  // real time since start-up
};

}  // namespace zk
