#pragma once
// A sound a scene object plays: which clip, how loud, whether it loops.
// The engine only keeps this state; the app's mixer reads it every frame and
// makes the sound, so a run without a sound device behaves the same.
#include <string>

#include "engine/scene/Component.h"

namespace zk {

class AudioSource : public Component {
 public:
  std::string clip;  // a name the app's mixer knows
  bool loop = true;
  bool playOnAwake = true;

  float volume() const { return volume_; }
  // Kept in 0..1; NaN reads as silence.
  void SetVolume(float volume);

  bool isPlaying() const { return playing_; }
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }

  void Awake() override {
    if (playOnAwake) Play();
  }

 private:
  float volume_ = 1.0f;
  bool playing_ = false;
};

}  // namespace zk
