/*
 * Creates an inactive object with an AudioSource, activates it so that playback begins, then feeds
 * the source volumes inside and outside its range.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Scene.h"

namespace zk {
namespace {

TEST(AudioSource, VolumeStaysWithinZeroAndOneAndPlayOnAwakeStartsIt) {
  Scene scene;
  SceneObject* o = scene.CreateObject("music", nullptr, false);
  auto* source = o->AddComponent<AudioSource>();
  EXPECT_FALSE(source->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  const struct {
    float in, out;
  } cases[] = {{0.4f, 0.4f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::nanf(""), 0.0f}, {INFINITY, 1.0f}};
  // NaN has to come out as 0 and infinity as 1.
  for (const auto& c : cases) {
    source->SetVolume(c.in);
    EXPECT_EQ(source->volume(), c.out) << c.in;
  }
}

}  // namespace
}  // namespace zk
