/*
 * Turns the scene data's devtools values into one struct, each number read together with the
 * lowest and highest value it may have.
 */
#include "scene/devtools/DevToolsConfig.h"

#include "game/devtools/NotificationTestPanel.h"

namespace zk {

DevToolsConfig ReadDevToolsConfig(const SceneData& data) {
  DevToolsConfig c;
  c.enabled = data.GetBool("devtools.enabled");
  c.debugLabelSeconds = data.GetFloat("devtools.debugLabelSeconds", 0.5f, 600.0f);
  // Takes its limits from the panel's own constants, so changing them there also moves the range
  // accepted here.
  c.testReminderSeconds = data.GetInt("devtools.testReminderSeconds", NotificationTestPanel::kMinDelay,
                                      NotificationTestPanel::kMaxDelay);
  // Fewer than three taps could come by chance.
  c.cornerTaps = data.GetInt("devtools.cornerTaps", 3, 20);
  c.cornerTapSeconds = data.GetFloat("devtools.cornerTapSeconds", 0.5f, 10.0f);
  return c;
}

}  // namespace zk
