/*
 * Collects the developer tools' state into one ordered JSON object, reading the tools, the debug
 * label and the demo scene through static references, each of which may be empty.
 */
#include "scene/devtools/DevToolsDump.h"

#include "engine/scene/Scene.h"
#include "game/devtools/DebugLabel.h"
#include "game/devtools/DemoScene.h"
#include "game/devtools/DevTools.h"

namespace zk {

nlohmann::ordered_json DevToolsJson(Scene& scene) {
  nlohmann::ordered_json out;
  const DevTools* tools = DevTools::instance.get();
  out["present"] = tools != nullptr;
  out["open"] = tools && tools->isOpen();
  // Indexed by the numeric value of the current tab, so the names must keep the enum's order and a
  // new tab needs a name here.
  const char* tabs[] = {"log", "inspector", "notifications"};
  out["tab"] = tools ? nlohmann::ordered_json(tabs[static_cast<int>(tools->tab())]) : nlohmann::ordered_json(nullptr);
  const DebugLabel* label = DebugLabel::instance.get();
  out["debugLabel"] = DebugLabel::text();
  out["debugLabelShown"] = label && label->shown();
  out["scene"] = scene.activeSceneName();
  if (const DemoScene* demo = DemoScene::instance.get()) {
    out["demo"] = {{"kind", demo->kind},
                   {"colorTemplates", demo->colorTemplates},
                   {"characters", demo->characters},
                   {"patternSkins", demo->patternSkins},
                   {"masks", demo->masks}};
  } else {
    // Outside a demo scene the key is still written, as null.
    out["demo"] = nullptr;
  }
  return out;
}

}  // namespace zk
