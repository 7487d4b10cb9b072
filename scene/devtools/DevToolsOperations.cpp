// The developer tools' operations, for their buttons and the script driver.
#include "game/devtools/DevTools.h"
#include "game/devtools/LogViewer.h"
#include "game/devtools/NotificationTestPanel.h"
#include "game/devtools/ObjectInspector.h"
#include "scene/OperationBinder.h"

namespace zk {

// The specialisations give the binder the current object of each type, read anew at every call, so
// the result may be null. They stand ahead of BindDevToolsOperations because a specialisation must
// be declared before the first use that would instantiate the template.
template <>
DevTools* Instance<DevTools>() { return DevTools::instance.get(); }
template <>
LogViewer* Instance<LogViewer>() { return LogViewer::instance.get(); }
template <>
ObjectInspector* Instance<ObjectInspector>() { return ObjectInspector::instance.get(); }
template <>
NotificationTestPanel* Instance<NotificationTestPanel>() { return NotificationTestPanel::instance.get(); }

// The buttons of the tools' screen refer to these operations by text, such as
// "LogViewer.CycleLevel", so a method renamed here needs its string changed there too.
void BindDevToolsOperations(Binder& b) {
  ZK_OP(DevTools, Toggle);
  ZK_OP(DevTools, Open);
  ZK_OP(DevTools, Close);
  ZK_OP(DevTools, ShowLogViewer);
  ZK_OP(DevTools, ShowInspector);
  ZK_OP(DevTools, ShowNotificationPanel);
  ZK_OP(DevTools, OpenColourDemo);
  ZK_OP(DevTools, OpenMaskDemo);
  ZK_OP(DevTools, BackToGame);
  ZK_OP_INT(LogViewer, SetLevel);
  ZK_OP(LogViewer, CycleLevel);
  ZK_OP_TEXT(LogViewer, SetSearch);
  ZK_OP(LogViewer, TogglePause);
  ZK_OP(LogViewer, ScrollUp);
  ZK_OP(LogViewer, ScrollDown);
  ZK_OP(LogViewer, ScrollToNewest);
  // The tree rows' buttons pass their index as text, "0" to "19", for this integer argument.
  ZK_OP_INT(ObjectInspector, SelectRow);
  // Both halves of the operation's name are given as text here, and the lambda hands the string on
  // to SelectObject unchanged.
  b.String<ObjectInspector>("ObjectInspector", "SelectObject",
                            [](ObjectInspector& i, std::string_view name) { i.SelectObject(name); });
  ZK_OP(ObjectInspector, ScrollTreeUp);
  ZK_OP(ObjectInspector, ScrollTreeDown);
  ZK_OP(ObjectInspector, ScrollDetailsUp);
  ZK_OP(ObjectInspector, ScrollDetailsDown);
  ZK_OP_INT(ObjectInspector, NudgeUp);
  ZK_OP_INT(ObjectInspector, NudgeDown);
  ZK_OP(NotificationTestPanel, ScheduleTest);
  ZK_OP(NotificationTestPanel, CancelTest);
  ZK_OP(NotificationTestPanel, MoreDelay);
  ZK_OP(NotificationTestPanel, LessDelay);
}

}  // namespace zk
