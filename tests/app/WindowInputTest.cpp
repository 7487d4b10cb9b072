#include "app/WindowInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace zk {
namespace {

SDL_Event Key(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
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

}  // namespace
}  // namespace zk
