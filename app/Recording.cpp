/*
 * Saves the replays the recorder hands over and answers which replay is to be watched. The three
 * Watch calls leave at most one of file_ and opened_ set, and Asked goes by that: the opened
 * replay, then the file, and with neither the recorder's last match.
 */
#include "app/Recording.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace zk {

ReplayHeader RecordingStart(const SessionSetup& setup, uint64_t sceneHash, const PreferenceStore& store) {
  ReplayHeader start;
  start.sceneHash = sceneHash;
  start.seed = setup.seed;
  start.clockStart = setup.clockStart;
  start.headless = setup.headless;
  start.adsNoFill = setup.adsNoFill;
  start.adsWaitForClose = setup.adsWaitForClose;
  start.gamesServiceFails = setup.gamesServiceFails;
  start.store = store.Encode();
  return start;
}

// library_ is declared before recorder_, so it exists before the callback that saves through it.
// The callback holds `this`, so the object must not be copied or moved.
Recording::Recording(ReplayHeader start, const std::filesystem::path& dataDir, uint64_t sceneHash)
    : library_(dataDir), sceneHash_(sceneHash), recorder_(std::move(start), [this](ReplayFile&& replay) {
        std::filesystem::path saved;
        if (const std::string error = library_.Save(replay, &saved); !error.empty()) {
          Log::Error("The match's replay was not saved: {}", error);
        } else {
          Log::Info("Replay saved: {} ({} bytes of frames)", saved.string(), replay.stream.size());
        }
      }) {}

void Recording::WatchLastMatch() {
  asked_ = true;
  file_.reset();
  opened_.reset();
}

void Recording::WatchFile(const std::filesystem::path& file) {
  asked_ = true;
  file_ = file;
  opened_.reset();
}

void Recording::WatchOpened(ReplayFile replay) {
  asked_ = true;
  file_.reset();
  opened_ = std::move(replay);
}

const ReplayFile* Recording::Asked(std::string& name) {
  if (opened_) {
    name = "opened from a file";
    return &*opened_;
  }
  name = "of the last match";
  if (!file_) return recorder_.LastMatch();
  name = file_->string();
  std::string error;
  // The file is read anew at each call into listed_, which the returned pointer refers to; a later
  // call for a file overwrites what an earlier one gave out.
  if (!LoadReplay(*file_, listed_, error)) {
    Log::Error("The replay {} does not play: {}", name, error);
    return nullptr;
  }
  if (const std::string why = WhyNotPlayable(listed_.header, sceneHash_); !why.empty()) {
    Log::Error("The replay {} does not play: {}", name, why);
    return nullptr;
  }
  return &listed_;
}

}  // namespace zk
