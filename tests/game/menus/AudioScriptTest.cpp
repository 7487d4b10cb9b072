/*
 * Drives AudioScript through start-up, scene reloads and quitting on a real Scene, with the games
 * service and the notifications supplied by a rig. A test sets up the store or the service first,
 * loads the scene "first" to build the music holder, then ticks one frame, in which the start-up
 * work happens. Results are read from the music source, the recent log, the service or the pending
 * notifications. The holder is reached through the static AudioScript::instance, which the tests
 * in this process share.
 */
#include "game/menus/AudioScript.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/scene/Scene.h"
#include "game/devtools/DebugLabel.h"
#include "game/flow/PrefKeys.h"

namespace zk {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Recent log lines are cleared on construction because the log is shared by the process: a rig
// made in a loop would otherwise count its predecessor's lines.
struct AudioRig {
  AudioRig() {
    Log::SetStderr(false);
    Log::ClearRecent();
    scene.platform().games = &games;
    scene.platform().notifications = &notes;
    scene.RegisterScene("first", [this](Scene& s) { Holder(s); });
    scene.RegisterScene("second", [](Scene& s) { s.CreateObject("Arena"); });
  }
  ~AudioRig() { Log::SetStderr(true); }

  // The object is built inactive and switched on last, so the component comes alive with bgMusic
  // already assigned.
  AudioScript* Holder(Scene& s) {
    SceneObject* o = s.CreateObject("AudioScript", nullptr, false);
    auto* source = s.CreateObject("bgMusic", o)->AddComponent<AudioSource>();
    auto* holder = o->AddComponent<AudioScript>();
    holder->bgMusic = source;
    o->SetActive(true);
    return holder;
  }
  // Counts whole-line matches; each comparison adds 0 or 1 to the total.
  static size_t Lines(const std::string& text) {
    size_t n = 0;
    for (const LogLine& line : Log::Recent()) n += line.text == text;
    return n;
  }

  Scene scene{1};
  LocalGamesService games;
  int64_t now = 1'000'000;  // the notifications' clock, in seconds
  // The clock lambda reads now through this, so assigning rig.now moves the time for later
  // scheduling.
  LocalNotifications notes{{}, [this] { return now; }};
};

// The toggle decides first: when absent the volume is full, even with 0.3 stored. Only a toggle of
// exactly 1 lets the stored volume through, and 3.0 then comes out as 1.0. A new rig for each case
// keeps earlier keys out.
TEST(AudioScriptTest, StartUpVolumeFromTheStore) {
  struct Case {
    const char* what;
    std::optional<int> toggle;
    std::optional<float> volume;
    float expected;
  };
  const Case cases[] = {
      {"fresh install", std::nullopt, std::nullopt, 1.0f},
      {"fresh install with a stray volume", std::nullopt, 0.3f, 1.0f},
      {"switched off mutes whatever the volume", 0, 0.8f, 0.0f},
      {"on with a stored volume", 1, 0.4f, 0.4f},
      {"on without a volume", 1, std::nullopt, 1.0f},
      {"a toggle that is neither 0 nor 1 mutes", 2, 0.8f, 0.0f},
      {"a tampered volume is kept in range", 1, 3.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioRig rig;
    if (c.toggle) Write(rig.scene.prefs(), Keys::PREFS_SOUND_TOGGLE, *c.toggle);
    if (c.volume) Write(rig.scene.prefs(), Keys::PREFS_SOUND_VOLUME, *c.volume);
    rig.scene.LoadSceneNow("first");
    AudioSource* music = AudioScript::instance->bgMusic.get();
    // No case expects 0.5, so a pass shows that the tick really wrote the volume.
    music->SetVolume(0.5f);  // not yet: the volume is applied before the first frame tick
    rig.scene.Tick(kFrame);
    EXPECT_FLOAT_EQ(music->volume(), c.expected);
  }
}

// The scene "second" builds no holder, so finding the first one there shows that it outlives a
// scene change.
TEST(AudioScriptTest, OneHolderForTheRunSignsInOnceAndLaterCopiesRemoveThemselves) {
  AudioRig rig;
  rig.scene.LoadSceneNow("first");
  AudioScript* first = AudioScript::instance.get();
  rig.scene.Tick(kFrame);
  EXPECT_EQ(rig.games.pendingCompletions(), 1u) << "asked before the first frame tick";
  rig.games.Tick();  // as the app does after each frame
  EXPECT_TRUE(rig.games.IsSignedIn());

  // The first scene loaded again makes a copy: it goes, the first stays and does not sign in again.
  rig.scene.LoadScene("first");
  rig.scene.Tick(kFrame);
  rig.scene.Tick(kFrame);
  rig.scene.LoadScene("second");
  rig.scene.Tick(kFrame);
  EXPECT_EQ(AudioScript::instance.get(), first);
  std::vector<AudioScript*> holders;
  // Searching by type would also find a leftover copy that AudioScript::instance does not point
  // to.
  rig.scene.FindObjectsOfType(holders);
  EXPECT_EQ(holders.size(), 1u);
  EXPECT_EQ(rig.Lines("Games service: sign-in requested"), 1u);
}

// The label's text is static, so it is cleared before each pass and once more at the end.
TEST(AudioScriptTest, AFailedSignInGoesToTheLogAndTheDebugLabelOnly) {
  for (const bool fail : {true, false}) {
    SCOPED_TRACE(fail ? "sign-in fails" : "sign-in succeeds");
    DebugLabel::Clear();
    AudioRig rig;
    // Must be set before the first tick, which is when the sign-in is requested.
    rig.games.settings().failSignIn = fail;
    rig.scene.LoadSceneNow("first");
    rig.scene.Tick(kFrame);
    rig.games.Tick();
    EXPECT_EQ(rig.Lines("Authentication failed"), fail ? 1u : 0u);
    EXPECT_EQ(DebugLabel::text(), fail ? "Authentication failed" : "");
  }
  DebugLabel::Clear();
}

// The delay of 82800 seconds is 23 hours, so the first quit at 1,000,000 fires at 1,082,800. The
// second quit, 3600 seconds later, moves that to 1,086,400 and still leaves one entry, because
// both use identifier 1.
TEST(AudioScriptTest, QuittingSchedulesTheReminderUnderOneIdentifier) {
  AudioRig rig;
  rig.scene.LoadSceneNow("first");
  rig.scene.Tick(kFrame);
  rig.scene.Quit();
  const std::vector<PendingNotification> pending = rig.notes.Pending();
  ASSERT_EQ(pending.size(), 1u);
  const NotificationRequest& r = pending[0].request;
  EXPECT_EQ(r.id, 1);
  EXPECT_EQ(r.delaySeconds, 82800.0);
  EXPECT_EQ(pending[0].fireAt, 1'000'000 + 82800);
  EXPECT_EQ(r.title, "Zembrak");
  EXPECT_EQ(r.message, "Hi there, come back and beat your record");
  EXPECT_EQ(r.backgroundColor, (std::array<uint8_t, 4>{255, 68, 68, 255}));
  EXPECT_TRUE(r.sound && r.vibration && r.lights);
  EXPECT_EQ(r.largeIcon, "app_icon");
  EXPECT_TRUE(r.inexact);
  // The next run of the game, an hour later: its quit replaces the reminder.
  rig.now += 3600;
  // Left set, it would make the new scene's holder take itself for a copy and go.
  AudioScript::instance = nullptr;  // a new process starts without a holder
  Scene next(2);
  // Sharing the rig's services is what lets the second run see the first run's reminder.
  next.platform().games = &rig.games;
  next.platform().notifications = &rig.notes;
  next.RegisterScene("first", [&rig](Scene& s) { rig.Holder(s); });
  next.LoadSceneNow("first");
  next.Tick(kFrame);
  next.Quit();
  const std::vector<PendingNotification> after = rig.notes.Pending();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].request.id, 1);
  EXPECT_EQ(after[0].fireAt, 1'000'000 + 3600 + 82800);
}

}  // namespace
}  // namespace zk
