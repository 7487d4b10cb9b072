#pragma once
// The main menu: the player's name entry, the links out of the game (rating
// and another game), sharing, the settings and shop entries, the games
// service's achievement and leaderboard screens, and the tournament entry's
// visibility.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace zk {

class InputField;
class SceneObject;

class MainMenuGUI : public Component {
 public:
  // The menu buttons reach; a scene has one.
  static inline Ref<MainMenuGUI> instance;

  // Long enough for any name a rival wears, short enough for a scoreboard row.
  static constexpr int kNameLimit = 16;  // characters, not bytes

  Ref<InputField> nameField;
  std::string androidNewAppLink;
  Ref<SceneObject> MainMenu;
  Ref<SceneObject> settingsPanel;
  Ref<SceneObject> vantriTournamentButton;
  Ref<SceneObject> vantriPromotionPage;

  void Awake() override { instance = this; }
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // Stores a non-blank name (cleaned and cut to kNameLimit) and flushes.
  void OnNameEnter(std::string_view name);
  void OnRateButtonClick();
  void OnClickNewGame();
  static void OnShareButtonClick();
  void OnSettingsButtonClicked();
  void OpenShop();
  void OnAchievementButtonClicked();
  void OnLeaderboardClick();
  void InitializePlayVersion();
  void CheckVantriTournament();
  void CheckVantriAvailability() {}

 private:
  void SetUpName();
  void SignIn();
  void OpenNewAppLink();
};

}  // namespace zk
