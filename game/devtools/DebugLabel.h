#pragma once
// The one-line label the game writes short diagnostics to ("Authentication
// failed"). It shows over the game while the developer tools are open and for
// `showSeconds` of real time after each write; the last text is kept even
// when no label is in the scene (the tools removed), for the state dump.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace zk {

class SceneObject;
class Text;

class DebugLabel : public Component {
 public:
  static inline Ref<DebugLabel> instance;

  Ref<SceneObject> panel;  // shown while the label is
  Ref<Text> label;
  double showSeconds = 5.0;

  static void Write(std::string_view text);
  // The last text written; empty when none.
  static const std::string& text();
  static void Clear();

  bool shown() const;

  void Awake() override { instance = this; }
  void Update() override;

 private:
  void Show(std::string_view text);

  double writtenAt_ = -1.0;  // real seconds; negative: never
};

}  // namespace zk
