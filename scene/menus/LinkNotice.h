#pragma once
// A short notice with the address when a link could not be opened (no
// desktop opener): the player can still type it into a browser. The share
// button shows the game's address the same way. It closes with its OK button
// or by itself after a few seconds of real time.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace zk {

class SceneObject;
class Text;

class LinkNotice : public Component {
 public:
  static constexpr double kShownSeconds = 8.0;
  static constexpr size_t kShownLength = 90;  // longer addresses are cut with "..."

  static constexpr std::string_view kUnopenedHeading = "No browser could be started. The address:";
  static constexpr std::string_view kShareHeading = "Share Zembrak with this address:";
  static constexpr std::string_view kSharedHeading = "Share Zembrak: the address is on your clipboard";

  Ref<SceneObject> panel;  // shown while there is a notice
  Ref<Text> heading;
  Ref<Text> address;

  void Update() override;
  // Shows `url` under `title` now, for the notice's seconds.
  void Show(std::string_view title, const std::string& url);
  // The share button: the address shown, and put on the clipboard where there is one.
  void Share(const std::string& url);
  void Close();
  // The address as the notice shows it.
  static std::string Shown(const std::string& url);

 private:
  double closeAt_ = 0.0;  // real time since start-up
};

}  // namespace zk
