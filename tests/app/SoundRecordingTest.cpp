// A seeded match in the small crowded arena, its sound rendered offline by
// the game's own mixer into a WAV: the player's eat, kill and death each
// start a burst at their frame; at effects volume 0 the recording is silent;
// with the music switched off the effects still play.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ZembrakProcess.h"

namespace zk {
namespace {

using nlohmann::json;

class SoundRecordingTest : public testing::ZembrakProcessTest {
 protected:
  struct Recording {
    int rate = 0;
    std::vector<int16_t> samples;
    json heard;
    // Root mean square over [from, to) seconds, full scale 1.
    double Rms(double from, double to) const {
      const auto a = static_cast<size_t>(std::max(0.0, from) * rate);
      const size_t b = std::min(samples.size(), static_cast<size_t>(to * rate));
      if (b <= a) return 0.0;
      double sum = 0.0;
      for (size_t i = a; i < b; ++i) sum += (samples[i] / 32767.0) * (samples[i] / 32767.0);
      return std::sqrt(sum / static_cast<double>(b - a));
    }
    // The frame of the first heard effect of this kind, -1 if none.
    int First(const char* kind) const {
      for (const json& h : heard) {
        if (h[1] == kind) return h[0].get<int>();
      }
      return -1;
    }
  };

  Recording Record(const std::string& prefs) {
    const std::string script = prefs +
                               "pref set int Tutorial 1\n"
                               "pref set int GDPR_Window 1\n" +
                               UntilArena() +
                               "call GameManager.OnPlayButton\n"
                               "axis Horizontal 1\n"
                               "wait 25\n"
                               "quit\n";
    const std::string wav = WriteFile("mix.wav", "").string();
    testing::ProcessResult r = RunScript(script, {"--scene-data", TinyArena(), "--record-sound", wav});
    Recording rec;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> lines = r.JsonLinesWith("sound");
    if (lines.size() != 1u) {
      ADD_FAILURE() << r.out;
      return rec;
    }
    rec.heard = lines[0]["sound"]["heard"];
    std::ifstream in(wav, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Our own writer's layout: a 44-byte header, mono 16-bit.
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 8) != "WAVEfmt ") {
      ADD_FAILURE() << "not a WAV file";
      return rec;
    }
    auto u16 = [&bytes](size_t at) {
      return static_cast<int>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
    };
    EXPECT_EQ(u16(22), 1) << "mono";
    EXPECT_EQ(u16(34), 16) << "16-bit";
    rec.rate = u16(24) | u16(26) << 16;
    rec.samples.resize((bytes.size() - 44) / 2);
    for (size_t i = 0; i < rec.samples.size(); ++i) rec.samples[i] = static_cast<int16_t>(u16(44 + 2 * i));
    EXPECT_NEAR(static_cast<double>(rec.samples.size()) / rec.rate, lines[0]["sound"]["seconds"].get<double>(), 0.01);
    return rec;
  }
};

TEST_F(SoundRecordingTest, EatKillAndDeathBurstAtTheirFramesAndTheMusicSwitchLeavesThemOn) {
  const Recording rec = Record("pref set int PREFS_SOUND_TOGGLE 0\n");
  ASSERT_GT(rec.rate, 0);
  for (const char* kind : {"Eat", "Kill", "Death"}) {
    SCOPED_TRACE(kind);
    const int frame = rec.First(kind);
    ASSERT_GE(frame, 0) << "the seeded match has one: " << rec.heard.dump();
    const double at = frame / 60.0;
    const double before = rec.Rms(at - 0.08, at), after = rec.Rms(at, at + 0.08);
    EXPECT_GT(after, 0.03);
    EXPECT_GT(after, 3.0 * before) << "it starts at its frame";
  }
  // The music is off: until the first effect of the run, nothing at all.
  const int first = rec.heard[0][0].get<int>();
  EXPECT_EQ(rec.Rms(0.0, first / 60.0), 0.0);
}

TEST_F(SoundRecordingTest, EffectsVolumeZeroIsSilentAndTheMusicAloneIsHeard) {
  const Recording silent = Record("pref set int PREFS_SOUND_TOGGLE 0\npref set float PREFS_EFFECTS_VOLUME 0\n");
  ASSERT_FALSE(silent.samples.empty());
  EXPECT_GE(silent.First("Death"), 0) << "the match went on as before";
  EXPECT_EQ(silent.Rms(0.0, 1e9), 0.0);

  // A corrupt stored volume is brought back into range, not a crash or a roar.
  const Recording music = Record("pref set int PREFS_SOUND_TOGGLE 1\npref set float PREFS_EFFECTS_VOLUME -4\n");
  ASSERT_FALSE(music.samples.empty());
  const double whole = music.Rms(0.0, 1e9);
  EXPECT_GT(whole, 0.03) << "the music plays";
  const double at = music.First("Death") / 60.0;
  EXPECT_LT(music.Rms(at, at + 0.08), 2.0 * whole) << "no death heard over it";
}

}  // namespace
}  // namespace zk
