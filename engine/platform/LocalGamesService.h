#pragma once
// The games service of a local build: sign-in and achievement progress kept in
// one JSON file in the data folder, replaced atomically like the preference
// store. Requests succeed unless told to fail; every completion waits for the
// next Tick, which the app calls once per frame, so none runs inside its request.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/GamesService.h"

namespace zk {

struct LocalGamesSettings {
  bool failSignIn = false;  // sign-in requests complete with failure
  bool failReports = false;  // progress reports complete with failure and change nothing
};

class LocalGamesService final : public GamesService {
 public:
  static constexpr const char* kFileName = "games.json";

  // `folder` empty: nothing is kept on disk.
  explicit LocalGamesService(std::filesystem::path folder = {}, LocalGamesSettings settings = {});

  bool IsSignedIn() const override { return signedIn_; }
  void SignIn(std::function<void(bool success)> done) override;
  void ReportProgress(std::string_view achievementId, double percent,
                      std::function<void(bool success)> done) override;
  void ShowAchievements() override;
  void ShowLeaderboard(std::string_view leaderboardId) override;

  // Runs the completions of requests made before this call.
  void Tick();

  // Best progress reported for an achievement, 0 if never.
  double Progress(std::string_view achievementId) const;
  bool IsUnlocked(std::string_view achievementId) const { return Progress(achievementId) >= 100.0; }
  size_t pendingCompletions() const { return pending_.size(); }

  enum class Screen { None, Achievements, Leaderboard };
  Screen lastScreen() const { return lastScreen_; }
  // The screen up now, until the player closes it; a new request replaces it.
  Screen shownScreen() const { return shownScreen_; }
  const std::string& shownLeaderboard() const { return shownLeaderboard_; }
  void CloseScreen() { shownScreen_ = Screen::None; }

  // The stand-in's own leaderboard: the best score of each player name seen
  // on this device, kept in the file. A lower score never replaces a higher.
  struct Row {
    std::string name;
    int64_t score = 0;
  };
  void RecordLocalBest(std::string_view leaderboardId, std::string_view name, int64_t score);
  // Best first; ties by name.
  std::vector<Row> Leaderboard(std::string_view leaderboardId) const;

  LocalGamesSettings& settings() { return settings_; }
  const std::filesystem::path& file() const { return file_; }
  // Where a corrupt file found at start was moved, if any.
  const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

 private:
  void Load();
  void SetAside(const std::string& reason);
  bool Save();

  std::filesystem::path file_;
  LocalGamesSettings settings_;
  bool signedIn_ = false;
  std::map<std::string, double, std::less<>> progress_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
  Screen lastScreen_ = Screen::None;
  Screen shownScreen_ = Screen::None;
  std::string shownLeaderboard_;
  std::map<std::string, std::map<std::string, int64_t>, std::less<>> boards_;
  std::optional<std::filesystem::path> setAside_;
};

}  // namespace zk
