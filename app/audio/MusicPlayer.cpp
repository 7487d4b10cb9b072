/*
 * Plays the mixer through an SDL device, with three threads at work. Open starts the device and a
 * worker that makes the tune; SDL's thread calls Fill, which renders the mixer; the main thread
 * calls Follow to pass on volumes and effects. The worker's results cross over through ready_:
 * they are written before its release store and read only after Follow's acquire load sees it.
 */
#include "app/audio/MusicPlayer.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace zk {
namespace {

constexpr Uint16 kBufferSamples = 1024;

}  // namespace

std::unique_ptr<MusicPlayer> MusicPlayer::Open() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && std::string_view(driver) == "dummy") {
    Log::Info("Music: the dummy sound driver is chosen; the music stays silent");
    return nullptr;
  }
  // Made before SDL is started, so on an early return the destructor undoes just the steps that
  // succeeded.
  std::unique_ptr<MusicPlayer> player(new MusicPlayer());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("Music: no sound ({}); the music stays silent", SDL_GetError());
    return nullptr;
  }
  player->audioStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = kTuneSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kChannels;
  want.samples = kBufferSamples;
  want.callback = &MusicPlayer::Fill;
  // The callback and the worker keep this raw address, so the player must stay where it is until
  // both have ended.
  want.userdata = player.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device takes.
  player->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (player->device_ == 0) {
    Log::Info("Music: no sound device ({}); the music stays silent", SDL_GetError());
    return nullptr;
  }
  MusicPlayer* p = player.get();
  p->synth_ = std::thread([p] {
    const auto start = std::chrono::steady_clock::now();
    std::vector<float> tune = SynthesiseTune(kTuneSampleRate);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    p->synthMilliseconds_ = took.count();
    p->tune_ = std::move(tune);
    p->ready_.store(true, std::memory_order_release);
  });
  // SDL opens a device paused; the callbacks begin here, and the mixer gives no music until it has
  // a tune.
  SDL_PauseAudioDevice(p->device_, 0);
  Log::Info("Music: playing through SDL's \"{}\" driver", SDL_GetCurrentAudioDriver());
  return player;
}

MusicPlayer::MusicPlayer() : mixer_(kTuneSampleRate) {}

MusicPlayer::~MusicPlayer() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // no callback runs after this
  // The worker writes into this object, so destruction waits for it, even halfway through the
  // tune.
  if (synth_.joinable()) synth_.join();
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MusicPlayer::Follow(Scene& scene) {
  // The log belongs to the main thread: the worker's figure is told from here.
  if (!told_ && ready_.load(std::memory_order_acquire)) {
    told_ = true;
    // The mixer keeps this pointer, so tune_ must not change from here on.
    mixer_.SetTune(tune_.data(), tune_.size());
    Log::Info("Music: a {:.1f} s tune made in {:.0f} ms", static_cast<double>(tune_.size()) / kTuneSampleRate,
              synthMilliseconds_);
  }
  mixer_.SetMusicVolume(music_.Volume(scene));
  effects_.Follow(scene);
}

void MusicPlayer::Fill(void* self, uint8_t* stream, int bytes) {
  // A stereo frame is 8 bytes, so 8192 bytes make 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
  static_cast<MusicPlayer*>(self)->mixer_.Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace zk
