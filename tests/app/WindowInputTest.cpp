#include "app/WindowInput.h"
#include "app/WindowRunner.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/snakes/Piece.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "game/snakes/SnakeManager.h"
#include "scene/SceneBuilder.h"

namespace zk {
namespace {

SDL_Event Key(SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  return e;
}

void Tap(WindowInput& input, Scene& scene, SDL_Scancode code, Uint16 mod = KMOD_NONE) {
  input.Handle(Key(code, true, mod), scene);
  input.Handle(Key(code, false, mod), scene);
}

// The keys are the device's own axes: they steer first, and letting go of
// them leaves in force what an on-screen control wrote.
TEST(WindowInputTest, KeysSteerFirstAndLettingGoLeavesTheDragInForce) {
  Scene scene(1);
  WindowInput input;
  const int drag = 0;  // stands for an on-screen control
  scene.input().SetAxis("Horizontal", -0.6f, &drag);
  scene.input().SetAxis("Vertical", 0.8f, &drag);

  input.Handle(Key(SDL_SCANCODE_RIGHT, true), scene);
  input.Handle(Key(SDL_SCANCODE_UP, true), scene);
  input.Apply(scene);
  EXPECT_FLOAT_EQ(scene.input().GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(scene.input().GetAxis("Vertical"), 1.0f);

  input.Handle(Key(SDL_SCANCODE_RIGHT, false), scene);
  input.Handle(Key(SDL_SCANCODE_UP, false), scene);
  input.Apply(scene);
  EXPECT_FLOAT_EQ(scene.input().GetAxis("Horizontal"), -0.6f);
  EXPECT_FLOAT_EQ(scene.input().GetAxis("Vertical"), 0.8f);

  scene.input().SetAxis("Horizontal", 0.0f, &drag);
  scene.input().SetAxis("Vertical", 0.0f, &drag);
  input.Apply(scene);
  EXPECT_FLOAT_EQ(scene.input().GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(scene.input().GetAxis("Vertical"), 0.0f);
}

// Steering with the arrows and letting go does the first tutorial hint's task,
// as a joystick release does: the sprint hint and its button come next.
TEST(WindowInputTest, LettingGoOfTheArrowsCompletesTheSteeringHint) {
  Scene scene(1);
  GameManager* game = scene.CreateObject("GameManager")->AddComponent<GameManager>();
  game->Tutorial1 = scene.CreateObject("Tutorial1");
  game->Tutorial2 = scene.CreateObject("Tutorial2", nullptr, false);
  game->SpeedBtn = scene.CreateObject("SpeedBtn", nullptr, false);
  game->isPlayerActive = true;
  WindowInput input;
  input.Handle(Key(SDL_SCANCODE_LEFT, true), scene);
  input.Apply(scene);
  EXPECT_TRUE(game->Tutorial1->activeSelf()) << "still steering";
  input.Handle(Key(SDL_SCANCODE_LEFT, false), scene);
  input.Apply(scene);
  EXPECT_FALSE(game->Tutorial1->activeSelf());
  EXPECT_TRUE(game->Tutorial2->activeSelf());
  EXPECT_TRUE(game->SpeedBtn->activeSelf());
}

// The keyboard alone walks and presses the buttons of the top screen.
TEST(WindowInputTest, TabMovesTheFocusAndEnterOrSpacePressesIt) {
  Scene scene(1);
  UIEventSystem ui;
  WindowInput input;
  input.SetUI(&ui);
  SceneObject* screen = scene.CreateObject("screen");
  screen->AddComponent<Canvas>();
  std::vector<std::string> pressed;
  Button* buttons[3] = {};
  const char* names[3] = {"first", "second", "third"};
  for (int i = 0; i < 3; ++i) {
    SceneObject* o = scene.CreateObject(names[i], screen);
    o->AddComponent<UIRect>()->Pin({0.5f, 0.5f}, {-300.0f + 300.0f * static_cast<float>(i), 0.0f}, {200.0f, 80.0f});
    o->AddComponent<UIImage>();
    buttons[i] = o->AddComponent<Button>();
    buttons[i]->onClick.AddListener([&pressed, name = names[i]] { pressed.emplace_back(name); });
  }
  buttons[1]->defaultSelected = true;

  Tap(input, scene, SDL_SCANCODE_RETURN);
  Tap(input, scene, SDL_SCANCODE_TAB);
  Tap(input, scene, SDL_SCANCODE_SPACE);  // no match: space presses
  Tap(input, scene, SDL_SCANCODE_TAB, KMOD_LSHIFT);
  Tap(input, scene, SDL_SCANCODE_TAB, KMOD_LSHIFT);
  Tap(input, scene, SDL_SCANCODE_KP_ENTER);
  Tap(input, scene, SDL_SCANCODE_UP);  // no match: the arrows walk the buttons too, and none is above
  Tap(input, scene, SDL_SCANCODE_RIGHT);
  Tap(input, scene, SDL_SCANCODE_RETURN);
  EXPECT_EQ(pressed, (std::vector<std::string>{"second", "third", "first", "second"}));
  Tap(input, scene, SDL_SCANCODE_ESCAPE);  // no way back on this screen: nothing happens
  EXPECT_EQ(pressed.size(), 4u);
  EXPECT_FALSE(scene.quitAsked());
  buttons[0]->cancel = true;
  Tap(input, scene, SDL_SCANCODE_ESCAPE);  // its way back
  EXPECT_EQ(pressed.back(), "first");
}

// An arrow goes to the nearest button that way: straight ahead before one a
// little nearer but off to the side; with none that way the focus stays.
TEST(WindowInputTest, ArrowsMoveTheFocusToTheNearestButtonInTheirDirection) {
  Scene scene(1);
  UIEventSystem ui;
  WindowInput input;
  input.SetUI(&ui);
  SceneObject* screen = scene.CreateObject("screen");
  screen->AddComponent<Canvas>();
  //   a       b
  //   c    d
  //           e
  const struct {
    const char* name;
    vec2 at;
  } places[] = {{"a", {-300, -200}}, {"b", {300, -200}}, {"c", {-300, 0}}, {"d", {-20, 20}}, {"e", {300, 250}}};
  for (const auto& p : places) {
    SceneObject* o = scene.CreateObject(p.name, screen);
    o->AddComponent<UIRect>()->Pin({0.5f, 0.5f}, p.at, {120.0f, 60.0f});
    o->AddComponent<UIImage>();
    o->AddComponent<Button>()->defaultSelected = std::string_view(p.name) == "a";
  }
  auto focus = [&] { return ui.KeyboardFocus(scene)->gameObject().name(); };
  const struct {
    SDL_Scancode key;
    const char* after;
  } steps[] = {{SDL_SCANCODE_RIGHT, "b"}, {SDL_SCANCODE_RIGHT, "b"}, {SDL_SCANCODE_DOWN, "e"},
               {SDL_SCANCODE_LEFT, "d"},  {SDL_SCANCODE_LEFT, "c"},  {SDL_SCANCODE_UP, "a"},
               {SDL_SCANCODE_DOWN, "c"},  {SDL_SCANCODE_RIGHT, "d"}, {SDL_SCANCODE_UP, "a"}};
  ASSERT_EQ(focus(), "a");
  for (const auto& step : steps) {
    Tap(input, scene, step.key);
    EXPECT_EQ(focus(), step.after) << SDL_GetScancodeName(step.key);
  }
}

struct DesktopWorld {
  // A returning player's arena, past the loading screen and the factory's
  // copies; `termsAccepted` false leaves the terms window to come, unskipped.
  explicit DesktopWorld(bool termsAccepted = true) {
    Log::SetStderr(false);
    RegisterScenes(scene, ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath())));
    scene.prefs().SetInt(Keys::Tutorial.name, 1);
    if (termsAccepted) scene.prefs().SetInt(Keys::GDPR_Window.name, 1);
    StartScenes(scene);
    input.SetUI(&ui);
    if (termsAccepted) Frames(660);
    game = GameManager::instance.get();
  }
  ~DesktopWorld() { Log::SetStderr(true); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1.0 / 60.0);
  }
  void Tap(SDL_Scancode code) { zk::Tap(input, scene, code); }
  std::string Focus() { return ui.KeyboardFocus(scene)->gameObject().name(); }
  bool Shown(const char* name) const {
    const SceneObject* o = UIEventSystem::FindIncludingInactive(const_cast<Scene&>(scene), name);
    return o && o->activeInHierarchy();
  }

  Scene scene{4};
  UIEventSystem ui;
  WindowInput input;
  GameManager* game = nullptr;
};

// The terms window comes up focused on ACCEPT: Enter accepts it.
TEST(WindowInputTest, TheTermsWindowStartsOnAccept) {
  DesktopWorld w(false);
  SceneObject* terms = nullptr;
  for (int i = 0; i < 1200 && !(terms && terms->activeInHierarchy() && terms->GetChild(0)->activeInHierarchy()); ++i) {
    w.Frames(1);
    terms = UIEventSystem::FindIncludingInactive(w.scene, "TermsWindow");
  }
  ASSERT_TRUE(terms && terms->GetChild(0)->activeInHierarchy());
  ASSERT_NE(w.ui.KeyboardFocus(w.scene), nullptr);
  EXPECT_EQ(w.Focus(), "AcceptTermsButton");
  w.Tap(SDL_SCANCODE_RETURN);
  w.Frames(1);
  EXPECT_EQ(w.scene.prefs().GetInt(Keys::GDPR_Window.name), 1);
}

// The window saves when it goes to the background; a return or a move does not.
TEST(WindowInputTest, FocusLostMinimisedHiddenOrBackgroundAreWhenTheGameSaves) {
  const struct {
    Uint32 type;
    Uint8 window;
    bool saves;
  } cases[] = {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true}, {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
               {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, true},     {SDL_APP_WILLENTERBACKGROUND, 0, true},
               {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false}, {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, false},
               {SDL_KEYDOWN, 0, false}};
  for (const auto& c : cases) {
    SDL_Event e{};
    e.type = c.type;
    e.window.event = c.window;
    EXPECT_EQ(LeavesTheForeground(e), c.saves) << c.type << " " << int(c.window);
  }
}

// The whole way round by keyboard: Enter plays from a menu that marks no
// button, Escape in a match is the home button, Enter on the result screen replays.
TEST(WindowInputTest, AMatchIsEnteredLeftAndReplayedWithTheKeyboard) {
  DesktopWorld w;
  ASSERT_NE(w.game, nullptr);
  ASSERT_TRUE(w.game->mainMenuCanvas->activeInHierarchy());

  w.Tap(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(w.game->IsPlayerActive());
  w.Tap(SDL_SCANCODE_ESCAPE);  // the home button shows only after 3 s: nothing yet
  w.Frames(2);
  EXPECT_TRUE(w.game->IsPlayerActive());
  w.Frames(200);
  w.Tap(SDL_SCANCODE_ESCAPE);
  w.Frames(2);
  EXPECT_FALSE(w.game->IsPlayerActive());
  EXPECT_FALSE(w.scene.quitAsked());

  // Back in the menu; play again and end the match as a death would.
  w.Frames(400);
  ASSERT_TRUE(w.game->mainMenuCanvas->activeInHierarchy());
  w.Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(w.game->IsPlayerActive());
  w.Frames(10);
  w.game->gameOverCanvas->SetActive(true);
  w.game->OnGameOver_Event();
  w.Frames(60);  // the interstitial ends by itself here
  w.Tap(SDL_SCANCODE_RETURN);
  w.Frames(120);
  EXPECT_TRUE(w.game->IsPlayerActive());
  EXPECT_FALSE(w.game->gameOverCanvas->activeInHierarchy());
}

SDL_Event Pad(SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}


// P, Start and a lost focus pause a match; game time stands still, the snake
// with it, and the keys walk the overlay until RESUME (or Escape) lets go.
TEST(WindowInputTest, PauseHoldsTheMatchStillAndResumes) {
  DesktopWorld w;
  ASSERT_NE(w.game, nullptr);
  w.Tap(SDL_SCANCODE_P);  // no match: nothing to pause
  EXPECT_FALSE(w.Shown("PauseOverlay"));
  w.Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(w.game->IsPlayerActive());
  w.Frames(60);
  Snake& player = *Snake::player.get();
  w.Tap(SDL_SCANCODE_P);
  ASSERT_TRUE(w.Shown("PauseOverlay"));
  EXPECT_EQ(w.scene.time().timeScale, 0.0f);
  std::vector<vec3> before;
  before.push_back(player.snakeHead->transform().position());
  for (const Ref<Piece>& p : player.snakePieces) before.push_back(p->transform().position());
  const double gameTime = w.scene.time().time;
  w.input.Handle(Key(SDL_SCANCODE_SPACE, true), w.scene);  // presses the focused RESUME, no sprint
  EXPECT_FALSE(w.game->dev_SpeedUp);
  w.input.Handle(Key(SDL_SCANCODE_SPACE, false), w.scene);
  EXPECT_FALSE(w.Shown("PauseOverlay"));
  w.Tap(SDL_SCANCODE_P);
  w.Frames(120);
  EXPECT_EQ(w.scene.time().time, gameTime);
  std::vector<vec3> after;
  after.push_back(player.snakeHead->transform().position());
  for (const Ref<Piece>& p : player.snakePieces) after.push_back(p->transform().position());
  EXPECT_EQ(after, before);

  w.Tap(SDL_SCANCODE_ESCAPE);  // the overlay's way back is RESUME
  EXPECT_FALSE(w.Shown("PauseOverlay"));
  EXPECT_EQ(w.scene.time().timeScale, 1.0f);
  w.Frames(2);
  EXPECT_GT(w.scene.time().time, gameTime);

  w.input.Handle(Pad(SDL_CONTROLLER_BUTTON_START, true), w.scene);
  EXPECT_TRUE(w.Shown("PauseOverlay"));
  w.input.Handle(Pad(SDL_CONTROLLER_BUTTON_B, true), w.scene);
  EXPECT_FALSE(w.Shown("PauseOverlay"));
  w.input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), w.scene);
  EXPECT_TRUE(w.Shown("PauseOverlay"));
  w.input.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), w.scene);  // already paused: stays so
  EXPECT_TRUE(w.Shown("PauseOverlay"));

  // MENU on the overlay leaves the match as the in-game MENU does.
  std::string why;
  ASSERT_TRUE(w.ui.Click(w.scene, *UIEventSystem::FindIncludingInactive(w.scene, "PauseMenuButton"), why)) << why;
  w.Frames(2);
  EXPECT_FALSE(w.game->IsPlayerActive());
  EXPECT_EQ(w.scene.time().timeScale, 1.0f);
  w.Frames(400);
  EXPECT_TRUE(w.game->mainMenuCanvas->activeInHierarchy());
}

// Escape closes the top dialog, asks before quitting in the menu, and leaves
// a window that must be answered where it is.
TEST(WindowInputTest, EscapeClosesTheTopDialogAndAsksBeforeQuitting) {
  DesktopWorld w;
  ASSERT_TRUE(w.game->mainMenuCanvas->activeInHierarchy());
  w.Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(w.Shown("QuitDialog"));
  w.Tap(SDL_SCANCODE_ESCAPE);  // its way back is STAY
  EXPECT_FALSE(w.Shown("QuitDialog"));
  EXPECT_FALSE(w.scene.quitAsked());

  // Settings, then the review dialog's feedback panel with a note typed in.
  w.scene.operations().Call("SettingsScreen.Open", std::nullopt);
  w.Frames(2);
  w.Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(w.game->settingsCanvas->activeInHierarchy());
  EXPECT_TRUE(w.game->mainMenuCanvas->activeInHierarchy());
  w.game->DB3->SetActive(true);
  w.Frames(1);
  w.Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(w.game->DB3->activeInHierarchy());
  EXPECT_FALSE(w.Shown("QuitDialog"));

  // The terms window answers nothing to Escape.
  SceneObject* terms = UIEventSystem::FindIncludingInactive(w.scene, "TermsWindow");
  ASSERT_NE(terms, nullptr);
  terms->SetActive(true);
  terms->GetChild(0)->SetActive(true);
  w.Frames(1);
  w.Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(terms->activeInHierarchy());
  EXPECT_FALSE(w.Shown("QuitDialog"));
  terms->SetActive(false);

  w.input.Handle(Pad(SDL_CONTROLLER_BUTTON_B, true), w.scene);  // the gamepad's back asks too
  EXPECT_TRUE(w.Shown("QuitDialog"));
  w.Tap(SDL_SCANCODE_TAB);  // STAY to QUIT
  w.Tap(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(w.scene.quitAsked());
}

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// With mouse steering chosen the head turns towards the pointer and a left
// press off the buttons sprints; keys in use still win. Without it the mouse
// is the finger of the on-screen controls, as before.
TEST(WindowInputTest, MouseSteeringAimsAtThePointerAndTheLeftButtonSprints) {
  for (const bool chosen : {true, false}) {
    SCOPED_TRACE(chosen ? "mouse steering" : "no mouse steering");
    DesktopWorld w;
    w.scene.prefs().SetInt(Keys::PREFS_MOUSE_STEERING.name, chosen ? 1 : 0);
    w.Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(w.game->IsPlayerActive());
    InputAxes& axes = w.scene.input();
    // Without mouse steering an on-screen control's drag stays in force; with
    // it the pointer writes the device's own axes.
    const int joystick = 0;
    if (!chosen) {
      axes.SetAxis("Horizontal", 0.25f, &joystick);
      axes.SetAxis("Vertical", 0.5f, &joystick);
    }
    const vec2 head{640.0f, 360.0f};
    w.input.SetPlayerOnScreen(head);
    auto steer = [&](int x, int y) {
      w.input.Handle(Mouse(SDL_MOUSEMOTION, x, y), w.scene);
      w.input.Apply(w.scene);
      return vec2{axes.GetAxis("Horizontal"), axes.GetAxis("Vertical")};
    };
    if (!chosen) {
      EXPECT_EQ(steer(740, 360), vec2(0.25f, 0.5f));
    } else {
      EXPECT_EQ(steer(740, 360), vec2(1.0f, 0.0f));
      EXPECT_EQ(steer(640, 260), vec2(0.0f, 1.0f));  // up the screen is up the arena
      const vec2 diagonal = steer(540, 460);
      EXPECT_NEAR(diagonal.x, -0.7071f, 1e-4f);
      EXPECT_NEAR(diagonal.y, -0.7071f, 1e-4f);
      EXPECT_EQ(steer(643, 362), diagonal);  // on the head: no direction, the last one stays
      w.input.Handle(Key(SDL_SCANCODE_UP, true), w.scene);
      EXPECT_EQ(steer(740, 360), vec2(0.0f, 1.0f));  // the key held wins
      w.input.Handle(Key(SDL_SCANCODE_UP, false), w.scene);
    }

    // A left press in the open arena: a sprint with the mouse steering, a finger otherwise.
    w.input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 800, 200), w.scene);
    w.ui.Process(w.scene, {1280.0f, 720.0f});
    w.input.TakeMousePresses(w.scene);
    EXPECT_EQ(w.game->dev_SpeedUp, chosen);
    EXPECT_EQ(axes.pointerEvents().size(), chosen ? 0u : 1u);
    axes.ClearPointerEvents();
    w.input.Handle(Mouse(SDL_MOUSEBUTTONUP, 800, 200), w.scene);
    w.ui.Process(w.scene, {1280.0f, 720.0f});
    w.input.TakeMousePresses(w.scene);
    EXPECT_FALSE(w.game->dev_SpeedUp);
  }
}

// The menu with the keyboard: Tab walks what the player sees, in reading
// order, the name field included (and typing then goes into it); the gear's
// closed tray is never visited; an arrow never jumps across the screen.
TEST(WindowInputTest, TheMenusFocusWalksWhatIsShownInReadingOrderWithTheNameField) {
  DesktopWorld w;
  ASSERT_NE(w.game, nullptr);
  ASSERT_TRUE(w.game->mainMenuCanvas->activeInHierarchy());
  auto focused = [&] { return w.ui.KeyboardFocusObject(w.scene); };
  auto tabTo = [&](std::string_view name) {
    for (int i = 0; i < 60 && !(focused() && focused()->name() == name); ++i) w.Tap(SDL_SCANCODE_TAB);
    return focused() && focused()->name() == name;
  };
  std::vector<const SceneObject*> cycle;
  for (int i = 0; i < 60; ++i) {
    w.Tap(SDL_SCANCODE_TAB);
    const SceneObject* o = focused();
    ASSERT_NE(o, nullptr);
    if (!cycle.empty() && o == cycle.front()) break;
    cycle.push_back(o);
  }
  std::vector<std::string> names;
  for (const SceneObject* o : cycle) names.push_back(o->name());
  const std::string all = ::testing::PrintToString(names);
  for (const char* hidden : {"TraySettingsButton", "TrayRateButton"}) {
    EXPECT_EQ(std::count(names.begin(), names.end(), hidden), 0) << hidden << " is slid away: " << all;
  }
  for (const char* shown : {"nameField", "PlayButton", "DuelButton", "GearButton", "MenuQuitButton", "SettingsButton"}) {
    EXPECT_EQ(std::count(names.begin(), names.end(), shown), 1) << shown << ": " << all;
  }
  // Reading order, from the top-most stop round: each stop lies lower than the
  // last, or further right and level with it (no higher than half a height).
  const auto top = std::min_element(cycle.begin(), cycle.end(), [](const SceneObject* a, const SceneObject* b) {
    return ScreenRectOf(*a).center().y < ScreenRectOf(*b).center().y;
  });
  std::rotate(cycle.begin(), top, cycle.end());
  for (size_t i = 1; i < cycle.size(); ++i) {
    const ScreenRect a = ScreenRectOf(*cycle[i - 1]), b = ScreenRectOf(*cycle[i]);
    const bool level = a.center().y - b.center().y < 0.5f * std::min(a.height, b.height);
    EXPECT_TRUE(b.center().y > a.center().y || (level && b.center().x > a.center().x))
        << cycle[i - 1]->name() << " then " << cycle[i]->name();
  }

  // Focused by Tab, the field takes the typing; Tab leaves it again.
  ASSERT_TRUE(tabTo("nameField"));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "Ada");
  w.input.Handle(text, w.scene);
  const InputField* field = w.game->mainMenuCanvas->GetComponentInChildren<InputField>();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text, "Ada");
  w.Tap(SDL_SCANCODE_TAB);
  EXPECT_NE(focused()->name(), "nameField");
  w.input.Handle(text, w.scene);
  EXPECT_EQ(field->text, "Ada") << "typing ends with the field's focus";
  // Back in, Enter confirms the name and hands the keys back to PLAY.
  ASSERT_TRUE(tabTo("nameField"));
  w.Tap(SDL_SCANCODE_RETURN);
  EXPECT_EQ(focused()->name(), "PlayButton");
  EXPECT_EQ(w.scene.prefs().GetString(Keys::PlayerName.name), "Ada");

  // Up from DUEL: the panels on the right lie across, not up.
  ASSERT_TRUE(tabTo("DuelButton"));
  const vec2 duel = ScreenRectOf(*focused()).center();
  w.Tap(SDL_SCANCODE_UP);
  const vec2 now = ScreenRectOf(*focused()).center();
  EXPECT_LE(std::abs(now.x - duel.x), 2.5f * (duel.y - now.y) + 1.0f) << "went to " << focused()->name();
}

// The duel with the keyboard alone: Tab to DUEL, Enter; on its result screen
// the arrows walk the buttons.
TEST(WindowInputTest, ADuelIsEnteredAndLeftWithTheKeyboard) {
  DesktopWorld w;
  ASSERT_NE(w.game, nullptr);
  ASSERT_TRUE(w.game->mainMenuCanvas->activeInHierarchy());

  for (int i = 0; i < 20; ++i) {
    const Button* focus = w.ui.KeyboardFocus(w.scene);
    if (focus && focus->gameObject().name() == "DuelButton") break;
    w.Tap(SDL_SCANCODE_TAB);
  }
  ASSERT_EQ(w.Focus(), "DuelButton");
  w.Tap(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(w.game->isDuelModeOn);
  w.Frames(480);  // searching, placed, the ready countdown
  ASSERT_TRUE(SnakeManager::instance->isDuelOn);
  w.game->playerSnake->GetComponent<Snake>()->DeathRoutine();
  w.Frames(2);
  ASSERT_TRUE(w.game->gameOverDuelCanvas->activeInHierarchy());
  EXPECT_EQ(w.Focus(), "DuelReplayButton");
  w.Tap(SDL_SCANCODE_LEFT);
  EXPECT_EQ(w.Focus(), "DuelMenuButton");
  w.Tap(SDL_SCANCODE_RETURN);
  w.Frames(60);
  EXPECT_TRUE(w.game->mainMenuCanvas->activeInHierarchy());
  EXPECT_FALSE(w.game->isDuelModeOn);
  EXPECT_FALSE(w.scene.quitAsked());
}

}  // namespace
}  // namespace zk
