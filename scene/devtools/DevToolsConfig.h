#pragma once
// The developer tools' editor-set values: whether the build has them at all,
// how long the debug label stays after a write, the notification bench's
// first delay and the hidden touch gesture.
#include "engine/data/SceneData.h"

namespace zk {

struct DevToolsConfig {
  bool enabled = true;  // false: nothing of the tools is built
  float debugLabelSeconds = 5.0f;
  int testReminderSeconds = 10;
  int cornerTaps = 5;
  float cornerTapSeconds = 2.0f;
};

// Reads "devtools"; throws SceneDataError.
DevToolsConfig ReadDevToolsConfig(const SceneData& data);

}  // namespace zk
