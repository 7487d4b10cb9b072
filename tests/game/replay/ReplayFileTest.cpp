// Replay files and the frame stream inside them: what is written reads back
// the same, and a damaged, cut, foreign or mismatched file is refused with
// its reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/replay/FrameStream.h"
#include "game/replay/ReplayFile.h"

namespace zk {
namespace {

// Builds 400 frames from the index alone, so every call gives equal data. The fields change on
// different periods: horizontal is 1 for the first ten frames of each 50, a fraction for the next
// ten, then 0, while vertical switches on a period of 90.
std::vector<FrameInput> SampleFrames() {
  std::vector<FrameInput> frames(400);
  for (size_t i = 0; i < frames.size(); ++i) {
    FrameInput& f = frames[i];
    // From frame 200 the delta differs from its neighbour's every time: frame 203 gets 0.016 (203
    // % 7 is 0) and frame 204 gets 0.016001.
    f.delta = i < 200 ? 1.0 / 60.0 : 0.016 + 1.0e-6 * static_cast<double>(i % 7);  // headless, then a window's
    f.horizontal = i % 50 < 10 ? 1.0f : (i % 50 < 20 ? 0.37f + 0.001f * static_cast<float>(i) : 0.0f);
    f.vertical = i % 90 < 30 ? -1.0f : 0.0f;
    if (i >= 300) f.cameraScreen = f.canvasScreen = {390.0f, 844.0f};
    // True for frames 5, 102, 199, 296 and 393; the last of these also carries the screen size set
    // above.
    if (i % 97 == 5) {
      f.pressed = true;
      f.pressAt = {12.5f, 600.0f};
      f.pointers.push_back({PointerPhase::Press, {12.5f, 600.0f}, 3});
      f.pointers.push_back({PointerPhase::Drag, {14.0f, 590.0f}, -1});
    }
  }
  return frames;
}

TEST(FrameStreamTest, WhatIsWrittenReadsBackFrameByFrame) {
  const std::vector<FrameInput> frames = SampleFrames();
  FrameWriter writer;
  for (size_t i = 0; i < frames.size(); ++i) {
    // Acts are written before the frame they belong to: these seven must come back with frame 42,
    // in this order. Between them they cover arguments that are present and absent, text outside
    // ASCII and float values.
    if (i == 42) {
      writer.Act(FrameTap::Act::ButtonDown, 777, {}, std::nullopt, 0.0f);
      writer.Act(FrameTap::Act::Operation, 0, "GameManager.SnakeSpeedManager", std::string_view("true"), 0.0f);
      writer.Act(FrameTap::Act::FieldType, 90, "名前", std::nullopt, 0.0f);
      writer.Act(FrameTap::Act::SliderValue, 91, {}, std::nullopt, 0.25f);
      writer.Act(FrameTap::Act::Operation, 0, "MatchPause.Toggle", std::nullopt, 0.0f);
      writer.Act(FrameTap::Act::PrefInt, 0, "GDPR_Window", std::string_view("1"), 0.0f);
      writer.Act(FrameTap::Act::PrefFloat, 0, "Volume", std::nullopt, 0.5f);
    }
    writer.Frame(frames[i]);
    // With 400 frames this writes two checksums, after frames 179 and 359. Adding i makes their
    // values differ, so a swapped or repeated one would show.
    if (i % 180 == 179) writer.Checksum(0x0123456789abcdefull + i);
  }
  const std::vector<uint8_t> stream = writer.Snapshot();
  // Quiet frames fold: a minute of them, after the first, is a few bytes.
  FrameWriter quiet;
  FrameInput still;
  still.delta = 1.0 / 60.0;
  for (int i = 0; i < 3600; ++i) quiet.Frame(still);
  // The integer division gives 3600 / 127 = 28, so the whole minute must fit in 39 bytes.
  EXPECT_LE(quiet.Snapshot().size(), 10u + 3600u / 127u + 1u);

  FrameReader reader(stream);
  FrameInput in;
  std::string error;
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    // Stops at the first failed read, since the frames after it could not be compared with the
    // right index.
    ASSERT_TRUE(reader.Next(in, error)) << error;
    // Compared without a tolerance: the doubles and floats must come back exactly, not merely
    // close.
    EXPECT_EQ(in.delta, frames[i].delta);
    EXPECT_EQ(in.horizontal, frames[i].horizontal);
    EXPECT_EQ(in.vertical, frames[i].vertical);
    EXPECT_EQ(in.cameraScreen, frames[i].cameraScreen);
    EXPECT_EQ(in.pressed, frames[i].pressed);
    ASSERT_EQ(in.pointers.size(), frames[i].pointers.size());
    for (size_t p = 0; p < in.pointers.size(); ++p) {
      EXPECT_EQ(in.pointers[p].position, frames[i].pointers[p].position);
      EXPECT_EQ(in.pointers[p].pointerId, frames[i].pointers[p].pointerId);
    }
    if (i == 42) {
      // An assert, because the lines below index acts up to 6.
      ASSERT_EQ(in.actCount, 7u);
      EXPECT_EQ(in.acts[0].act, FrameTap::Act::ButtonDown);
      EXPECT_EQ(in.acts[0].target, 777u);
      EXPECT_EQ(in.acts[1].text, "GameManager.SnakeSpeedManager");
      EXPECT_EQ(in.acts[1].argument, std::optional<std::string>("true"));
      EXPECT_EQ(in.acts[2].text, "名前");
      EXPECT_EQ(in.acts[3].value, 0.25f);
      EXPECT_EQ(in.acts[4].argument, std::nullopt);
      EXPECT_EQ(in.acts[5].text, "GDPR_Window");
      EXPECT_EQ(in.acts[5].argument, std::optional<std::string>("1"));
      EXPECT_EQ(in.acts[6].text, "Volume");
      EXPECT_EQ(in.acts[6].value, 0.5f);
    } else {
      // The same FrameInput is passed to every Next call, so the count must drop back to 0 after
      // the seven acts of frame 42.
      EXPECT_EQ(in.actCount, 0u);
    }
    // Asked for after every frame, so a checksum handed out one frame early or late fails as well
    // as a missing one.
    const std::optional<uint64_t> sum = reader.TakeChecksum(error);
    EXPECT_EQ(sum.has_value(), i % 180 == 179);
    if (sum) {
      EXPECT_EQ(*sum, 0x0123456789abcdefull + i);
    }
  }
  EXPECT_FALSE(reader.Next(in, error));
  EXPECT_EQ(error, "");
}

TEST(FrameStreamTest, AStreamCutInsideAFrameSaysWhere) {
  FrameWriter writer;
  FrameInput f;
  f.delta = 0.5;
  f.horizontal = 0.3f;
  writer.Frame(f);
  std::vector<uint8_t> stream = writer.Snapshot();
  // Dropping the last byte leaves the only frame incomplete.
  stream.pop_back();
  FrameReader reader(stream);
  FrameInput in;
  std::string error;
  EXPECT_FALSE(reader.Next(in, error));
  // The message counts frames from 1, so the first frame is frame 1.
  EXPECT_NE(error.find("damaged at frame 1"), std::string::npos) << error;
}

// A replay whose frameCount matches the 400 frames of its stream. The scene hash 0xfeed is the one
// the tests below pass to WhyNotPlayable for a match.
ReplayFile Sample() {
  ReplayFile replay;
  replay.header.seed = 99;
  replay.header.sceneHash = 0xfeed;
  replay.header.store = R"({"PlayerCoins":{"int":5}})";
  replay.header.kind = MatchKind::Duel;
  replay.header.matchStartFrame = 10;
  replay.header.matchEndFrame = 300;
  replay.header.frameCount = 400;
  replay.header.points = 1234;
  replay.header.kills = 3;
  replay.header.bestRank = 2;
  replay.header.seconds = 4.75;
  FrameWriter writer;
  for (const FrameInput& f : SampleFrames()) writer.Frame(f);
  replay.stream = writer.Snapshot();
  return replay;
}

TEST(ReplayFileTest, AFileReadsBackWhole) {
  const ReplayFile sample = Sample();
  ReplayFile back;
  std::string error;
  ASSERT_TRUE(DecodeReplay(EncodeReplay(sample), back, error)) << error;
  EXPECT_EQ(back.header.seed, 99u);
  EXPECT_EQ(back.header.kind, MatchKind::Duel);
  EXPECT_EQ(back.header.store, sample.header.store);
  EXPECT_EQ(back.header.points, 1234);
  EXPECT_EQ(back.header.bestRank, 2);
  EXPECT_EQ(back.header.seconds, 4.75);
  EXPECT_EQ(back.stream, sample.stream);
  EXPECT_EQ(WhyNotPlayable(back.header, 0xfeed), "");
}

TEST(ReplayFileTest, ADamagedCutOrForeignFileIsRefusedWithItsReason) {
  const std::string good = EncodeReplay(Sample());
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  std::string flipped = good;
  // Flips one bit in the middle and keeps the length, so the file must be reported as damaged, not
  // as cut short.
  flipped[flipped.size() / 2] ^= 0x20;
  std::string format = good;
  // The byte at offset 8 directly follows the eight bytes of magic. Nothing else is adjusted to
  // the change, yet the reason must name the format, not damage.
  format[8] = 2;
  std::string longer = good + "extra";
  const Case cases[] = {
      {"a byte changed", flipped, "damaged"},
      {"cut in half", good.substr(0, good.size() / 2), "cut short"},
      {"cut to its magic", good.substr(0, 8), "cut short"},
      {"bytes added", longer, "damaged"},
      {"another format", format, "format 2"},
      {"not a replay", "{\"frames\": 1}", "not a replay file"},
      {"empty", "", "not a replay file"},
  };
  for (const Case& c : cases) {
    ReplayFile out;
    std::string error;
    EXPECT_FALSE(DecodeReplay(c.bytes, out, error)) << c.name;
    // Looks for the reason as a part of the message, so the wording around it may change.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST(ReplayFileTest, AnotherGameVersionOrOtherSceneDataDoesNotPlay) {
  ReplayHeader header = Sample().header;
  EXPECT_NE(WhyNotPlayable(header, 0xbeef).find("other scene data"), std::string::npos);
  // The next call passes the matching hash 0xfeed, which leaves the version as the only difference
  // to report.
  header.gameVersion = "zembrak 0.1";
  const std::string why = WhyNotPlayable(header, 0xfeed);
  EXPECT_NE(why.find("recorded by zembrak 0.1"), std::string::npos) << why;
}

}  // namespace
}  // namespace zk
