#pragma once
// The music and the sound effects in a browser: the same mixer as on the
// desktop, without a worker thread (the page has none). Browsers let a page
// make sound only after a touch, a click or a key, so the player is opened
// then; the tune is made at that moment, on the main thread. A kill or a
// death also buzzes the device, where it has a vibrator and the player allows it.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/audio/EffectRouter.h"
#include "app/audio/Mixer.h"
#include "app/audio/MusicSourceWatch.h"

namespace zk {

class Scene;

class WebMusic {
 public:
  // Null, with the reason logged, when the page has no sound.
  static std::unique_ptr<WebMusic> Open();
  ~WebMusic();
  WebMusic(const WebMusic&) = delete;
  WebMusic& operator=(const WebMusic&) = delete;

  // Once a frame: the volume of the scene's playing music source (0 when
  // there is none) and the frame's effects.
  void Follow(Scene& scene);

 private:
  WebMusic();
  static void Fill(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  std::vector<float> tune_;
  Mixer mixer_;
  EffectRouter effects_{mixer_};
  MusicSourceWatch music_;
};

}  // namespace zk
