#include "scene/menus/PhoneLayout.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "game/flow/GameManager.h"

namespace zk {
namespace {

// The compact screen is about 1180×540 reference pixels; the menu is three bands, left to right.
constexpr float kButtonHeight = 64.0f;
constexpr float kRowStep = 72.0f;
constexpr float kColumnWidth = 176.0f;
constexpr float kColumnGap = 10.0f;
constexpr float kEdge = 12.0f;
constexpr float kFirstRow = 92.0f;  // under the coin balance
// About 540 of the compact screen's reference pixels for a screen laid out on 720.
constexpr float kTallScreenZoom = 0.75f;
constexpr float kChipStep = 84.0f;

UIRect* RectOf(SceneObject* root, std::string_view path) {
  SceneObject* o = root ? root->FindChild(path) : nullptr;
  UIRect* r = o ? o->GetComponent<UIRect>() : nullptr;
  if (!r) Log::Warning("Phone layout: no '{}' to place on a phone", path);
  return r;
}

void Compact(SceneObject* root, std::string_view path, vec2 anchor, vec2 offset, vec2 size) {
  if (UIRect* r = RectOf(root, path)) r->PinCompact(anchor, offset, size);
}

// A container whose buttons are placed against the whole screen.
void Spread(SceneObject* root, std::string_view path) {
  if (UIRect* r = RectOf(root, path)) r->compactPlacement = Placement{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}};
}

}  // namespace

void PlaceScreensForPhones(Scene& scene, GameManager& game) {
  // Screens laid out to the reference's full height are drawn a little
  // smaller on a phone, to fit its shorter screen; their buttons still take a finger.
  for (const char* name : {"WheelPanel", "DailyPanel", "AchievementsScreen", "LeaderboardScreen", "skinsCanvas",
                           "maskCanvas", "colorCanvas", "faceShopCanvas", "snakeLooknFellBoard",
                           "scoreboardCanvas_Duel", "ReplaysScreen"}) {
    SceneObject* o = UIEventSystem::FindIncludingInactive(scene, name);
    Canvas* c = o ? o->GetComponent<Canvas>() : nullptr;
    if (c) {
      c->compactZoom = kTallScreenZoom;
    } else {
      Log::Warning("Phone layout: no screen '{}' to fit on a phone", name);
    }
  }
  SceneObject* menu = game.mainMenuCanvas.get();
  if (!menu) return;
  // The mask screen's arrows, a finger wide, clear of the icons beside them.
  if (SceneObject* masks = UIEventSystem::FindIncludingInactive(scene, "maskCanvas")) {
    for (const char* name : {"MaskPagePrevious", "StripLeft"}) {
      if (UIRect* r = RectOf(masks, name)) r->PinCompact({0.0f, 0.0f}, {r->offset.x - 22.0f, r->offset.y}, r->size);
    }
    for (const char* name : {"MaskPageNext", "StripRight"}) {
      if (UIRect* r = RectOf(masks, name)) r->PinCompact({0.0f, 0.0f}, {r->offset.x + 22.0f, r->offset.y}, r->size);
    }
    // The tab a little lower, under the title; the strip's name between NO MASK and the strip.
    Compact(masks, "ANIMALSTab", {0.0f, 0.0f}, {50.0f, 100.0f}, {196.0f, 52.0f});
    Compact(masks, "StripLabel", {0.0f, 0.0f}, {110.0f, 407.0f}, {400.0f, 30.0f});
  }

  // The colour screen's chips a finger apart; BACK low enough to clear the transparency's row.
  if (SceneObject* colours = UIEventSystem::FindIncludingInactive(scene, "colorCanvas")) {
    for (int i = 0; i < 9; ++i) {
      const std::string name = "QuickColour" + std::to_string(i);
      if (UIRect* r = RectOf(colours, name)) {
        r->PinCompact({0.0f, 0.0f}, {50.0f + kChipStep * static_cast<float>(i), r->offset.y}, r->size);
      }
    }
    Compact(colours, "ColoursBackButton", {0.0f, 1.0f}, {50.0f, -12.0f}, {200.0f, 60.0f});
    // The transparency's row: its steps clear of the slider's knob at either end, its name after its value.
    Compact(colours, "transparencySlider", {0.0f, 0.0f}, {150.0f, 580.0f}, {370.0f, 40.0f});
    Compact(colours, "LessTransparent", {0.0f, 0.0f}, {30.0f, 576.0f}, {56.0f, 48.0f});
    Compact(colours, "MoreTransparent", {0.0f, 0.0f}, {574.0f, 576.0f}, {56.0f, 48.0f});
    Compact(colours, "transparencyValueHolder", {0.0f, 0.0f}, {650.0f, 580.0f}, {90.0f, 40.0f});
    Compact(colours, "TransparencyLabel", {0.0f, 0.0f}, {750.0f, 580.0f}, {300.0f, 40.0f});
  }
  // The replays' rows: their buttons, grown to a finger's size, kept apart.
  if (SceneObject* replays = UIEventSystem::FindIncludingInactive(scene, "ReplaysScreen")) {
    SceneObject* panel = replays->FindChild("Panel");
    for (size_t i = 0; panel && i < panel->childCount(); ++i) {
      SceneObject* row = panel->GetChild(i);
      if (row->name() != "Row") continue;
      // A row with SAVE (the page) gives its line the room SAVE takes.
      const bool save = row->FindChild("ReplaySave") != nullptr;
      Compact(row, "Line", {0.0f, 0.5f}, {20.0f, 0.0f}, {save ? 560.0f : 640.0f, 40.0f});
      if (save) Compact(row, "ReplaySave", {1.0f, 0.5f}, {-362.0f, 0.0f}, {84.0f, 56.0f});
      Compact(row, "ReplayPlay", {1.0f, 0.5f}, {-226.0f, 0.0f}, {120.0f, 56.0f});
      Compact(row, "ReplayStar", {1.0f, 0.5f}, {-132.0f, 0.0f}, {84.0f, 56.0f});
    }
  }
  // In a match, BOOST low in its corner, under the LEADERS board at its tallest.
  if (SceneObject* boost = game.SpeedBtn.get()) {
    if (UIRect* r = boost->GetComponent<UIRect>()) r->PinCompact({1.0f, 1.0f}, {-60.0f, -30.0f}, r->size);
  }

  // The middle: the title, DUEL and REPLAYS side by side, then the name and PLAY.
  Compact(menu, "TitleSpot", {0.0f, 0.0f}, {350.0f, 4.0f}, {440.0f, 92.0f});
  Compact(menu, "TitleSpot/Title", {0.5f, 0.0f}, {0.0f, 4.0f}, {440.0f, 88.0f});
  if (menu->FindChild("ReplaysButton")) {
    Compact(menu, "DuelButton", {0.0f, 0.0f}, {365.0f, 100.0f}, {200.0f, kButtonHeight});
    Compact(menu, "ReplaysButton", {0.0f, 0.0f}, {575.0f, 100.0f}, {200.0f, kButtonHeight});
  } else {
    Compact(menu, "DuelButton", {0.0f, 0.0f}, {470.0f, 100.0f}, {200.0f, kButtonHeight});
  }
  Compact(menu, "PlayCard", {0.0f, 0.0f}, {355.0f, 172.0f}, {430.0f, 240.0f});
  Compact(menu, "PlayCard/NameLabel", {0.5f, 0.0f}, {0.0f, 8.0f}, {400.0f, 30.0f});
  Compact(menu, "PlayCard/nameField", {0.5f, 0.0f}, {0.0f, 42.0f}, {380.0f, kButtonHeight});
  Compact(menu, "PlayCard/PlayButton", {0.5f, 1.0f}, {0.0f, -16.0f}, {300.0f, 88.0f});

  // The right: two columns of buttons under the balance.
  const char* columns[2][6] = {
      {"CustomizeButtons/ShopButton", "CustomizeButtons/SkinsButton", "CustomizeButtons/MasksButton",
       "CustomizeButtons/ColoursButton", "ProgressionButtons/WheelButton", "ProgressionButtons/DailyButton"},
      {"MoreButtons/SettingsButton", "MoreButtons/RateButton", "MoreButtons/NewGameButton", "MoreButtons/ShareButton",
       "ProgressionButtons/AchievementsButton", "ProgressionButtons/LeaderboardButton"}};
  for (const char* group : {"CustomizeButtons", "MoreButtons", "ProgressionButtons"}) Spread(menu, group);
  for (int c = 0; c < 2; ++c) {
    const float right = -kEdge - static_cast<float>(1 - c) * (kColumnWidth + kColumnGap);
    for (int row = 0; row < 6; ++row) {
      Compact(menu, columns[c][row], {1.0f, 0.0f}, {right, kFirstRow + kRowStep * static_cast<float>(row)},
              {kColumnWidth, kButtonHeight});
    }
  }

  // The left: the banner's place at the top, the statistics under it, the
  // gear, QUIT (FULLSCREEN in the page) and the tips along the bottom.
  Compact(menu, "PlayerStatsPanel", {0.0f, 0.0f}, {16.0f, 274.0f}, {330.0f, 152.0f});
  Compact(menu, "GearTray/GearButton", {0.0f, 1.0f}, {kEdge, -kEdge}, {kButtonHeight, kButtonHeight});
  Compact(menu, "MenuQuitButton", {0.0f, 1.0f}, {86.0f, -kEdge}, {130.0f, kButtonHeight});
  // The page has no QUIT; its fullscreen switch stands in the same place.
  if (menu->FindChild("MenuFullscreenButton")) {
    Compact(menu, "MenuFullscreenButton", {0.0f, 1.0f}, {86.0f, -kEdge}, {130.0f, kButtonHeight});
    Compact(menu, "MenuFullscreenButton/Label", {0.5f, 0.5f}, {}, {130.0f - 24.0f, kButtonHeight - 12.0f});
  }
  Compact(menu, "Tips", {0.0f, 1.0f}, {226.0f, -kEdge + 4.0f}, {564.0f, 72.0f});
  Compact(menu, "Tips/NextTip", {1.0f, 0.5f}, {-76.0f, 0.0f}, {kButtonHeight, kButtonHeight});
  Compact(menu, "Tips/CloseTips", {1.0f, 0.5f}, {-6.0f, 0.0f}, {kButtonHeight, kButtonHeight});
  if (SceneObject* tips = menu->FindChild("Tips")) {
    for (size_t i = 0; i < tips->childCount(); ++i) {
      SceneObject* page = tips->GetChild(i);
      UIRect* r = page->name() == "Tip" ? page->GetComponent<UIRect>() : nullptr;
      if (r) r->PinCompact({0.0f, 0.5f}, {16.0f, 0.0f}, {400.0f, 60.0f});
    }
  }
}

}  // namespace zk
