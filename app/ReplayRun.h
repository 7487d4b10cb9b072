#pragma once
// `zembrak --replay FILE`: a recorded match played again. Headless the run is
// re-run as fast as it goes and its match line printed; in a window the match
// is shown from its start at the speed chosen. Nothing is saved: the replay's
// saved data lives in memory, so it never pays, never counts, never writes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Session.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/replay/MatchRecorder.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayPlayer.h"

namespace zk {

struct AppOptions;
struct SceneConfig;

// A replay's run, built as the recorded run was.
class ReplayRun {
 public:
  ReplayRun(const SceneConfig& config, const ReplayFile& replay);
  ReplayRun(const ReplayRun&) = delete;
  ReplayRun& operator=(const ReplayRun&) = delete;

  Scene& scene() { return session_->scene; }
  ReplayPlayer& player() { return *player_; }
  // The match as the replay played it (filled once its player's snake is gone).
  const std::optional<ReplayHeader>& replayed() const { return replayed_; }
  // The replayed match's end, once it is there.
  void Finish() { watcher_->Finish(); }

 private:
  PreferenceStore store_;  // in memory only
  std::optional<ReplayHeader> replayed_;
  std::unique_ptr<MatchRecorder> watcher_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<ReplayPlayer> player_;
};

int RunReplay(const AppOptions& options, const SceneConfig& config, uint64_t sceneHash);

}  // namespace zk
