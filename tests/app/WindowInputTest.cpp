#include "app/WindowInput.h"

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
#include "game/snakes/Snake.h"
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

// Keys at rest must not undo what the on-screen controls wrote; a key change still steers.
TEST(WindowInputTest, KeysWriteTheAxesOnlyWhenTheyChange) {
  Scene scene(1);
  WindowInput input;
  input.Handle(Key(SDL_SCANCODE_RIGHT, true), scene);
  input.Apply(scene);
  EXPECT_FLOAT_EQ(scene.input().GetAxis("Horizontal"), 1.0f);

  scene.input().SetAxis("Horizontal", -0.6f);  // a drag on the screen
  scene.input().SetAxis("Vertical", 0.8f);
  input.Apply(scene);
  EXPECT_FLOAT_EQ(scene.input().GetAxis("Horizontal"), -0.6f);
  EXPECT_FLOAT_EQ(scene.input().GetAxis("Vertical"), 0.8f);

  input.Handle(Key(SDL_SCANCODE_UP, true), scene);
  input.Apply(scene);
  EXPECT_FLOAT_EQ(scene.input().GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(scene.input().GetAxis("Vertical"), 1.0f);

  input.Handle(Key(SDL_SCANCODE_RIGHT, false), scene);
  input.Handle(Key(SDL_SCANCODE_UP, false), scene);
  input.Apply(scene);
  EXPECT_FLOAT_EQ(scene.input().GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(scene.input().GetAxis("Vertical"), 0.0f);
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
  Tap(input, scene, SDL_SCANCODE_UP);  // no match: the arrows walk the buttons too
  Tap(input, scene, SDL_SCANCODE_RETURN);
  EXPECT_EQ(pressed, (std::vector<std::string>{"second", "third", "first", "third"}));
  EXPECT_FALSE(input.quitAsked());
  Tap(input, scene, SDL_SCANCODE_ESCAPE);  // outside a match Escape quits
  EXPECT_TRUE(input.quitAsked());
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


// The duel with the keyboard alone: Tab to DUEL, Enter; on its result screen
// the arrows walk the buttons although the player is still in the match.
TEST(WindowInputTest, ADuelIsEnteredAndLeftWithTheKeyboard) {
  Log::SetStderr(false);
  Scene scene(4);
  UIEventSystem ui;
  WindowInput input;
  input.SetUI(&ui);
  RegisterScenes(scene, ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath())));
  scene.prefs().SetInt(Keys::Tutorial.name, 1);
  scene.prefs().SetInt(Keys::GDPR_Window.name, 1);
  StartScenes(scene);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1.0 / 60.0);
  };
  frames(660);
  GameManager* game = GameManager::instance.get();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->mainMenuCanvas->activeInHierarchy());

  for (int i = 0; i < 20; ++i) {
    const Button* focus = ui.KeyboardFocus(scene);
    if (focus && focus->gameObject().name() == "DuelButton") break;
    Tap(input, scene, SDL_SCANCODE_TAB);
  }
  ASSERT_EQ(ui.KeyboardFocus(scene)->gameObject().name(), "DuelButton");
  Tap(input, scene, SDL_SCANCODE_RETURN);
  EXPECT_TRUE(game->isDuelModeOn);
  frames(480);  // searching, placed, the ready countdown
  ASSERT_TRUE(SnakeManager::instance->isDuelOn);
  game->playerSnake->GetComponent<Snake>()->DeathRoutine();
  frames(2);
  ASSERT_TRUE(game->gameOverDuelCanvas->activeInHierarchy());
  ASSERT_TRUE(game->IsPlayerActive());
  EXPECT_EQ(ui.KeyboardFocus(scene)->gameObject().name(), "DuelReplayButton");
  Tap(input, scene, SDL_SCANCODE_LEFT);
  EXPECT_EQ(ui.KeyboardFocus(scene)->gameObject().name(), "DuelMenuButton");
  Tap(input, scene, SDL_SCANCODE_RETURN);
  frames(60);
  EXPECT_TRUE(game->mainMenuCanvas->activeInHierarchy());
  EXPECT_FALSE(game->isDuelModeOn);
  EXPECT_FALSE(input.quitAsked());
  Log::SetStderr(true);
}

}  // namespace
}  // namespace zk
