/*
 * Builds the music source under an inactive holder, which is switched on last so that its script
 * already has the source and the clip, loop and play settings are in place.
 */
#include "scene/menus/AudioObjects.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/menus/AudioScript.h"

namespace zk {

void BuildAudioObjects(Scene& scene) {
  SceneObject* holder = scene.CreateObject("AudioScript", nullptr, false);
  SceneObject* music = scene.CreateObject("bgMusic", holder);
  auto* source = music->AddComponent<AudioSource>();
  source->clip = kMusicClip;
  source->loop = true;
  source->playOnAwake = true;
  holder->AddComponent<AudioScript>()->bgMusic = source;
  holder->SetActive(true);
}

}  // namespace zk
