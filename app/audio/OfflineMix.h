#pragma once
// The mix rendered without a sound device: a headless run asked to record
// its sound passes each frame's events and music volume through the same
// router and mixer a window uses, and renders exactly the frame's time of
// sound. The result goes to a WAV file (mono 16-bit, at half the mixer's rate,
// so a recording stays small). The run also notes the frame of each of the
// player's own effects, so a recording can be checked against them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/audio/EffectRouter.h"
#include "app/audio/Mixer.h"
#include "app/audio/MusicSourceWatch.h"

namespace zk {

class Scene;

class OfflineMix {
 public:
  struct Heard {
    int64_t frame;   // frames since the recording began
    int64_t sample;  // the first stereo frame of that frame's sound
    Effect kind;
  };
  static constexpr int kOutputDivisor = 2;
  static constexpr size_t kMostHeard = 4096;

  OfflineMix();

  // After each frame of the scene, with the frame's real delta.
  void AfterFrame(Scene& scene, double realDelta);

  const std::vector<float>& stereo() const { return stereo_; }
  const std::vector<Heard>& heard() const { return heard_; }
  int sampleRate() const { return mixer_.sampleRate(); }

  // Mono 16-bit PCM at sampleRate() / kOutputDivisor, from `fromSeconds` into the run on.
  // False with `error` set when it cannot be written.
  bool WriteWav(const std::filesystem::path& file, std::string& error, double fromSeconds = 0.0) const;
  // {"sound":{"file":..,"seconds":..,"heard":[[frame,"Eat"],..]}}
  std::string JsonLine(const std::filesystem::path& file) const;

 private:
  Mixer mixer_;
  EffectRouter router_{mixer_};
  MusicSourceWatch music_;
  std::vector<float> tune_;
  std::vector<float> stereo_;
  std::vector<Heard> heard_;
  double seconds_ = 0.0;
  int64_t frames_ = 0;
};

const char* EffectName(Effect kind);

}  // namespace zk
