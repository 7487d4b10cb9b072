/*
 * Calls TextEffect repeatedly to check which praise text it picks, then lets time pass to check
 * the shake and the hiding.
 */
#include "game/menus/TextEffect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace zk {
namespace {

TEST(TextEffect, OneOfTheFirstThreeShowsShakenThenAllHideUpright) {
  Log::SetStderr(false);
  Scene scene(3);
  auto* effect = scene.CreateObject("TextEffect")->AddComponent<TextEffect>();
  std::vector<SceneObject*> texts;
  // Five texts go in, so a pick beyond the first three would be noticed.
  for (int i = 0; i < 5; ++i) {
    texts.push_back(scene.CreateObject("praise" + std::to_string(i), nullptr, false));
    effect->textEffects.emplace_back(texts.back());
  }
  ASSERT_EQ(TextEffect::_instance.get(), effect);

  std::vector<int> chosen(5, 0);
  for (int round = 0; round < 60; ++round) {
    effect->ShowAnEffect();
    int shown = 0;
    for (int i = 0; i < 5; ++i) {
      if (texts[static_cast<size_t>(i)]->activeSelf()) {
        ++shown;
        ++chosen[static_cast<size_t>(i)];
      }
    }
    // Each call must hide the text of the round before, although its three seconds are not over.
    EXPECT_EQ(shown, 1);
    scene.Tick(1.0 / 60);
  }
  // The product is above zero only if each of the three came up at least once.
  EXPECT_GT(chosen[0] * chosen[1] * chosen[2], 0);
  EXPECT_EQ(chosen[3] + chosen[4], 0);

  // Mid-shake the text is tilted; three seconds after the last call all are hidden and upright.
  for (int i = 0; i < 30; ++i) scene.Tick(1.0 / 60);
  bool tilted = false;
  for (SceneObject* t : texts) tilted = tilted || (t->activeSelf() && t->transform().localRotation() != quat(1, 0, 0, 0));
  EXPECT_TRUE(tilted);
  // With the 31 ticks since the last call this makes 191 frames, about 3.2 seconds and just past
  // the hiding time.
  for (int i = 0; i < 160; ++i) scene.Tick(1.0 / 60);
  for (SceneObject* t : texts) {
    EXPECT_FALSE(t->activeSelf());
    EXPECT_EQ(t->transform().localRotation(), quat(1, 0, 0, 0));
  }
  Log::SetStderr(true);
}

}  // namespace
}  // namespace zk
