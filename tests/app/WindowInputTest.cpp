#include "app/WindowInput.h"
#include "app/WindowRunner.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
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
  EXPECT_FALSE(input.quitAsked());
  Tap(input, scene, SDL_SCANCODE_ESCAPE);  // outside a match Escape quits
  EXPECT_TRUE(input.quitAsked());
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

// The terms window comes up focused on ACCEPT: Enter accepts it.
TEST(WindowInputTest, TheTermsWindowStartsOnAccept) {
  Log::SetStderr(false);
  Scene scene(4);
  UIEventSystem ui;
  WindowInput input;
  input.SetUI(&ui);
  RegisterScenes(scene, ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath())));
  scene.prefs().SetInt(Keys::Tutorial.name, 1);
  StartScenes(scene);
  SceneObject* terms = nullptr;
  for (int i = 0; i < 1200 && !(terms && terms->activeInHierarchy() && terms->GetChild(0)->activeInHierarchy()); ++i) {
    scene.Tick(1.0 / 60.0);
    terms = UIEventSystem::FindIncludingInactive(scene, "TermsWindow");
  }
  ASSERT_TRUE(terms && terms->GetChild(0)->activeInHierarchy());
  ASSERT_NE(ui.KeyboardFocus(scene), nullptr);
  EXPECT_EQ(ui.KeyboardFocus(scene)->gameObject().name(), "AcceptTermsButton");
  Tap(input, scene, SDL_SCANCODE_RETURN);
  scene.Tick(1.0 / 60.0);
  EXPECT_EQ(scene.prefs().GetInt(Keys::GDPR_Window.name), 1);
  Log::SetStderr(true);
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
  Log::SetStderr(false);
  Scene scene(4);
  UIEventSystem ui;
  WindowInput input;
  input.SetUI(&ui);
  RegisterScenes(scene, ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath())));
  scene.prefs().SetInt(Keys::Tutorial.name, 1);
  scene.prefs().SetInt(Keys::GDPR_Window.name, 1);  // a returning player: no terms window
  StartScenes(scene);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1.0 / 60.0);
  };
  frames(660);  // the loading screen, then the factory's copies
  GameManager* game = GameManager::instance.get();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->mainMenuCanvas->activeInHierarchy());

  Tap(input, scene, SDL_SCANCODE_RETURN);
  EXPECT_TRUE(game->IsPlayerActive());
  Tap(input, scene, SDL_SCANCODE_ESCAPE);  // the home button shows only after 3 s: nothing yet
  frames(2);
  EXPECT_TRUE(game->IsPlayerActive());
  EXPECT_FALSE(input.quitAsked());
  frames(200);
  Tap(input, scene, SDL_SCANCODE_ESCAPE);
  frames(2);
  EXPECT_FALSE(game->IsPlayerActive());
  EXPECT_FALSE(input.quitAsked());

  // Back in the menu; play again and end the match as a death would.
  frames(400);
  ASSERT_TRUE(game->mainMenuCanvas->activeInHierarchy());
  Tap(input, scene, SDL_SCANCODE_RETURN);
  ASSERT_TRUE(game->IsPlayerActive());
  frames(10);
  game->gameOverCanvas->SetActive(true);
  game->OnGameOver_Event();
  frames(60);  // the interstitial ends by itself here
  Tap(input, scene, SDL_SCANCODE_RETURN);
  frames(120);
  EXPECT_TRUE(game->IsPlayerActive());
  EXPECT_FALSE(game->gameOverCanvas->activeInHierarchy());
  Log::SetStderr(true);
}

}  // namespace
}  // namespace zk
