#include "engine/platform/LocalGamesService.h"

#include <fcntl.h>
#include <unistd.h>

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

namespace zk {

namespace {

using Json = nlohmann::json;

constexpr int kFormatVersion = 1;
constexpr double kComplete = 100.0;

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path out = file;
  out += std::string(suffix);
  return out;
}

std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
  return buffer;
}

// Writes a temporary file, syncs it and renames it over `file`, so a crash
// leaves either the old file or the new one.
bool ReplaceFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    Log::Error("Games service: cannot create folder {}: {}", dir.string(), ec.message());
    return false;
  }
  const std::filesystem::path tmp = WithSuffix(file, ".tmp");
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Games service: cannot create {}: {}", tmp.string(), ErrnoText());
    return false;
  }
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Log::Error("Games service: cannot write {}: {}", tmp.string(), ErrnoText());
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    Log::Error("Games service: cannot sync {}: {}", tmp.string(), ErrnoText());
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    Log::Error("Games service: cannot move {} into place: {}", tmp.string(), ErrnoText());
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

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
  Json root = {{"version", kFormatVersion}, {"signedIn", signedIn_}, {"achievements", std::move(achievements)}};
  std::string bytes;
  try {
    bytes = root.dump(1);
  } catch (const Json::exception& e) {
    // Only an identifier that is not UTF-8 gets here.
    Log::Warning("Games service: state holds text that is not UTF-8 ({})", e.what());
    bytes = root.dump(1, ' ', false, Json::error_handler_t::replace);
  }
  bytes += '\n';
  return ReplaceFile(file_, bytes);
}

void LocalGamesService::Load() {
  if (file_.empty()) return;
  std::error_code ec;
  const std::filesystem::path tmp = WithSuffix(file_, ".tmp");
  if (std::filesystem::exists(tmp, ec)) std::filesystem::remove(tmp, ec);  // an interrupted save
  if (!std::filesystem::exists(file_, ec)) return;  // first run
  if (!std::filesystem::is_regular_file(file_, ec)) {
    SetAside("not a regular file");
    return;
  }
  std::ifstream in(file_, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    SetAside("cannot read it");
    return;
  }
  Json root = Json::parse(bytes, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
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
      SetAside("achievement \"" + id + "\" has no numeric progress");
      return;
    }
    loaded.emplace(id, std::clamp(value.get<double>(), 0.0, kComplete));
  }
  signedIn_ = signedIn->get<bool>();
  progress_ = std::move(loaded);
}

void LocalGamesService::SetAside(const std::string& reason) {
  signedIn_ = false;
  progress_.clear();
  const std::filesystem::path base = WithSuffix(file_, ".corrupt-" + UtcStamp());
  std::filesystem::path target = base;
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(target, ec); ++n) target = WithSuffix(base, "-" + std::to_string(n));
  std::filesystem::rename(file_, target, ec);
  if (ec) {
    Log::Error("Games service file {} is unusable ({}) and could not be moved to {}: {}; starting fresh",
               file_.string(), reason, target.string(), ec.message());
    return;
  }
  setAside_ = target;
  Log::Error("Games service file {} is unusable ({}); moved it to {} and starting fresh", file_.string(),
             reason, target.string());
}

}  // namespace zk
