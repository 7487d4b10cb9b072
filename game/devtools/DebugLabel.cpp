/*
 * Keeps the last diagnostic text in a function-local static, apart from any label object. A write
 * also goes to the live label, which copies the text, stamps the time and sets its panel at once.
 * From then on Update decides again each frame from the text, the tools' state and the stamp's
 * age.
 */
#include "game/devtools/DebugLabel.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/devtools/DevTools.h"

namespace zk {
namespace {

std::string& LastText() {
  static std::string text;
  return text;
}

}  // namespace

void DebugLabel::Write(std::string_view text) {
  LastText() = text;
  if (DebugLabel* shown = instance.get()) shown->Show(text);
}

const std::string& DebugLabel::text() { return LastText(); }

void DebugLabel::Clear() {
  LastText().clear();
  if (DebugLabel* shown = instance.get()) {
    // Back to the never-written mark; the panel goes at the next Update.
    shown->writtenAt_ = -1.0;
    if (Text* t = shown->label.get()) t->text.clear();
  }
}

void DebugLabel::Show(std::string_view text) {
  if (Text* t = label.get()) t->text = text;
  writtenAt_ = scene().time().realtimeSinceStartup;
  Update();
}

bool DebugLabel::shown() const {
  const SceneObject* p = panel.get();
  return p && p->activeSelf();
}

void DebugLabel::Update() {
  const DevTools* tools = DevTools::instance.get();
  const bool recent = writtenAt_ >= 0.0 && scene().time().realtimeSinceStartup - writtenAt_ < showSeconds;
  const bool want = !LastText().empty() && ((tools && tools->isOpen()) || recent);
  SceneObject* p = panel.get();
  if (p && p->activeSelf() != want) p->SetActive(want);
}

}  // namespace zk
