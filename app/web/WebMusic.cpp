/*
 * Plays the synthesised tune and the scene's effects through an SDL audio device. Open returns a
 * running player or null, and Follow then hands over the scene's music volume and effects. SDL
 * pulls the sound through Fill, so both sides meet in mixer_.
 */
#include "app/web/WebMusic.h"

#include <SDL.h>
#include <emscripten.h>

#include <chrono>

#include "engine/core/Log.h"

namespace zk {
namespace {

// Web Audio asks for larger blocks than a desktop device; smaller ones crackle.
constexpr Uint16 kBufferSamples = 2048;

void Vibrate(int milliseconds) {
  // Only where the browser has it (phones, mostly); elsewhere nothing happens.
  EM_ASM({
    if (navigator.vibrate) navigator.vibrate($0);
  }, milliseconds);
}

}  // namespace

std::unique_ptr<WebMusic> WebMusic::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("Music: no sound ({}); the music stays silent", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<WebMusic> player(new WebMusic());
  const auto start = std::chrono::steady_clock::now();
  player->tune_ = SynthesiseTune(kTuneSampleRate);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  player->mixer_.SetTune(player->tune_.data(), player->tune_.size());
  SDL_AudioSpec want{};
  want.freq = kTuneSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kChannels;
  want.samples = kBufferSamples;
  want.callback = &WebMusic::Fill;
  // SDL keeps this raw pointer; returning the unique_ptr moves ownership, not the object, so it
  // stays valid.
  want.userdata = player.get();
  SDL_AudioSpec have{};
  // With no changes allowed, SDL converts for the device itself, so Fill can rely on float
  // samples.
  player->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (player->device_ == 0) {
    Log::Info("Music: no sound device ({}); the music stays silent", SDL_GetError());
    // device_ is 0 here, so the destructor skips its own quit and the two never double up.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  player->effects_.SetVibrator(&Vibrate);
  // Devices open paused, so Fill first runs once the tune is set.
  SDL_PauseAudioDevice(player->device_, 0);
  Log::Info("Music: a {:.1f} s tune made in {:.0f} ms, playing through SDL's \"{}\" driver",
            static_cast<double>(player->tune_.size()) / kTuneSampleRate, took.count(), SDL_GetCurrentAudioDriver());
  return player;
}

WebMusic::WebMusic() : mixer_(kTuneSampleRate) {}

WebMusic::~WebMusic() {
  if (device_ != 0) {
    // Closing ends the callbacks before mixer_ and tune_ are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void WebMusic::Follow(Scene& scene) {
  mixer_.SetMusicVolume(music_.Volume(scene));
  effects_.Follow(scene);
}

void WebMusic::Fill(void* self, uint8_t* stream, int bytes) {
  // With two channels a frame is 8 bytes, so 16384 bytes make 2048 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
  static_cast<WebMusic*>(self)->mixer_.Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace zk
