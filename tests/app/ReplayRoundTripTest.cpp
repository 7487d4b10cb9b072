// A run recorded as it is played, each of its matches replayed from the file's
// bytes into a fresh scene: the replay ends in the recorded run's state, field
// for field, arena matches and duels alike.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayRun.h"
#include "app/Session.h"
#include "app/SingletonShelf.h"
#include "engine/data/SceneData.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/flow/LocalClock.h"
#include "game/replay/MatchRecorder.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/StateChecksum.h"
#include "scene/SceneConfig.h"
#include "scene/StateDump.h"

namespace zk {
namespace {

// Records matches while an autopilot plays, then plays them again in other scenes and compares the
// outcome by checksum, by state dump or by both. The recorder's header must describe the very
// start of the session, so seed, clock start and encoded store are given to both sides. The first
// test decodes each match from its bytes and steps it to the end. The second plays one seeded run
// twice, once with a replay in the middle, and expects both to end alike.
struct Recorded {
  std::string bytes;           // the replay file
  nlohmann::ordered_json state;  // the live run's state when it was handed over
  uint64_t checksum = 0;
};

nlohmann::ordered_json StateOf(Scene& scene) {
  nlohmann::ordered_json state;
  state["summary"] = DumpState(scene, DumpDetail::Summary);
  state["player"] = DumpState(scene, DumpDetail::Player);
  state["pellets"] = DumpState(scene, DumpDetail::Pellets);
  return state;
}

std::vector<Recorded> RecordAutopilotRun(const SceneConfig& config, uint64_t seed, double seconds) {
  PreferenceStore store;
  SessionSetup setup;
  setup.seed = seed;
  setup.clockStart = 637'000'000'000'000'000;
  ReplayHeader start;
  start.seed = seed;
  start.clockStart = setup.clockStart;
  // Encoded before the session exists, so the header holds the preferences the run began with and
  // not what play later wrote to the store.
  start.store = store.Encode();
  std::vector<Recorded> out;
  // The recorder must exist before the session that takes it, yet its callback reads that
  // session's scene. This pointer closes the circle: it is set right after construction and before
  // the first frame is run.
  Session* live = nullptr;
  MatchRecorder recorder(start, [&](ReplayFile&& replay) {
    StateChecksum sum;
    // State and checksum are taken inside the callback, because the live scene plays on afterwards
    // and would no longer match this replay.
    out.push_back({EncodeReplay(replay), StateOf(live->scene), sum.Of(live->scene)});
  });
  Session session(config, setup, store, &recorder);
  live = &session;
  std::ostringstream lines;
  Autopilot pilot(lines, seed);
  RunHeadless(session.scene, seconds, &pilot);
  return out;
}

TEST(ReplayRoundTripTest, EveryRecordedMatchReplaysToTheRecordedState) {
  const SceneConfig config = ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()));
  bool sawDuel = false, sawArena = false;
  for (const uint64_t seed : {3u, 11u}) {
    const std::vector<Recorded> recorded = RecordAutopilotRun(config, seed, 120.0);
    ASSERT_GE(recorded.size(), 2u) << "seed " << seed;
    for (size_t i = 0; i < recorded.size(); ++i) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", match " + std::to_string(i));
      ReplayFile replay;
      std::string error;
      ASSERT_TRUE(DecodeReplay(recorded[i].bytes, replay, error)) << error;
      (replay.header.kind == MatchKind::Duel ? sawDuel : sawArena) = true;
      ReplayRun run(config, replay);
      // Step returning false only ends the loop; whether the replay got there without trouble is
      // told by error(), which is checked first.
      while (run.player().Step()) {
      }
      ASSERT_EQ(run.player().error(), "");
      EXPECT_EQ(run.player().frame(), replay.header.frameCount);
      StateChecksum sum;
      EXPECT_EQ(sum.Of(run.scene()), recorded[i].checksum);
      // The checksum only says that something differs; the indented dumps put values on separate
      // lines, so a failure shows which one.
      EXPECT_EQ(StateOf(run.scene()).dump(1), recorded[i].state.dump(1));
      run.Finish();
      ASSERT_TRUE(run.replayed().has_value());
      EXPECT_EQ(run.replayed()->points, replay.header.points);
      EXPECT_EQ(run.replayed()->kills, replay.header.kills);
      EXPECT_EQ(run.replayed()->matchEndFrame, replay.header.matchEndFrame);
    }
  }
  // Gathered over both seeds, so the test cannot pass on matches of a single kind.
  EXPECT_TRUE(sawArena);
  EXPECT_TRUE(sawDuel);
}

}  // namespace
}  // namespace zk

namespace zk {
namespace {

// WATCH plays the last match in a second scene while the run waits: the
// replay ends in the recorded state, and the run then goes on exactly as a
// run that never watched, its saved data untouched.
struct AfterWatching {
  uint64_t checksum = 0;
  std::string store;
  // Starts non-empty so that a run which returns early, having no match to watch, fails the check
  // for an empty error.
  std::string replayError = "not watched";
  uint64_t replayFrames = 0, recordedFrames = 0;
};

AfterWatching RunAndMaybeWatch(const SceneConfig& config, bool watch) {
  constexpr int64_t kClock = 637'000'000'000'000'000;
  PreferenceStore store;
  SessionSetup setup;
  setup.seed = 21;
  setup.clockStart = kClock;
  ReplayHeader start;
  start.seed = setup.seed;
  start.clockStart = kClock;
  start.store = store.Encode();
  // No callback here: the finished match is fetched through LastMatch instead.
  MatchRecorder recorder(start, nullptr);
  Session session(config, setup, store, &recorder);
  std::ostringstream lines;
  Autopilot pilot(lines, setup.seed);
  AfterWatching out;
  RunHeadless(session.scene, 60.0, &pilot);
  if (watch) {
    const ReplayFile* last = recorder.LastMatch();
    if (!last) return out;
    out.recordedFrames = last->header.frameCount;
    {
      // Declared before the replay, so it is destroyed after it; the braces end both before the
      // live run resumes.
      SingletonShelf shelf;
      ReplayRun run(config, *last);
      while (run.player().Step()) {
      }
      out.replayError = run.player().error();
      out.replayFrames = run.player().frame();
    }
    // Points the frame clock at the live scene's time again, with the start value the session was
    // set up with, before more frames run.
    UseFrameClock(&session.scene.time(), kClock);
  }
  // The same pilot carries on, and both variants play 60 + 30 seconds, so only the watching
  // differs between them.
  RunHeadless(session.scene, 30.0, &pilot);
  StateChecksum sum;
  out.checksum = sum.Of(session.scene);
  out.store = store.Encode();
  return out;
}

TEST(ReplayRoundTripTest, WatchingInTheRunLeavesTheRunAsItWas) {
  const SceneConfig config = ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()));
  const AfterWatching control = RunAndMaybeWatch(config, false);
  const AfterWatching watched = RunAndMaybeWatch(config, true);
  EXPECT_EQ(watched.replayError, "");
  // Without this, the next comparison would also hold for two counts of zero.
  EXPECT_GT(watched.recordedFrames, 0u);
  EXPECT_EQ(watched.replayFrames, watched.recordedFrames);
  EXPECT_EQ(watched.checksum, control.checksum);
  EXPECT_EQ(watched.store, control.store);
}

}  // namespace
}  // namespace zk
