/*
 * Synthesises a tune once and loops it through an SDL audio device. Open builds the player and
 * starts playback, and gives null when there is no sound. From then on SDL calls Fill for each
 * block, while Follow passes it the scene's current volume through target_.
 */
#include "app/web/WebMusic.h"

#include <SDL.h>

#include <chrono>

#include "engine/core/Log.h"

namespace zk {
namespace {

constexpr double kRampSeconds = 0.03;
// Web Audio asks for larger blocks than a desktop device; smaller ones crackle.
constexpr Uint16 kBufferSamples = 2048;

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
  SDL_AudioSpec want{};
  want.freq = kTuneSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &WebMusic::Fill;
  want.userdata = player.get();
  SDL_AudioSpec have{};
  // No format changes are allowed, so SDL converts where needed and Fill can count on mono floats
  // at the tune's rate.
  player->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (player->device_ == 0) {
    Log::Info("Music: no sound device ({}); the music stays silent", SDL_GetError());
    // device_ is 0 here, so the destructor skips its own shutdown; the subsystem is released by
    // hand.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(player->device_, 0);
  Log::Info("Music: a {:.1f} s tune made in {:.0f} ms, playing through SDL's \"{}\" driver",
            static_cast<double>(player->tune_.size()) / kTuneSampleRate, took.count(), SDL_GetCurrentAudioDriver());
  return player;
}

// The length is in samples because Fill steps the ramp once per sample.
WebMusic::WebMusic() : ramp_(static_cast<int>(kRampSeconds * kTuneSampleRate)) {}

WebMusic::~WebMusic() {
  if (device_ != 0) {
    // Closing first stops the callback before tune_ is destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void WebMusic::Follow(Scene& scene) {
  target_ = music_.Volume(scene);
}

void WebMusic::Fill(void* self, uint8_t* stream, int bytes) {
  auto* player = static_cast<WebMusic*>(self);
  float* out = reinterpret_cast<float*>(stream);
  // With one channel a float is a whole frame: 8192 bytes make 2048 samples.
  const int samples = bytes / static_cast<int>(sizeof(float));
  player->ramp_.SetTarget(player->target_);
  const std::vector<float>& tune = player->tune_;
  for (int i = 0; i < samples; ++i) {
    const float gain = player->ramp_.Next();
    if (tune.empty()) {
      out[i] = 0.0f;
      continue;
    }
    out[i] = tune[player->position_] * gain;
    if (++player->position_ == tune.size()) player->position_ = 0;
  }
}

}  // namespace zk
