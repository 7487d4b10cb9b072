#pragma once
// The music in a browser: the same tune and the same volume-following as on
// the desktop, without a worker thread (the page has none). Browsers let a
// page make sound only after a touch, a click or a key, so the player is
// opened then; the tune is made at that moment, on the main thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/audio/MusicSourceWatch.h"
#include "app/audio/Tune.h"

namespace zk {

class Scene;

class WebMusic {
 public:
  // Null, with the reason logged, when the page has no sound.
  static std::unique_ptr<WebMusic> Open();
  ~WebMusic();
  WebMusic(const WebMusic&) = delete;
  WebMusic& operator=(const WebMusic&) = delete;

  // Once a frame: the volume of the scene's playing music source, 0 when there is none.
  void Follow(Scene& scene);

 private:
  WebMusic();
  static void Fill(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  std::vector<float> tune_;
  float target_ = 0.0f;  // the page runs the audio callback on its one thread
  GainRamp ramp_;
  size_t position_ = 0;
  MusicSourceWatch music_;
};

}  // namespace zk
