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
  lastScreen_ = shownScreen_ = Screen::Achievements;
}

void LocalGamesService::ShowLeaderboard(std::string_view leaderboardId) {
  Log::Info("Games service: leaderboard \"{}\" requested", leaderboardId);
  lastScreen_ = shownScreen_ = Screen::Leaderboard;
  shownLeaderboard_ = std::string(leaderboardId);
}

void LocalGamesService::RecordLocalBest(std::string_view leaderboardId, std::string_view name, int64_t score) {
  if (name.empty() || score < 0) return;
  auto board = boards_.find(leaderboardId);
  if (board == boards_.end()) board = boards_.emplace(std::string(leaderboardId), std::map<std::string, int64_t>{}).first;
  auto [it, added] = board->second.emplace(std::string(name), score);
  if (!added && it->second >= score) return;
  it->second = score;
  Save();
}

std::vector<LocalGamesService::Row> LocalGamesService::Leaderboard(std::string_view leaderboardId) const {
  std::vector<Row> rows;
  auto board = boards_.find(leaderboardId);
  if (board == boards_.end()) return rows;
  for (const auto& [name, score] : board->second) rows.push_back({name, score});
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
  return rows;
}

void LocalGamesService::Tick() {
  if (pending_.empty()) return;
  // Requests made by these completions wait for the next tick.
  running_.swap(pending_);
  for (auto& completion : running_) completion();
  running_.clear();
}

double LocalGamesService::Progress(std::string_view achievementId) const {
  auto it = progress_.find(achievementId);
  return it == progress_.end() ? 0.0 : it->second;
}

bool LocalGamesService::Save() {
  if (file_.empty()) return true;
  Json achievements = Json::object();
  for (const auto& [id, percent] : progress_) achievements[id] = percent;
  Json boards = Json::object();
  for (const auto& [id, rows] : boards_) {
    Json board = Json::object();
    for (const auto& [name, score] : rows) board[name] = score;
    boards[id] = std::move(board);
  }
  Json root = {{"version", kFormatVersion},
               {"signedIn", signedIn_},
               {"achievements", std::move(achievements)},
               {"leaderboards", std::move(boards)}};
  std::string bytes;
  try {
    bytes = root.dump(1);
  } catch (const Json::exception& e) {
    // Only an identifier that is not UTF-8 gets here.
    Log::Warning("Games service: state holds text that is not UTF-8 ({})", e.what());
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
  if (version == root.end() || !version->is_number_integer() || version->get<int64_t>() != kFormatVersion) {
    SetAside("missing or unsupported version");
    return;
  }
  if (signedIn == root.end() || !signedIn->is_boolean() || achievements == root.end() ||
      !achievements->is_object()) {
    SetAside("\"signedIn\" or \"achievements\" missing or of the wrong type");
    return;
  }
  std::map<std::string, double, std::less<>> loaded;
  for (const auto& [id, value] : achievements->items()) {
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
      SetAside("achievement \"" + Printable(id, 80) + "\" has no numeric progress");
      return;
    }
    loaded.emplace(id, std::clamp(value.get<double>(), 0.0, kComplete));
  }
  // Older files have no leaderboards; a damaged entry is dropped, not the whole file.
  std::map<std::string, std::map<std::string, int64_t>, std::less<>> boards;
  auto leaderboards = root.find("leaderboards");
  if (leaderboards != root.end() && leaderboards->is_object()) {
    for (const auto& [id, rows] : leaderboards->items()) {
      if (!rows.is_object()) continue;
      for (const auto& [name, score] : rows.items()) {
        if (!score.is_number_integer() || score.get<int64_t>() < 0 || name.empty()) {
          Log::Warning("Games service: leaderboard \"{}\" entry \"{}\" is not a score; dropped", id, name);
          continue;
        }
        boards[id][name] = score.get<int64_t>();
      }
    }
  } else if (leaderboards != root.end()) {
    Log::Warning("Games service: \"leaderboards\" is not an object; starting them empty");
  }
  signedIn_ = signedIn->get<bool>();
  progress_ = std::move(loaded);
  boards_ = std::move(boards);
}

void LocalGamesService::SetAside(const std::string& reason) {
  signedIn_ = false;
  progress_.clear();
  boards_.clear();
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
