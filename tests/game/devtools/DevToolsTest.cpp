/*
 * Drives the developer tools through a small scene: corner presses carry their own times and
 * decide whether the panel opens, and written text or open tools decide whether the debug label
 * shows. ToolsRig wires the fields under an inactive root and activates it last, so the components
 * start with their panels in place. The label's text is static, so the rig clears it before and
 * after each test.
 */
#include "game/devtools/DevTools.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/devtools/DebugLabel.h"
#include "engine/ui/Text.h"

namespace zk {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct ToolsRig {
  ToolsRig() {
    Log::SetStderr(false);
    DebugLabel::Clear();
    SceneObject* root = scene.CreateObject("DevTools", nullptr, false);
    tools = root->AddComponent<DevTools>();
    tools->toolsPanel = scene.CreateObject("Panel", root, false);
    // Active itself, but held back by the inactive root until the fields below are set.
    SceneObject* labelObject = scene.CreateObject("Label", root);
    label = labelObject->AddComponent<DebugLabel>();
    label->panel = scene.CreateObject("LabelPanel", labelObject, false);
    label->label = label->panel->AddComponent<Text>();
    label->showSeconds = 2.0;
    root->SetActive(true);
  }
  ~ToolsRig() {
    DebugLabel::Clear();
    Log::SetStderr(true);
  }
  void Run(double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) scene.Tick(kFrame);
  }

  Scene scene{1};
  DevTools* tools = nullptr;
  DebugLabel* label = nullptr;
};

TEST(DevToolsTest, FiveQuickTapsInTheTopRightCornerToggle) {
  const vec2 screen{1280.0f, 720.0f};
  const vec2 corner{1270.0f, 10.0f};
  struct Case {
    const char* what;
    std::vector<std::pair<vec2, double>> taps;
    bool opens;
  };
  // Times are seconds given straight to CornerPress, so no frames run. The opening case spans 0.8
  // s, the slow one 2.4 s. The press at the centre leaves three corner presses after it, too few
  // although five were made in all.
  const Case cases[] = {
      {"five in a second", {{corner, 0.0}, {corner, 0.2}, {corner, 0.4}, {corner, 0.6}, {corner, 0.8}}, true},
      {"four are not enough", {{corner, 0.0}, {corner, 0.2}, {corner, 0.4}, {corner, 0.6}}, false},
      {"too slow", {{corner, 0.0}, {corner, 0.6}, {corner, 1.2}, {corner, 1.8}, {corner, 2.4}}, false},
      {"a press elsewhere starts over",
       {{corner, 0.0}, {corner, 0.1}, {{640.0f, 360.0f}, 0.2}, {corner, 0.3}, {corner, 0.4}, {corner, 0.5}},
       false},
      {"the other corners do nothing",
       {{{10.0f, 10.0f}, 0.0}, {{10.0f, 10.0f}, 0.1}, {{10.0f, 10.0f}, 0.2}, {{10.0f, 10.0f}, 0.3}, {{10.0f, 10.0f}, 0.4}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each case, so no presses carry over.
    ToolsRig rig;
    for (const auto& [at, seconds] : c.taps) rig.tools->CornerPress(at, screen, seconds);
    EXPECT_EQ(rig.tools->isOpen(), c.opens);
  }
  // Five more close them again.
  ToolsRig rig;
  for (int round = 0; round < 2; ++round) {
    // Round 0 presses at 0.0 to 0.4 s, round 1 at 10.0 to 10.4 s, so the two runs cannot merge.
    for (int i = 0; i < 5; ++i) rig.tools->CornerPress(corner, screen, 10.0 * round + 0.1 * i);
    EXPECT_EQ(rig.tools->isOpen(), round == 0);
  }
}

TEST(DevToolsTest, TheDebugLabelShowsAfterAWriteAndWhileTheToolsAreOpen) {
  ToolsRig rig;
  rig.Run(0.1);
  EXPECT_FALSE(rig.label->shown());
  DebugLabel::Write("Authentication failed");
  // No tick in between: the write itself must show the label.
  EXPECT_TRUE(rig.label->shown());
  EXPECT_EQ(rig.label->label->text, "Authentication failed");
  // Outlasts the rig's showSeconds of 2.0.
  rig.Run(2.5);
  EXPECT_FALSE(rig.label->shown()) << "gone a while after the write";
  rig.tools->Open();
  rig.Run(0.1);
  EXPECT_TRUE(rig.label->shown()) << "back while the tools are open";
  rig.tools->Toggle();
  rig.Run(0.1);
  EXPECT_FALSE(rig.label->shown());
  // Hiding the label keeps its text.
  EXPECT_EQ(DebugLabel::text(), "Authentication failed");
}

}  // namespace
}  // namespace zk
