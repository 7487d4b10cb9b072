/*
 * Builds the menu's list of replays and binds the operations its buttons call. A fixed set of rows
 * is laid out once, and ReplaysScreen gets references to the rows, their lines and star labels,
 * the message and the page text, to fill them for the page on show. Two platform flags shape the
 * result: one adds the file buttons, the other the entry in the main menu.
 */
#include "scene/replay/ReplaysScreenBuild.h"

#include <fmt/format.h>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/replay/ReplayButtons.h"
#include "game/replay/ReplaysScreen.h"
#include "scene/OperationBinder.h"
#include "scene/ScreenStyle.h"

namespace zk {

using namespace style;

// Looks the screen up at the time of the call, so an operation bound early still finds the
// component made later; the result is null while there is none.
template <>
ReplaysScreen* Instance<ReplaysScreen>() { return ReplaysScreen::instance.get(); }
// Needed for the Watch operation alone; no ReplayButtons component is created here.
template <>
ReplayButtons* Instance<ReplayButtons>() { return ReplayButtons::instance.get(); }

// The screen is built on every platform, even where the menu gets no button for it. The references
// it hands to the list must cover all kRows rows.
void BuildReplaysScreen(Scene& scene, GameManager& game) {
  // The list lives beside its hidden screen, so that it is there to open it.
  auto* list = scene.CreateObject("Replays")->AddComponent<ReplaysScreen>();
  SceneObject* screen = CanvasScreen(scene, "ReplaysScreen", &list->gameObject(), false, kPromptOrder);
  list->screen = screen;
  Backdrop(scene, screen, kDim);
  const vec2 size{1100.0f, 640.0f};
  SceneObject* panel = Pinned(scene, "Panel", screen, {0.5f, 0.5f}, {}, size);
  Panel(panel, kPanel, 30.0f);
  // The title beside BACK leaves the top right for a word on a replay that does not play.
  PinnedCaption(scene, "Title", panel, {0.0f, 0.0f}, {184.0f, 20.0f}, {300.0f, 60.0f}, "REPLAYS", 46, kGold);
  list->message = PinnedCaption(scene, "Message", panel, {1.0f, 0.0f}, {-30.0f, 30.0f}, {560.0f, 44.0f}, "", 18,
                                kGold);
  list->message->alignment = Text::Alignment::Right;
  SceneObject* back = LabelledButton(scene, "ReplaysBack", panel, {0.0f, 0.0f}, {24.0f, 24.0f}, {140.0f, 56.0f}, kSlate,
                                     "ReplaysScreen.Close", "BACK", 26);
  back->GetComponent<Button>()->cancel = true;  // Escape and the gamepad's back
  // Where replays are also the player's files, each row has a SAVE too: the line narrows to make room.
  const bool files = scene.platform().canExchangeReplayFiles;
  // PLAY begins 320 from the right of the 1040 wide row, at 720, so a line from 20 to 700 clears
  // it. SAVE begins 392 from the right, at 648, and the line then has to end at 620.
  const float lineWidth = files ? 600.0f : 680.0f;
  list->narrowLines = files;
  for (int r = 0; r < ReplaysScreen::kRows; ++r) {
    const size_t i = static_cast<size_t>(r);
    // The argument is the row on the screen, 0 for the top one. It stays the same when the page
    // turns, so ReplaysScreen has to work out which replay the row shows.
    const std::string arg = std::to_string(r);
    // Rows are 76 high and 86 apart. Five of them end at 104 + 4 × 86 + 76 = 524, above the bottom
    // buttons that begin at 640 - 44 - 52 = 544; a sixth would cover them.
    SceneObject* row = Pinned(scene, "Row", panel, {0.5f, 0.0f}, {0.0f, 104.0f + 86.0f * static_cast<float>(r)},
                              {1040.0f, 76.0f});
    Panel(row, kPanelSoft, 18.0f);
    list->rows[i] = row;
    list->lines[i] = PinnedCaption(scene, "Line", row, {0.0f, 0.5f}, {20.0f, 0.0f}, {lineWidth, 40.0f}, "", 22,
                                   Color::white);
    // LabelledButton gets no operation here because this one needs the row as its argument, so it
    // is added to onClick afterwards.
    const auto rowButton = [&](const char* name, float right, float width, const Color& color, const char* label,
                               int fontSize, const char* operation) {
      SceneObject* b = LabelledButton(scene, name, row, {1.0f, 0.5f}, {right, 0.0f}, {width, 56.0f}, color, nullptr,
                                      label, fontSize);
      b->GetComponent<Button>()->onClick.AddOperation(operation, arg);
      return b;
    };
    SceneObject* play = rowButton("ReplayPlay", -200.0f, 120.0f, kGreen, "PLAY", 24, "ReplaysScreen.Play");
    if (r == 0) play->GetComponent<Button>()->defaultSelected = true;
    SceneObject* star =
        rowButton("ReplayStar", -132.0f, 56.0f, kSlate, "☆", 28, "ReplaysScreen.Star");
    // The screen is still inactive, so the search is told to take in inactive objects too. The
    // label is kept because its sign changes with the star.
    list->starLabels[i] = star->GetComponentInChildren<Text>(true);
    rowButton("ReplayDelete", -16.0f, 104.0f, kRed, "DELETE", 20, "ReplaysScreen.Delete");
    // ↓ as a download is shown on the web.
    if (files) rowButton("ReplaySave", -336.0f, 56.0f, kBlue, "↓", 28, "ReplaysScreen.Save");
  }
  if (files) {
    LabelledButton(scene, "ReplaysOpenFile", panel, {1.0f, 1.0f}, {-24.0f, -44.0f}, {190.0f, 52.0f}, kBlue,
                   "ReplaysScreen.OpenFile", "OPEN FILE", 22);
  }
  // Its way in: beside the menu's QUIT, under the statistics card.
  SceneObject* menu = game.mainMenuCanvas.get();
  if (menu && scene.platform().canWatchReplays) {
    LabelledButton(scene, "ReplaysButton", menu, {0.0f, 0.0f}, {184.0f, 440.0f}, {150.0f, 52.0f}, kSlate,
                   "ReplaysScreen.Open", "REPLAYS", 24);
  }
  LabelledButton(scene, "ReplaysPrevious", panel, {0.5f, 1.0f}, {-200.0f, -44.0f}, {120.0f, 52.0f}, kSlate,
                 "ReplaysScreen.PreviousPage", "‹", 34);
  list->pageText =
      PinnedCaption(scene, "Page", panel, {0.5f, 1.0f}, {0.0f, -44.0f}, {260.0f, 40.0f}, "", 22, kMuted);
  LabelledButton(scene, "ReplaysNext", panel, {0.5f, 1.0f}, {200.0f, -44.0f}, {120.0f, 52.0f}, kSlate,
                 "ReplaysScreen.NextPage", "›", 34);
}

// The names bound here must match the strings given to the buttons above. Save and OpenFile are
// bound even where their buttons are left out, and the INT forms are for operations that take the
// row.
void BindReplayOperations(Binder& b) {
  ZK_OP(ReplayButtons, Watch);
  ZK_OP(ReplaysScreen, Open);
  ZK_OP(ReplaysScreen, Close);
  ZK_OP_INT(ReplaysScreen, Play);
  ZK_OP_INT(ReplaysScreen, Star);
  ZK_OP_INT(ReplaysScreen, Delete);
  ZK_OP_INT(ReplaysScreen, Save);
  ZK_OP(ReplaysScreen, OpenFile);
  ZK_OP(ReplaysScreen, NextPage);
  ZK_OP(ReplaysScreen, PreviousPage);
}

}  // namespace zk
