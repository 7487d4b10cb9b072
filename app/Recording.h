#pragma once
// A played run's recording, the same in a window and in the page: every arena
// match and duel recorded from the run's first frame and kept in the data
// folder's replays/, and the replay that WATCH, a REPLAYS row's PLAY or a file
// opened from the device asked to be shown.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Session.h"
#include "engine/platform/ReplayService.h"
#include "game/replay/MatchRecorder.h"
#include "game/replay/ReplayLibrary.h"

namespace zk {

class PreferenceStore;

// Where the run starts, as its replays must say: the saved data as it was found.
ReplayHeader RecordingStart(const SessionSetup& setup, uint64_t sceneHash, const PreferenceStore& store);

class Recording : public ReplayService {
 public:
  Recording(ReplayHeader start, const std::filesystem::path& dataDir, uint64_t sceneHash);

  MatchRecorder& recorder() { return recorder_; }
  uint64_t sceneHash() const { return sceneHash_; }

  void WatchLastMatch() override;
  void WatchFile(const std::filesystem::path& file) override;
  // A replay taken in from outside, its bytes already checked.
  void WatchOpened(ReplayFile replay);

  bool asked() const { return asked_; }
  // The replay asked for, checked; null (logged) when it does not play.
  // `name` says which it is. Stays valid until the next ask.
  const ReplayFile* Asked(std::string& name);
  // The ask is taken up: nothing is asked until the next one.
  void TakeAsk() { asked_ = false; }

 private:
  ReplayLibrary library_;
  uint64_t sceneHash_;
  MatchRecorder recorder_;
  bool asked_ = false;
  std::optional<std::filesystem::path> file_;  // from REPLAYS
  std::optional<ReplayFile> opened_;           // from the device
  ReplayFile listed_;                          // the file from REPLAYS, read
};

}  // namespace zk
