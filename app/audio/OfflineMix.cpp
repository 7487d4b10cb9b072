/*
 * Renders the mix into memory in step with the scene's frames, then writes it out as a WAV file
 * and a line of JSON. AfterFrame notes the player's effects, lets the router post the frame's
 * events, and renders up to the frame's end, all on the calling thread. WriteWav and JsonLine only
 * read what has gathered, so they can be called at any point between frames.
 */
#include "app/audio/OfflineMix.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/audio/Tune.h"
#include "engine/scene/Scene.h"

namespace zk {
namespace {

// WAV numbers are little-endian; writing the low byte first by hand gives that on any machine.
void Put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xffff));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

const char* EffectName(Effect kind) {
  switch (kind) {
    case Effect::Eat: return "Eat";
    case Effect::Boost: return "Boost";
    case Effect::Kill: return "Kill";
    case Effect::Death: return "Death";
    case Effect::Coins: return "Coins";
    case Effect::WheelTick: return "WheelTick";
    case Effect::WheelPrize: return "WheelPrize";
    case Effect::Countdown: return "Countdown";
    case Effect::TimerTick: return "TimerTick";
    case Effect::Click: return "Click";
  }
  return "?";
}

OfflineMix::OfflineMix() : mixer_(kTuneSampleRate), tune_(SynthesiseTune(kTuneSampleRate)) {
  // The mixer keeps a pointer into tune_, which must not be resized afterwards.
  mixer_.SetTune(tune_.data(), tune_.size());
}

void OfflineMix::AfterFrame(Scene& scene, double realDelta) {
  const int64_t start = static_cast<int64_t>(stereo_.size() / Mixer::kChannels);
  // Read before router_.Follow, which clears the bus. Boost is left out: it holds the hum and
  // starts no voice.
  for (const EffectEvent& e : scene.effects().own()) {
    if (e.kind != Effect::Boost && heard_.size() < kMostHeard) heard_.push_back({frames_, start, e.kind});
  }
  mixer_.SetMusicVolume(music_.Volume(scene));
  router_.Follow(scene);
  // Whole samples to the frame's end, so the frames never drift from the sound.
  seconds_ += std::max(realDelta, 0.0);
  // The running total is rounded, not each delta: at 1000 samples a second, three frames of 2.6 ms
  // end at 3, 5 and 8, where rounding each alone would reach 9.
  const int64_t end = std::llround(seconds_ * mixer_.sampleRate());
  // A frame too short for a sample renders nothing; its effects wait in the mixer's ring for the
  // next render.
  if (end > start) {
    stereo_.resize(static_cast<size_t>(end) * Mixer::kChannels);
    // The pointer is taken after the resize, which may move the buffer.
    mixer_.Render(stereo_.data() + start * Mixer::kChannels, static_cast<int>(end - start));
  }
  ++frames_;
}

bool OfflineMix::WriteWav(const std::filesystem::path& file, std::string& error, double fromSeconds) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write the sound recording " + file.string();
    return false;
  }
  const size_t total = stereo_.size() / Mixer::kChannels;
  // A start past the end is held to the end and gives a file with no samples; a negative one means
  // the beginning.
  const size_t skip = std::min(total, static_cast<size_t>(std::max(0.0, fromSeconds) * mixer_.sampleRate()));
  const float* first = stereo_.data() + skip * Mixer::kChannels;
  const size_t frames = (total - skip) / kOutputDivisor;
  const uint32_t rate = static_cast<uint32_t>(mixer_.sampleRate() / kOutputDivisor);
  const uint32_t bytes = static_cast<uint32_t>(frames * 2);
  out.write("RIFF", 4);
  // The size field counts what follows it: 36 bytes of header, then the samples.
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, rate);
  Put32(out, rate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (size_t i = 0; i < frames; ++i) {
    // Both ears and both halves of each pair of samples: a plain average is enough of a filter for a recording.
    float sum = 0.0f;
    for (size_t k = 0; k < kOutputDivisor * Mixer::kChannels; ++k) sum += first[i * kOutputDivisor * Mixer::kChannels + k];
    // Four values make one: 0.25, 0.5, 0.5 and 0.75 average 0.5, which is written as 16384.
    const float s = std::clamp(sum / (kOutputDivisor * Mixer::kChannels), -1.0f, 1.0f);
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
  }
  // Flushed first, so that a failure in writing the buffered bytes shows in the check below.
  out.flush();
  if (!out) {
    error = "cannot write the sound recording " + file.string();
    return false;
  }
  return true;
}

std::string OfflineMix::JsonLine(const std::filesystem::path& file) const {
  nlohmann::json heard = nlohmann::json::array();
  for (const Heard& h : heard_) heard.push_back({h.frame, EffectName(h.kind)});
  nlohmann::json line;
  // The length of the whole mix, whatever part WriteWav was asked to skip.
  line["sound"] = {{"file", file.string()},
                   {"seconds", static_cast<double>(stereo_.size() / Mixer::kChannels) / mixer_.sampleRate()},
                   {"heard", heard}};
  return line.dump();
}

}  // namespace zk
