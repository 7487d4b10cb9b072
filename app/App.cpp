#include "app/App.h"

#include <algorithm>
#include <fmt/format.h>
#include <iostream>
#include <memory>
#include <random>

#include "app/Autopilot.h"
#include "app/HeadlessRunner.h"
#include "app/HeadlessWatch.h"
#include "app/Recording.h"
#include "app/ReplayRun.h"
#include "app/ReplayWindow.h"
#include "app/ScriptDriver.h"
#include "app/Session.h"
#include "app/SingletonShelf.h"
#include "app/SdlClipboard.h"
#include "app/Window.h"
#include "app/WindowRunner.h"
#include "app/audio/MusicPlayer.h"
#include "app/audio/OfflineMix.h"
#include "app/render/FrameShots.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/SafeFile.h"
#include "engine/data/SceneData.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "game/flow/LocalClock.h"
#include "game/replay/MatchRecorder.h"

namespace zk {
namespace {

uint64_t FreshSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

// Says what the offscreen drawing measured or why a screenshot is missing.
bool ReportShots(const FrameShots& shots, const Scene& scene) {
  if (const std::string cost = shots.CostLine(); !cost.empty()) {
    Log::Info("{}", cost);
    std::cerr << cost << std::endl;
  }
  if (!shots.error().empty()) {
    ReportFatal(shots.error());
    return false;
  }
  if (shots.pending()) {
    ReportFatal(fmt::format("the run ended at {:.2f} s of game time, before the screenshot at {:.2f} s",
                            scene.time().time, shots.at()));
    return false;
  }
  return true;
}

}  // namespace

void ReportFatal(std::string_view message) {
  // Messages quote outside input (file names, values): no control character reaches the terminal.
  std::cerr << "zembrak: " << Printable(message, 2000) << std::endl;
  Log::SetStderr(false);
  Log::Error("{}", message);
  Log::SetStderr(true);
}

int RunApp(const AppOptions& options) {
  // Scene data first: a bad value must stop us before the saved data is opened.
  SceneConfig config;
  try {
    config = ReadSceneConfig(SceneData::LoadFile(options.sceneData));
  } catch (const SceneDataError& e) {
    ReportFatal(e.what());
    return kExitBadSceneData;
  }

  std::string sceneBytes;
  if (const std::string error = ReadRegularFile(options.sceneData, SceneData::kMaxSceneDataBytes, sceneBytes); !error.empty()) {
    ReportFatal(error);
    return kExitBadSceneData;
  }
  const uint64_t sceneHash = Fnv64(sceneBytes);
  if (options.replay) return RunReplay(options, config, sceneHash);

  // The whole script is checked before the game runs and the saved data is opened.
  std::optional<ScriptDriver> script;
  if (options.script) {
    std::string error;
    script = ScriptDriver::Load(*options.script, error);
    if (!script) {
      ReportFatal(error);
      return kExitScript;
    }
  }

  bool headless = options.headless;
  std::unique_ptr<Window> window;
  if (!headless) {
    std::string error;
    window = Window::Open(error);
    if (!window && options.screenshot) {
      // A screenshot needs no display: the run goes on without a window.
      Log::Info("No window ({}); the screenshot is taken headless", error);
      headless = true;
    } else if (!window) {
      ReportFatal(error);
      return kExitFailure;
    }
  }

  const uint64_t seed = options.seed ? *options.seed : FreshSeed();
  const std::filesystem::path dataDir = options.dataDir ? *options.dataDir : PreferenceStore::DefaultDataDir();
  Log::Info("Scene data: {}", options.sceneData.string());
  Log::Info("Seed: {}", seed);
  Log::Info("Data folder: {}", dataDir.string());
  // Held until the program ends: no second instance saves into this folder meanwhile.
  std::string lockError;
  const std::optional<DataFolderLock> lock = DataFolderLock::Take(dataDir, lockError);
  if (!lock) {
    ReportFatal(lockError);
    return kExitFailure;
  }
  PreferenceStore store(dataDir / PreferenceStore::kFileName);

  SessionSetup setup;
  setup.seed = seed;
  setup.headless = headless;
  setup.adsNoFill = options.adsNoFill;
  setup.adsWaitForClose = options.adsWaitForClose;
  setup.gamesServiceFails = options.gamesServiceFails;
  setup.serviceDir = dataDir;
  setup.openLinks = !headless;
  setup.clockStart = LocalClockTicks();
  // Every match is recorded from the run's first frame, the saved data as it was found.
  Recording matches(RecordingStart(setup, sceneHash, store), dataDir, sceneHash);
  MatchRecorder& recorder = matches.recorder();
  // The recorder sees the very first frame: it is set before the scene is built.
  Session session(config, setup, store, &recorder);
  Scene& scene = session.scene;
  SdlClipboard clipboard;
  if (window) scene.platform().clipboard = &clipboard;  // headless, a shared address is only logged

  WorldRenderer::Style style;
  style.floor = config.backgroundColor;
  FrameShots shots(style, options.screenshot, options.screenshotAt, options.measureDrawing);
  if (script) {
    script->SetScreenshooter([&shots](Scene& s, const std::filesystem::path& file, std::string& error) {
      return shots.Shoot(s, file, error);
    });
  }

  // WATCH and a REPLAYS row's PLAY: a window shows the viewer between two
  // frames; headless, a script's `watch` draws it.
  scene.platform().replays = &matches;
  if (script) {
    script->SetWatcher([&](Scene& s, const WatchShot& shot, std::string& error) {
      if (!matches.asked()) {
        error = "no replay asked for (WATCH on the result screen or a REPLAYS row's PLAY first)";
        return false;
      }
      std::string name;
      const ReplayFile* replay = matches.Asked(name);
      if (!replay) {
        error = "the replay " + name + " does not play (see the log)";
        return false;
      }
      const bool ok = ShootReplayViewer(config, *replay, shot, error);
      UseFrameClock(&s.time(), setup.clockStart);
      return ok;
    });
  }

  // The game saves as it goes; the flush at quit catches what is left.
  if (headless) {
    if (shots.active()) scene.SetDrawHook([&shots, &scene] { shots.AfterFrame(scene); });
    // Nothing draws a plain headless run: what only feeds the picture is skipped (a script may take one).
    scene.SetNeverDrawn(!script && !shots.active());
    // Headless runs are silent and pay nothing for sound, unless asked to record it.
    std::unique_ptr<OfflineMix> recording;
    if (options.recordSound) {
      recording = std::make_unique<OfflineMix>();
      OfflineMix* mix = recording.get();
      scene.AddFrameListener([mix, &scene](double realDelta) { mix->AfterFrame(scene, realDelta); });
    }
    std::optional<Autopilot> autopilot;
    if (options.autopilot) autopilot.emplace(std::cout, seed);
    HeadlessDriver* driver = script ? static_cast<HeadlessDriver*>(&*script) : nullptr;
    if (autopilot) driver = &*autopilot;
    // A script runs until it ends, unless told otherwise.
    double fallback = script ? kMaxRunSeconds : kDefaultHeadlessSeconds;
    // Long enough to reach the screenshot.
    if (options.screenshot) fallback = std::max(fallback, options.screenshotAt + 2.0 * kHeadlessFrameDelta);
    const double seconds = options.seconds.value_or(fallback);
    StopHeadlessOnQuitSignals();
    HeadlessReport report = RunHeadless(scene, seconds, driver);
    if (const int signal = HeadlessQuitSignal()) Log::Info("Stopped by signal {}; saving and quitting", signal);
    scene.SetDrawHook(nullptr);
    if (script && !script->error().empty()) {
      // The saved data is left as the game last flushed it.
      ReportFatal(script->error());
      return kExitScript;
    }
    if (autopilot) autopilot->Finish(scene);
    recorder.Finish();
    scene.Quit();
    if (!store.Flush()) return kExitFailure;
    std::cout << ToJsonLine(report) << std::endl;
    if (recording) {
      std::string error;
      if (!recording->WriteWav(*options.recordSound, error, options.recordFrom)) {
        ReportFatal(error);
        return kExitFailure;
      }
      std::cout << recording->JsonLine(*options.recordSound) << std::endl;
    }
    return ReportShots(shots, scene) ? kExitOk : kExitFailure;
  }
  // Only a window plays sound: headless runs never open a sound device.
  std::unique_ptr<MusicPlayer> music = MusicPlayer::Open();
  if (music) scene.AddFrameListener([&music, &scene](double) { music->Follow(scene); });
  const auto betweenFrames = [&]() {
    if (!matches.asked()) return false;
    matches.TakeAsk();
    std::string name;
    const ReplayFile* replay = matches.Asked(name);
    if (!replay) return true;
    bool quit = false;
    {
      SingletonShelf shelf;
      WatchReplay(*window, config, *replay, name, quit);
    }
    UseFrameClock(&scene.time(), setup.clockStart);
    if (quit) scene.AskToQuit();
    return true;
  };
  RunWindow(scene, *window, config, options.seconds.value_or(0.0), &shots, betweenFrames);
  recorder.Finish();
  scene.Quit();
  const bool flushed = store.Flush();
  return ReportShots(shots, scene) && flushed ? kExitOk : kExitFailure;
}

}  // namespace zk
