/*
 * Plays a recorded match again and reports how it went. ReplayRun rebuilds the recorded run's
 * setup and saved data in memory, with a recorder of its own watching the session that the player
 * steps. RunReplay loads and checks the file, leaves playing in a window to RunReplayWindow, and
 * headless steps to the end and prints one JSON line. Errors are reported before that line, so it
 * appears only for a replay that ran through.
 */
#include "app/ReplayRun.h"

#include <fmt/format.h>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/ReplayControls.h"
#include "app/ReplayWindow.h"
#include "app/Window.h"
#include "app/render/FrameShots.h"
#include "app/render/UITextCache.h"
#include "scene/SceneConfig.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/replay/ReplayLibrary.h"

namespace zk {
namespace {

SessionSetup SetupOf(const ReplayHeader& h) {
  SessionSetup setup;
  setup.seed = h.seed;
  setup.headless = h.headless;
  setup.adsNoFill = h.adsNoFill;
  setup.adsWaitForClose = h.adsWaitForClose;
  setup.gamesServiceFails = h.gamesServiceFails;
  setup.clockStart = h.clockStart;
  return setup;  // no service folder, no links: nothing leaves the replay
}

std::string_view KindName(MatchKind kind) { return kind == MatchKind::Duel ? "duel" : "arena"; }

}  // namespace

ReplayRun::ReplayRun(const SceneConfig& config, const ReplayFile& replay) {
  // The saved data as the recorded run found it; a snapshot that does not read starts empty, as that run did.
  PreferenceStore::Decoded decoded = PreferenceStore::Decode(replay.header.store);
  if (decoded.values) store_.Assign(std::move(*decoded.values));
  ReplayHeader start = replay.header;
  // The saved data has already gone into store_, and what is read back from the watcher's header
  // is the match's figures, so its copy is dropped.
  start.store.clear();
  const uint64_t matchStart = replay.header.matchStartFrame;
  watcher_ = std::make_unique<MatchRecorder>(std::move(start), [this, matchStart](ReplayFile&& played) {
    // The run is played from its first frame, so other matches may be handed over too; the start
    // frame picks the wanted one. If that is 4200, a match that began at 600 is ignored.
    if (played.header.matchStartFrame == matchStart) replayed_ = std::move(played.header);
  });
  // The session takes the store and the watcher, and the player takes the session's scene, so the
  // order is fixed; the members' declaration order destroys them the other way round.
  session_ = std::make_unique<Session>(config, SetupOf(replay.header), store_, watcher_.get());
  player_ = std::make_unique<ReplayPlayer>(replay, session_->scene);
}

int RunReplay(const AppOptions& options, const SceneConfig& config, uint64_t sceneHash) {
  const std::string name = options.replay->string();
  ReplayFile replay;
  std::string error;
  if (!LoadReplay(*options.replay, replay, error)) {
    ReportFatal(fmt::format("the replay '{}' does not play: {}", name, error));
    return kExitReplay;
  }
  if (const std::string why = WhyNotPlayable(replay.header, sceneHash); !why.empty()) {
    ReportFatal(fmt::format("the replay '{}' does not play: {}", name, why));
    return kExitReplay;
  }
  if (!options.headless) return RunReplayWindow(config, replay, name);

  ReplayRun run(config, replay);
  // A screenshot's time counts from the match's start.
  std::optional<FrameShots> shots;
  UITextCache texts;
  if (options.screenshot) {
    // Must come before the scene's clock is read below, as that reading is the zero point: 12.5 s
    // there and a screenshotAt of 3 ask for the picture at 15.5 s. The draw hook is not set yet,
    // so these frames never reach shots.
    run.player().RunTo(replay.header.matchStartFrame);
    WorldRenderer::Style style;
    style.floor = config.backgroundColor;
    shots.emplace(style, options.screenshot, run.scene().time().time + options.screenshotAt, false);
    // The picture shows the viewer's timeline too, as a window would at 1×.
    shots->SetOverlay([&replay, &run, &texts](SDL_Renderer* renderer, int w, int h) {
      ReplayControlsState shown;
      shown.frame = run.player().frame();
      DrawReplayControls(renderer, texts, w, h, 1.0f, replay.header, shown);
    });
    // As in the viewer, the match's own controls give way to the timeline.
    const GameManager* game = GameManager::instance.get();
    shots->LeaveOut(game ? game->InGameJoystickCanvas.get() : nullptr);
    run.scene().SetDrawHook([&shots, &run] { shots->AfterFrame(run.scene()); });
  }
  while (run.player().Step()) {
  }
  // The hook refers to shots, a local destroyed before run, so it is taken off as soon as the
  // stepping is over.
  run.scene().SetDrawHook(nullptr);
  run.Finish();
  if (shots && !shots->error().empty()) {
    ReportFatal(shots->error());
    return kExitFailure;
  }
  // Tested before the player's error: a replay that stops with its picture still due returns
  // kExitFailure, not kExitReplay.
  if (shots && shots->pending()) {
    ReportFatal(fmt::format("the replay ended before the screenshot at {:.2f} s into the match", options.screenshotAt));
    return kExitFailure;
  }
  if (!run.player().error().empty()) {
    ReportFatal(fmt::format("the replay '{}' stopped: {}", name, run.player().error()));
    return kExitReplay;
  }
  const ReplayHeader& h = replay.header;
  // With no replayed match the recorded figures stand in, so that the line has all its fields.
  const ReplayHeader& played = run.replayed() ? *run.replayed() : h;
  nlohmann::ordered_json line;
  line["replay"] = name;
  line["kind"] = KindName(h.kind);
  line["seed"] = h.seed;
  line["frames"] = run.player().frame();
  line["match_start_frame"] = h.matchStartFrame;
  line["match_end_frame"] = h.matchEndFrame;
  line["points"] = played.points;
  line["kills"] = played.kills;
  line["best_rank"] = played.bestRank;
  line["seconds"] = played.seconds;
  // has_value() is needed because without a replayed match `played` is `h` itself and every
  // comparison would hold. The seconds are printed but not compared.
  line["matches_recording"] = run.replayed().has_value() && played.points == h.points && played.kills == h.kills &&
                              played.bestRank == h.bestRank && played.matchEndFrame == h.matchEndFrame;
  std::cout << line.dump() << std::endl;
  return kExitOk;
}

}  // namespace zk
