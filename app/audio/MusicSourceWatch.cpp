/*
 * Finds the scene's music source by its clip and reports its volume, or 0 while it is not heard.
 * The source found is kept between calls, so the scene is searched only when that source is gone
 * or inactive and the next search time has come.
 */
#include "app/audio/MusicSourceWatch.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "scene/menus/AudioObjects.h"

namespace zk {
namespace {

// How often a missing music source is looked for again, in real seconds.
constexpr double kSearchEvery = 0.5;

}  // namespace

float MusicSourceWatch::Volume(Scene& scene) {
  AudioSource* source = source_.get();
  if ((!source || !source->gameObject().activeInHierarchy()) && scene.time().realtimeSinceStartup >= nextSearch_) {
    nextSearch_ = scene.time().realtimeSinceStartup + kSearchEvery;
    std::vector<AudioSource*> sources;
    scene.FindObjectsOfType(sources);
    source = nullptr;
    for (AudioSource* s : sources) {
      // There is no break, so with several matches the last one listed wins.
      if (s->clip == kMusicClip) source = s;
    }
    source_ = source;
  }
  const bool heard = source && source->isPlaying() && source->isActiveAndEnabled();
  return heard ? source->volume() : 0.0f;
}

}  // namespace zk
