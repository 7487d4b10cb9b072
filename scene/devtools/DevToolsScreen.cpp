/*
 * Builds the developer tools' overlay and the debug label under one root object and connects them
 * to their game components. BuildDevTools binds the operations, creates the root inactive, lays
 * out the panel with its row of buttons and lets one helper fill each tab. Each helper adds the
 * tab's component and stores in it the texts it is to write to. Buttons carry the names of
 * operations instead of pointers, so a press finds its component through the scene's operations.
 * The root is switched on last, when the references are in place.
 */
#include "scene/devtools/DevToolsScreen.h"

#include <fmt/format.h>

#include <string>
#include <tuple>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/devtools/DebugLabel.h"
#include "game/devtools/DevTools.h"
#include "game/devtools/LogViewer.h"
#include "game/devtools/NotificationTestPanel.h"
#include "game/devtools/ObjectInspector.h"
#include "scene/OperationBinder.h"
#include "scene/SceneBuilder.h"
#include "scene/SceneConfig.h"
#include "scene/ScreenStyle.h"
#include "scene/devtools/Inspection.h"

namespace zk {
namespace {

// Over everything the game shows, adverts and loading covers included.
constexpr int kToolsOrder = 70;
// Higher than the tools' own order, so the label can still be read while the panel is open.
constexpr int kLabelOrder = 75;

const Color kToolsBack{0.02f, 0.03f, 0.09f, 0.93f};
const Color kRowBack{1.0f, 1.0f, 1.0f, 0.03f};
const Color kLabelBack{0.35f, 0.05f, 0.08f, 0.9f};

// Reference pixels.
constexpr float kPanelTop = 64.0f;
constexpr float kBarHeight = 44.0f;
constexpr int kRowFont = 16;
constexpr float kRowHeight = 23.0f;
// At 23 pixels a row, 21 rows from 62 down end at 545; the status line then takes 551 to 574,
// inside the body's 588. More rows or a taller row need that sum done again.
constexpr int kLogRows = 21;
constexpr int kTreeRows = 20;
constexpr int kDetailRows = 20;

// Makes one left-aligned line without a shadow, placed by its top left corner and empty until
// someone writes to it. The height stays kRowHeight whatever font is passed, so a larger font
// still has to fit 23 pixels.
Text* Row(Scene& scene, const std::string& name, SceneObject* parent, vec2 at, float width, int font = kRowFont) {
  Text* t = Caption(Pinned(scene, name.c_str(), parent, {0.0f, 0.0f}, at, {width, kRowHeight}), "", font,
                    Color::white);
  t->alignment = Text::Alignment::Left;
  t->shadow = false;
  return t;
}

// Passes no operation to LabelledButton, because it is attached afterwards, where an optional text
// argument can go with it.
SceneObject* SmallButton(Scene& scene, const char* name, SceneObject* parent, vec2 at, float width, const Color& color,
                         const char* operation, std::string label, const char* argument = nullptr) {
  SceneObject* b = LabelledButton(scene, name, parent, {0.0f, 0.0f}, at, {width, 38.0f}, color, nullptr,
                                  std::move(label), 18);
  auto* button = b->GetComponent<Button>();
  if (argument) {
    button->onClick.AddOperation(operation, std::string(argument));
  } else {
    button->onClick.AddOperation(operation);
  }
  return b;
}

// Lays the toolbar out from left to right with x as a cursor: each step is the button's width plus
// a gap of 12, so the first button at 24 with a width of 120 puts the next at 156. Changing a
// width means changing the step after it.
void BuildLogTab(Scene& scene, SceneObject* tab) {
  auto* viewer = tab->AddComponent<LogViewer>();
  float x = 24.0f;
  const float y = 12.0f;
  // The viewer is given the button's own caption, so the level can be shown on the button itself.
  // The lookup relies on LabelledButton naming its text child "Label".
  viewer->levelLabel = SmallButton(scene, "LogLevelButton", tab, {x, y}, 120.0f, style::kSlate,
                                   "LogViewer.CycleLevel", "ALL")
                           ->FindChild("Label")
                           ->GetComponent<Text>();
  x += 132.0f;
  viewer->pauseLabel = SmallButton(scene, "LogPauseButton", tab, {x, y}, 120.0f, style::kSlate,
                                   "LogViewer.TogglePause", "PAUSE")
                           ->FindChild("Label")
                           ->GetComponent<Text>();
  x += 132.0f;
  SmallButton(scene, "LogUpButton", tab, {x, y}, 90.0f, style::kSlate, "LogViewer.ScrollUp", "UP");
  x += 102.0f;
  SmallButton(scene, "LogDownButton", tab, {x, y}, 90.0f, style::kSlate, "LogViewer.ScrollDown", "DOWN");
  x += 102.0f;
  SmallButton(scene, "LogNewestButton", tab, {x, y}, 120.0f, style::kSlate, "LogViewer.ScrollToNewest", "NEWEST");
  x += 140.0f;
  SceneObject* fieldObject = Pinned(scene, "LogSearchField", tab, {0.0f, 0.0f}, {x, y}, {420.0f, 38.0f});
  Panel(fieldObject, style::kPanel, 10.0f);
  auto* field = fieldObject->AddComponent<InputField>();
  field->placeholder = "search the log";
  field->fontSize = 18;
  field->characterLimit = 60;
  // The listener belongs to the field and may be called when the viewer is gone, so it keeps a
  // weak reference and looks the viewer up at each change of the text.
  Ref<LogViewer> self = viewer;
  field->onValueChanged.AddListener([self](std::string_view text) {
    if (LogViewer* v = self.get()) v->SetSearch(text);
  });
  // Appended from top to bottom, so a row's index in the viewer is also its place on the screen.
  for (int i = 0; i < kLogRows; ++i) {
    viewer->rows.emplace_back(
        Row(scene, fmt::format("LogRow {}", i), tab, {24.0f, 62.0f + kRowHeight * static_cast<float>(i)}, 1190.0f));
  }
  Text* status = Row(scene, "LogStatus", tab, {24.0f, 62.0f + kRowHeight * kLogRows + 6.0f}, 1190.0f, 16);
  status->color = style::kMuted;
  viewer->status = status;
}

void BuildInspectorTab(Scene& scene, SceneObject* tab) {
  auto* inspector = tab->AddComponent<ObjectInspector>();
  // Supplies the field descriptions from outside, so the list of known component types is kept in
  // one place, in DescribeComponent.
  inspector->describe = DescribeComponent;
  Text* stats = Row(scene, "InspectorStats", tab, {24.0f, 2.0f}, 1190.0f);
  stats->color = style::kGold;
  inspector->stats = stats;
  Text* store = Row(scene, "InspectorStore", tab, {24.0f, 24.0f}, 1190.0f);
  store->color = style::kMuted;
  inspector->storePath = store;
  for (int i = 0; i < kTreeRows; ++i) {
    const vec2 at{24.0f, 54.0f + kRowHeight * static_cast<float>(i)};
    SceneObject* row = Pinned(scene, fmt::format("TreeRow {}", i).c_str(), tab, {0.0f, 0.0f}, at, {440.0f, kRowHeight});
    Panel(row, kRowBack, 0.0f);
    // The index is fixed when the button is built and names a visible row, 0 to 19, not a
    // particular object of the tree.
    row->AddComponent<Button>()->onClick.AddOperation("ObjectInspector.SelectRow", std::to_string(i));
    // The text is a child of the row, so its position counts from the row's corner: 6 pixels in,
    // and 6 + 430 stays within the row's 440.
    inspector->treeRows.emplace_back(Row(scene, "Label", row, {6.0f, 0.0f}, 430.0f));
  }
  for (int i = 0; i < kDetailRows; ++i) {
    const float y = 54.0f + kRowHeight * static_cast<float>(i);
    inspector->detailRows.emplace_back(Row(scene, fmt::format("DetailRow {}", i), tab, {490.0f, y}, 640.0f));
    // "-" and "+" beside a field that can be stepped.
    SceneObject* nudge = Pinned(scene, fmt::format("Nudge {}", i).c_str(), tab, {0.0f, 0.0f}, {1140.0f, y},
                                {92.0f, kRowHeight});
    // Hidden until a field needs it. The inspector gets this parent and not the two buttons, so a
    // single switch shows or hides both.
    nudge->SetActive(false);
    const std::string row = std::to_string(i);
    // Both buttons pass the same row index and differ in the operation they call. At 0 and 48 with
    // a width of 44 they leave a gap of 4 and fill the parent's 92 pixels.
    for (const auto& [label, operation, x] : {std::tuple{"-", "ObjectInspector.NudgeDown", 0.0f},
                                              std::tuple{"+", "ObjectInspector.NudgeUp", 48.0f}}) {
      SceneObject* b = LabelledButton(scene, label[0] == '-' ? "NudgeDownButton" : "NudgeUpButton", nudge,
                                      {0.0f, 0.0f}, {x, 0.0f}, {44.0f, kRowHeight - 1.0f}, style::kSlate, nullptr,
                                      label, 16);
      b->GetComponent<Button>()->onClick.AddOperation(operation, row);
    }
    // One entry for each detail row, added in the same pass, so an index means the same line in
    // detailRows and nudgeButtons.
    inspector->nudgeButtons.emplace_back(nudge);
  }
  // Below both columns: 54 + 20 * 23 + 8 = 522, and the buttons' 38 pixels end at 560, inside the
  // body. The height is taken from the tree's row count, so the detail column must not become the
  // longer one.
  const float y = 54.0f + kRowHeight * kTreeRows + 8.0f;
  SmallButton(scene, "TreeUpButton", tab, {24.0f, y}, 100.0f, style::kSlate, "ObjectInspector.ScrollTreeUp", "UP");
  SmallButton(scene, "TreeDownButton", tab, {136.0f, y}, 100.0f, style::kSlate, "ObjectInspector.ScrollTreeDown",
              "DOWN");
  SmallButton(scene, "DetailUpButton", tab, {490.0f, y}, 100.0f, style::kSlate, "ObjectInspector.ScrollDetailsUp",
              "UP");
  SmallButton(scene, "DetailDownButton", tab, {602.0f, y}, 100.0f, style::kSlate,
              "ObjectInspector.ScrollDetailsDown", "DOWN");
}

void BuildNotificationTab(Scene& scene, SceneObject* tab, const DevToolsConfig& config) {
  auto* panel = tab->AddComponent<NotificationTestPanel>();
  // The starting delay was held to the panel's own limits when the config was read, so it is taken
  // over as it is.
  panel->delaySeconds = config.testReminderSeconds;
  Text* delay = Row(scene, "TestDelay", tab, {24.0f, 18.0f}, 300.0f, 20);
  delay->color = style::kGold;
  panel->delayLabel = delay;
  SmallButton(scene, "LessDelayButton", tab, {330.0f, 12.0f}, 60.0f, style::kSlate, "NotificationTestPanel.LessDelay",
              "-");
  SmallButton(scene, "MoreDelayButton", tab, {400.0f, 12.0f}, 60.0f, style::kSlate, "NotificationTestPanel.MoreDelay",
              "+");
  SmallButton(scene, "ScheduleTestButton", tab, {480.0f, 12.0f}, 200.0f, style::kGreen,
              "NotificationTestPanel.ScheduleTest", "SCHEDULE");
  SmallButton(scene, "CancelTestButton", tab, {692.0f, 12.0f}, 200.0f, style::kRed, "NotificationTestPanel.CancelTest",
              "CANCEL TEST");
  Text* pendingHead = Row(scene, "PendingHeader", tab, {24.0f, 70.0f}, 600.0f, 20);
  pendingHead->text = "Pending";
  pendingHead->color = style::kMuted;
  // Six rows from 100 end at 238, which leaves 22 pixels before the next heading at 260.
  for (int i = 0; i < 6; ++i) {
    panel->pendingRows.emplace_back(
        Row(scene, fmt::format("PendingRow {}", i), tab, {40.0f, 100.0f + kRowHeight * static_cast<float>(i)}, 1100.0f));
  }
  Text* dueHead = Row(scene, "DueHeader", tab, {24.0f, 260.0f}, 600.0f, 20);
  dueHead->text = "Came due";
  dueHead->color = style::kMuted;
  // Ten rows from 290 end at 520, still inside the body's 588.
  for (int i = 0; i < 10; ++i) {
    panel->dueRows.emplace_back(
        Row(scene, fmt::format("DueRow {}", i), tab, {40.0f, 290.0f + kRowHeight * static_cast<float>(i)}, 1100.0f));
  }
}

}  // namespace

DevTools* BuildDevTools(Scene& scene, const SceneConfig& config) {
  const DevToolsConfig& c = config.devtools;
  // Leaves before anything is bound or created, so callers must expect null and no tools objects
  // in the scene.
  if (!c.enabled) return nullptr;
  {
    // The binder is only a helper for registering, so its life ends with this block; the
    // operations go into the scene's own set.
    Binder b(&scene.operations(), nullptr);
    BindDevToolsOperations(b);
  }
  // Stays inactive while the tree is put together, so the components do not start with half of
  // their references; the last step switches it on.
  SceneObject* root = scene.CreateObject("DevTools", nullptr, false);
  auto* tools = root->AddComponent<DevTools>();
  tools->colourDemoScene = kColourDemoSceneName;
  tools->maskDemoScene = kMaskDemoSceneName;
  tools->gameScene = kGameSceneName;
  tools->cornerTaps = c.cornerTaps;
  tools->cornerTapSeconds = c.cornerTapSeconds;

  SceneObject* panel = CanvasScreen(scene, "DevToolsPanel", root, false, kToolsOrder);
  // Starts at 64 and is 648 high, which leaves a margin of 8 below it in the 720 pixel reference
  // view.
  SceneObject* back = Pinned(scene, "DevToolsBack", panel, {0.5f, 0.0f}, {0.0f, kPanelTop}, {1256.0f, 720.0f - kPanelTop - 8.0f});
  Panel(back, kToolsBack, 12.0f);
  struct TabButton {
    const char* name;
    const char* operation;
    const char* label;
    Color color;
  };
  const TabButton buttons[] = {
      {"DevLogButton", "DevTools.ShowLogViewer", "LOG", style::kBlue},
      {"DevInspectorButton", "DevTools.ShowInspector", "INSPECTOR", style::kBlue},
      {"DevNotificationsButton", "DevTools.ShowNotificationPanel", "NOTIFICATIONS", style::kBlue},
      {"DevColourDemoButton", "DevTools.OpenColourDemo", "COLOURS DEMO", style::kSlate},
      {"DevMaskDemoButton", "DevTools.OpenMaskDemo", "MASKS DEMO", style::kSlate},
      {"DevCloseButton", "DevTools.Close", "CLOSE", style::kRed},
  };
  // Six buttons of 194 at steps of 206 end at 14 + 5 * 206 + 194 = 1238, inside the backing's
  // 1256. A seventh would not fit without narrower buttons.
  float x = 14.0f;
  for (const TabButton& t : buttons) {
    SceneObject* b = LabelledButton(scene, t.name, back, {0.0f, 0.0f}, {x, 10.0f}, {194.0f, kBarHeight}, t.color,
                                    t.operation, t.label, 18);
    // The string_view makes this a comparison of the text; two plain char pointers would be
    // compared by address. Close gets the default selection, and the string must match its entry
    // in the table above.
    if (t.operation == std::string_view("DevTools.Close")) b->GetComponent<Button>()->defaultSelected = true;
    x += 206.0f;
  }
  // Takes the rest of the backing under the button bar: 60 + 588 gives its full height of 648.
  SceneObject* body = Pinned(scene, "DevToolsBody", back, {0.0f, 0.0f}, {0.0f, 60.0f}, {1256.0f, 720.0f - kPanelTop - 68.0f});
  // The tabs share the whole body and lie over one another, so they all begin hidden and showing
  // one requires the others to be off.
  auto tabObject = [&](const char* name) {
    SceneObject* o = scene.CreateObject(name, body, false);
    o->AddComponent<UIRect>()->Stretch();
    return o;
  };
  SceneObject* logTab = tabObject("LogViewerTab");
  BuildLogTab(scene, logTab);
  SceneObject* inspectorTab = tabObject("InspectorTab");
  BuildInspectorTab(scene, inspectorTab);
  SceneObject* notificationTab = tabObject("NotificationTab");
  BuildNotificationTab(scene, notificationTab, c);
  tools->toolsPanel = panel;
  tools->logTab = logTab;
  tools->inspectorTab = inspectorTab;
  tools->notificationTab = notificationTab;

  // The canvas is active while the panel inside it starts hidden. DebugLabel sits on the canvas,
  // so hiding the panel does not switch off the component that has to show it again.
  SceneObject* labelCanvas = CanvasScreen(scene, "DebugLabelCanvas", root, true, kLabelOrder);
  auto* label = labelCanvas->AddComponent<DebugLabel>();
  label->showSeconds = c.debugLabelSeconds;
  SceneObject* labelPanel = scene.CreateObject("DebugLabelPanel", labelCanvas, false);
  labelPanel->AddComponent<UIRect>()->Pin({0.5f, 0.0f}, {0.0f, 14.0f}, {640.0f, 40.0f});
  UIImage* labelBack = Panel(labelPanel, kLabelBack, 10.0f);
  labelBack->raycastTarget = false;  // never in the way of a press
  label->panel = labelPanel;
  // Takes the current static text as its start, so something written before this object existed is
  // not lost.
  label->label = PinnedCaption(scene, "DebugLabelText", labelPanel, {0.5f, 0.5f}, {}, {620.0f, 34.0f},
                               DebugLabel::text(), 20, style::kGold);
  root->SetActive(true);
  return tools;
}

}  // namespace zk
