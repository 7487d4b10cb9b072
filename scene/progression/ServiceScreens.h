#pragma once
// The local games service's own screens: its achievement list and its
// leaderboard, shown when the game asks the service for them and closed by
// their BACK buttons. They read the stand-in's record, not the game's flags,
// as a real service's screens would.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace zk {

class SceneObject;
class Text;
class UIImage;

class GamesServiceScreens : public Component {
 public:
  struct AchievementRow {
    std::string id;  // games-service identifier
    Ref<UIImage> badge;
    Ref<Text> state;
  };
  struct BoardRow {
    Ref<SceneObject> row;
    Ref<UIImage> back;
    Ref<Text> rank, name, score, you;
  };

  static inline Ref<GamesServiceScreens> instance;

  Ref<SceneObject> achievementsScreen;
  Ref<SceneObject> leaderboardScreen;
  Ref<Text> achievementsCount;
  Ref<Text> leaderboardEmpty;
  std::vector<AchievementRow> achievements;
  std::vector<BoardRow> board;

  void Awake() override { instance = this; }
  void Update() override;
  // The BACK buttons: the service's screen goes away.
  void CloseScreen();

  // What the screens show now (filled when they open).
  int unlockedShown() const { return unlockedShown_; }
  int playerRowShown() const { return playerRow_; }

 private:
  void FillAchievements();
  void FillLeaderboard();

  int unlockedShown_ = 0;
  int playerRow_ = -1;
};

}  // namespace zk
