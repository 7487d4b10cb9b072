#pragma once
// The games service as the game sees it: sign-in, achievement progress
// reports and the achievement and leaderboard screens. Completions run on the
// main thread, inside a later frame.
#include <functional>
#include <string>
#include <string_view>

namespace zk {

class GamesService {
 public:
  virtual ~GamesService() = default;
  virtual bool IsSignedIn() const = 0;
  virtual void SignIn(std::function<void(bool success)> done) = 0;
  // Progress in percent; 100 unlocks the achievement.
  virtual void ReportProgress(std::string_view achievementId, double percent,
                              std::function<void(bool success)> done) = 0;
  virtual void ShowAchievements() = 0;
  virtual void ShowLeaderboard(std::string_view leaderboardId) = 0;
};

}  // namespace zk
