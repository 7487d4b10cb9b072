/*
 * Simulates a games service by queueing each sign-in or progress report as a closure, which the
 * next Tick runs to settle the outcome and call the completion. Changed state is written to one
 * JSON file at once, and the constructor reads it back. A file that fails a check is rejected as a
 * whole and the state starts empty. Without a folder the same steps run in memory only.
 */
#include "engine/platform/LocalGamesService.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/SafeFile.h"
#include "engine/data/JsonRead.h"

namespace zk {

namespace {

using Json = nlohmann::json;

constexpr int kFormatVersion = 1;
constexpr double kComplete = 100.0;

}  // namespace

LocalGamesService::LocalGamesService(std::filesystem::path folder, LocalGamesSettings settings)
    : settings_(settings) {
  if (!folder.empty()) file_ = folder / kFileName;
  Load();
}

void LocalGamesService::SignIn(std::function<void(bool success)> done) {
  Log::Info("Games service: sign-in requested");
  // The failure setting is read when the closure runs, so a change made between the request and
  // the next Tick still counts.
  pending_.push_back([this, done = std::move(done)] {
    const bool ok = !settings_.failSignIn;
    if (ok && !signedIn_) {
      signedIn_ = true;
      Save();
    }
    Log::Info("Games service: sign-in {}", ok ? "succeeded" : "failed");
    if (done) done(ok);
  });
}

void LocalGamesService::ReportProgress(std::string_view achievementId, double percent,
                                       std::function<void(bool success)> done) {
  Log::Info("Games service: progress {} reported for achievement \"{}\"", percent, achievementId);
  // The identifier is copied into a string because the caller's view may have expired by the time
  // the closure runs.
  pending_.push_back([this, id = std::string(achievementId), percent, done = std::move(done)] {
    bool ok = !settings_.failReports;
    if (id.empty()) {
      Log::Warning("Games service: a report without an achievement identifier fails");
      ok = false;
    } else if (!std::isfinite(percent)) {
      Log::Warning("Games service: progress {} for \"{}\" is not a number; the report fails", percent, id);
      ok = false;
    }
    if (ok) {
      const double clamped = std::clamp(percent, 0.0, kComplete);
      // An identifier seen for the first time gets an entry at 0, so a first report of 0 succeeds
      // without a save. With 40 held, a report of 150 is clamped to 100 and saved, while 25 leaves
      // 40 in place and still succeeds.
      double& best = progress_[id];
      // Progress never goes back, as on a real service.
      if (clamped > best) {
        best = clamped;
        ok = Save();
      }
    }
    Log::Info("Games service: report for \"{}\" {}", id, ok ? "succeeded" : "failed");
    if (done) done(ok);
  });
}

void LocalGamesService::ShowAchievements() {
  Log::Info("Games service: achievements screen requested");
  lastScreen_ = Screen::Achievements;
}

void LocalGamesService::ShowLeaderboard(std::string_view leaderboardId) {
  Log::Info("Games service: leaderboard \"{}\" requested", leaderboardId);
  lastScreen_ = Screen::Leaderboard;
}

void LocalGamesService::Tick() {
  if (pending_.empty()) return;
  // Requests made by these completions wait for the next tick.
  running_.swap(pending_);
  // The loop walks running_, so a completion that pushes a new request into pending_ cannot
  // invalidate it.
  for (auto& completion : running_) completion();
  // The next swap hands this vector to pending_, so it must be empty or finished completions would
  // run again.
  running_.clear();
}

double LocalGamesService::Progress(std::string_view achievementId) const {
  // The map's transparent comparator lets the view be looked up without building a string.
  auto it = progress_.find(achievementId);
  return it == progress_.end() ? 0.0 : it->second;
}

bool LocalGamesService::Save() {
  // Having no file counts as success, otherwise reports would fail when nothing is kept on disk.
  if (file_.empty()) return true;
  Json achievements = Json::object();
  for (const auto& [id, percent] : progress_) achievements[id] = percent;
  Json root = {{"version", kFormatVersion}, {"signedIn", signedIn_}, {"achievements", std::move(achievements)}};
  std::string bytes;
  try {
    bytes = root.dump(1);
  } catch (const Json::exception& e) {
    // Only an identifier that is not UTF-8 gets here.
    Log::Warning("Games service: state holds text that is not UTF-8 ({})", e.what());
    // The replace handler substitutes each invalid sequence instead of throwing, so the rest of
    // the state can still be saved.
    bytes = root.dump(1, ' ', false, Json::error_handler_t::replace);
  }
  bytes += '\n';
  const std::string error = ReplaceFileAtomically(file_, bytes);
  if (!error.empty()) {
    Log::Error("Games service: cannot save: {}", error);
    return false;
  }
  return true;
}

namespace {
// The shift gives 4,194,304 bytes, the size limit handed to the reader.
constexpr size_t kMaxFileBytes = 4u << 20;
}  // namespace

void LocalGamesService::Load() {
  if (file_.empty()) return;
  std::error_code ec;
  RemoveLeftoverTemps(file_);  // interrupted saves
  if (!std::filesystem::exists(file_, ec)) return;  // first run
  std::string bytes;
  if (std::string error = ReadRegularFile(file_, kMaxFileBytes, bytes); !error.empty()) {
    SetAside("it " + error);
    return;
  }
  Json root;
  JsonReadError parseError;
  if (!ReadJson(bytes, root, parseError) || !root.is_object()) {
    SetAside("not a JSON object");
    return;
  }
  auto version = root.find("version");
  auto signedIn = root.find("signedIn");
  auto achievements = root.find("achievements");
  // The order matters: the end test guards the dereference, and the type test guards get, which
  // throws on a string.
  if (version == root.end() || !version->is_number_integer() || version->get<int64_t>() != kFormatVersion) {
    SetAside("missing or unsupported version");
    return;
  }
  if (signedIn == root.end() || !signedIn->is_boolean() || achievements == root.end() ||
      !achievements->is_object()) {
    SetAside("\"signedIn\" or \"achievements\" missing or of the wrong type");
    return;
  }
  // Entries gather here and reach progress_ only after all of them pass, so a bad value halfway
  // through leaves nothing partly loaded.
  std::map<std::string, double, std::less<>> loaded;
  for (const auto& [id, value] : achievements->items()) {
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
      SetAside("achievement \"" + Printable(id, 80) + "\" has no numeric progress");
      return;
    }
    // Applies the same range as a report: a stored 130 loads as 100 and -5 as 0.
    loaded.emplace(id, std::clamp(value.get<double>(), 0.0, kComplete));
  }
  signedIn_ = signedIn->get<bool>();
  progress_ = std::move(loaded);
}

// Clears the state before trying the move, so the service starts empty whether or not the move
// works; setAside_ is filled only when it does.
void LocalGamesService::SetAside(const std::string& reason) {
  signedIn_ = false;
  progress_.clear();
  std::string error;
  const std::optional<std::filesystem::path> target = MoveAside(file_, error);
  if (!target) {
    Log::Error("Games service file {} is unusable ({}) and {}; starting fresh", file_.string(), reason, error);
    return;
  }
  setAside_ = target;
  Log::Error("Games service file {} is unusable ({}); moved it to {} and starting fresh", file_.string(),
             reason, target->string());
}

}  // namespace zk
