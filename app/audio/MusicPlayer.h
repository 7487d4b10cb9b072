#pragma once
// Plays the game's tune and its sound effects through the sound device, one
// mixer for both: the music at the volume of the scene's music source, the
// effects at their own. The tune is made on a worker thread; the music is
// silent until it is ready. Without a sound device (or with
// SDL_AUDIODRIVER=dummy) there is no player: one info line, no sound, and the
// scene's effects are never listened to.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "app/audio/EffectRouter.h"
#include "app/audio/Mixer.h"
#include "app/audio/MusicSourceWatch.h"
#include "app/audio/Tune.h"

namespace zk {

class Scene;

class MusicPlayer {
 public:
  // Null, with the reason logged, when no sound device can be opened.
  static std::unique_ptr<MusicPlayer> Open();
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Once a frame: the volume of the scene's playing music source (0 when there
  // is none) and the frame's effects.
  void Follow(Scene& scene);

 private:
  MusicPlayer();
  static void Fill(void* self, uint8_t* stream, int bytes);

  bool audioStarted_ = false;  // SDL's audio part is ours to shut
  uint32_t device_ = 0;
  std::vector<float> tune_;       // written by the worker before ready_
  double synthMilliseconds_ = 0.0;  // likewise
  std::atomic<bool> ready_{false};
  bool told_ = false;
  std::thread synth_;
  Mixer mixer_;
  EffectRouter effects_{mixer_};
  MusicSourceWatch music_;
};

}  // namespace zk
