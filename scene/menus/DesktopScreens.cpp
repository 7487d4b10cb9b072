#include "scene/menus/DesktopScreens.h"

#include "engine/core/Log.h"
#include "engine/platform/FullscreenSwitch.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/flow/GameManager.h"
#include "game/flow/MatchPause.h"
#include "scene/OperationBinder.h"
#include "scene/ScreenStyle.h"
#include "scene/menus/LinkNotice.h"
#include "scene/menus/MouseSteeringChoice.h"

namespace zk {

// Fetches the component from its static reference at the time of the call, so the result can be
// null when no such component is alive.
template <>
MatchPause* Instance<MatchPause>() { return MatchPause::instance.get(); }
template <>
MouseSteeringChoice* Instance<MouseSteeringChoice>() { return MouseSteeringChoice::instance.get(); }

namespace {

using namespace style;

// Over the terms window, under the adverts: a link may be asked for from the terms.
constexpr int kNoticeOrder = kLoadingOrder + 5;
// The paired buttons sit at offsets of 125 and -125, so their centres are 250 apart and a width of
// 220 leaves a gap of 30. A wider button needs wider offsets too.
const vec2 kButton{220.0f, 76.0f};

// A reference whose object is gone is skipped, so a listener holding one may run after its screen
// was destroyed.
void Show(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}

// Lets null through, so the result of a failed lookup can be passed straight in; where the lookup
// can fail, the caller must test what comes back.
Button* ButtonOf(SceneObject* o) { return o ? o->GetComponent<Button>() : nullptr; }

// A dimmed screen with a panel, its title and one line; hidden.
SceneObject* Prompt(Scene& scene, const char* name, const char* title, const char* line, vec2 size) {
  SceneObject* screen = CanvasScreen(scene, name, nullptr, false, kPromptOrder);
  Backdrop(scene, screen, kDim);
  SceneObject* panel = Pinned(scene, "Panel", screen, {0.5f, 0.5f}, {}, size);
  Panel(panel, kPanel, 30.0f);
  // Captions are 60 narrower than the panel: a 560 wide panel gives them 500, which leaves 30 free
  // on either side.
  PinnedCaption(scene, "Title", panel, {0.5f, 0.0f}, {0.0f, 30.0f}, {size.x - 60.0f, 60.0f}, title, 46, kGold);
  PinnedCaption(scene, "Line", panel, {0.5f, 0.0f}, {0.0f, 96.0f}, {size.x - 60.0f, 40.0f}, line, 28, Color::white);
  // Callers get the panel, to which they add buttons; the screen to show or hide is its parent.
  return panel;
}

// A round close button in the panel's top right corner that hides `screen`.
void CloseCorner(Scene& scene, SceneObject* panel, SceneObject* screen) {
  // The offset from the top right corner goes right and up, so the button sticks out past the
  // panel's edge and keeps clear of the title.
  SceneObject* close =
      LabelledButton(scene, "CloseButton", panel, {1.0f, 0.0f}, {20.0f, -20.0f}, {48.0f, 48.0f}, kSlate, nullptr, "×", 30);
  Button* button = ButtonOf(close);
  button->cancel = true;
  // Captures a checked reference rather than the raw pointer, which could dangle once the screen
  // is destroyed.
  button->onClick.AddListener([s = Ref<SceneObject>(screen)] { Show(s, false); });
}

void BuildPause(Scene& scene, GameManager& game) {
  SceneObject* panel = Prompt(scene, "PauseOverlay", "PAUSED", "The arena waits for you", {560.0f, 290.0f});
  Button* resume = ButtonOf(LabelledButton(scene, "ResumeButton", panel, {0.5f, 1.0f}, {125.0f, -44.0f}, kButton,
                                           kGreen, "MatchPause.Resume", "RESUME"));
  // Resume is both the selected button and the way back, so confirming and backing out lead to the
  // same harmless result.
  resume->defaultSelected = true;
  resume->cancel = true;
  LabelledButton(scene, "PauseMenuButton", panel, {0.5f, 1.0f}, {-125.0f, -44.0f}, kButton, kSlate,
                 "MatchPause.OnMenuButton", "MENU");

  // The component lives on an object of its own, not on the overlay, so hiding the overlay does
  // not switch it off as well.
  auto* pause = scene.CreateObject("MatchPause")->AddComponent<MatchPause>();
  pause->overlay = panel->parent();

  // Beside the in-game MENU button, from the first moment of a match.
  if (SceneObject* controls = game.InGameJoystickCanvas.get()) {
    // As a child of the joystick canvas, the button shows and hides together with the other
    // in-game controls.
    LabelledButton(scene, "PauseButton", controls, {0.0f, 0.0f}, {236.0f, 48.0f}, {60.0f, 60.0f}, kSlate,
                   "MatchPause.Pause", "II", 28);
  }
}

// Where the game cannot close itself (a browser page) there is no QUIT; the
// page's fullscreen switch takes its place.
void BuildPageFullscreen(Scene& scene, GameManager& game) {
  SceneObject* menu = game.mainMenuCanvas.get();
  if (!menu || !scene.platform().fullscreen) return;
  Button* full = ButtonOf(LabelledButton(scene, "MenuFullscreenButton", menu, {0.0f, 0.0f}, {40.0f, 440.0f},
                                         {180.0f, 52.0f}, kSlate, nullptr, "FULLSCREEN", 24));
  full->onClick.AddListener([&scene] {
    if (FullscreenSwitch* f = scene.platform().fullscreen) f->Toggle();
  });
  // REPLAYS, beside it, moves along to clear the wider button.
  if (SceneObject* replays = menu->FindChild("ReplaysButton")) {
    if (UIRect* r = replays->GetComponent<UIRect>()) r->offset.x = 236.0f;
  }
  if (SceneObject* tray = menu->FindChild("GearTray")) tray->SetAsLastSibling();
}

void BuildQuit(Scene& scene, GameManager& game) {
  if (!scene.platform().canQuit) {
    BuildPageFullscreen(scene, game);
    return;
  }
  SceneObject* panel = Prompt(scene, "QuitDialog", "QUIT ZEMBRAK?", "Your progress is saved", {560.0f, 290.0f});
  SceneObject* screen = panel->parent();
  Button* stay = ButtonOf(LabelledButton(scene, "StayButton", panel, {0.5f, 1.0f}, {125.0f, -44.0f}, kButton, kGreen,
                                         nullptr, "STAY"));
  stay->defaultSelected = true;
  stay->cancel = true;
  stay->onClick.AddListener([s = Ref<SceneObject>(screen)] { Show(s, false); });
  Button* quit = ButtonOf(LabelledButton(scene, "QuitButton", panel, {0.5f, 1.0f}, {-125.0f, -44.0f}, kButton, kRed,
                                         nullptr, "QUIT"));
  quit->onClick.AddListener([&scene] { scene.AskToQuit(); });

  // The menu's way back is this question; it sits under the statistics card, clear of the shop column.
  if (SceneObject* menu = game.mainMenuCanvas.get()) {
    Button* ask = ButtonOf(LabelledButton(scene, "MenuQuitButton", menu, {0.0f, 0.0f}, {40.0f, 440.0f},
                                          {128.0f, 52.0f}, kSlate, nullptr, "QUIT", 24));
    ask->cancel = true;
    ask->onClick.AddListener([s = Ref<SceneObject>(screen)] { Show(s, true); });
    // The gear's tray slides up below QUIT, clear of it; drawn last all the same, as a tray that pops out is.
    if (SceneObject* tray = menu->FindChild("GearTray")) tray->SetAsLastSibling();
  }
}

void BuildLinkNotice(Scene& scene) {
  SceneObject* screen = CanvasScreen(scene, "LinkNoticeCanvas", nullptr, true, kNoticeOrder);
  auto* notice = screen->AddComponent<LinkNotice>();
  SceneObject* panel = Pinned(scene, "LinkNotice", screen, {0.5f, 0.5f}, {0.0f, -90.0f}, {900.0f, 150.0f});
  panel->SetActive(false);
  Panel(panel, kPanel, 24.0f);
  Text* heading = PinnedCaption(scene, "LinkNoticeTitle", panel, {0.5f, 0.0f}, {-60.0f, 14.0f}, {720.0f, 40.0f},
                                std::string(LinkNotice::kUnopenedHeading), 26, kGold);
  Text* address = PinnedCaption(scene, "Address", panel, {0.5f, 0.0f}, {-60.0f, 62.0f}, {740.0f, 70.0f}, "", 22,
                                Color::white);
  Button* ok = ButtonOf(LabelledButton(scene, "LinkNoticeOk", panel, {1.0f, 0.5f}, {-70.0f, 0.0f}, {110.0f, 64.0f},
                                       kBlue, nullptr, "OK", 28));
  ok->defaultSelected = true;
  ok->cancel = true;
  ok->onClick.AddListener([n = Ref<LinkNotice>(notice)] {
    if (LinkNotice* l = n.get()) l->Close();
  });
  notice->panel = panel;
  notice->heading = heading;
  notice->address = address;
}

// The screens built elsewhere: each one's way back, and a close corner for the
// review panels that have none.
void MarkWaysBack(Scene& scene, GameManager& game) {
  // The search includes inactive objects because many of these screens are hidden while the scene
  // is being built. A renamed button costs its screen the way back and leaves a warning in the
  // log, but does not stop the build.
  for (const char* name : {"SettingsCloseButton", "GameOverPlayButton", "inGameJoystickHomeButton", "AdCloseButton",
                           "LaterButton", "ColoursBackButton", "MasksBackButton", "CharactersBackButton",
                           "ShopBackButton"}) {
    if (Button* b = ButtonOf(UIEventSystem::FindIncludingInactive(scene, name))) {
      b->cancel = true;
    } else {
      Log::Warning("No {} to go back with", name);
    }
  }
  for (const Ref<SceneObject>* dialog : {&game.DB1, &game.DB3}) {
    SceneObject* screen = dialog->get();
    // The panel is taken to be the dialog's second child, so the order in which those dialogs are
    // built matters. A missing dialog, or one with fewer than two children, gets no close corner.
    SceneObject* panel = screen && screen->childCount() > 1 ? screen->GetChild(1) : nullptr;
    if (panel) CloseCorner(scene, panel, screen);
  }
  // The thanks panel's OK already closes it.
  if (SceneObject* thanks = game.DB4.get(); thanks && thanks->childCount() > 1) {
    SceneObject* panel = thanks->GetChild(1);
    // Looks at direct children alone; a button nested deeper in the panel would not be marked.
    for (size_t i = 0; i < panel->childCount(); ++i) {
      if (Button* b = ButtonOf(panel->GetChild(i))) b->cancel = true;
    }
  }
}

}  // namespace

void BuildDesktopScreens(Scene& scene, GameManager& game) {
  BuildPause(scene, game);
  BuildQuit(scene, game);
  BuildLinkNotice(scene);
  MarkWaysBack(scene, game);
}

void BindDesktopOperations(Binder& b) {
  ZK_OP(MatchPause, Pause);
  ZK_OP(MatchPause, Resume);
  ZK_OP(MatchPause, OnMenuButton);
  ZK_OP(MatchPause, Toggle);
  ZK_OP_BOOL(MouseSteeringChoice, Choose);
}

}  // namespace zk
