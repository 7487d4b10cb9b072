#pragma once
// The game controller: carries the game from start-up to the menu, into a
// match, to the result screen and back; holds the coins, the tutorial, the
// review dialog and the match's statistics counters.
//
// Every Ref field is an editor-set scene object or label; any may be missing
// and is then skipped.
#include <cstdint>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace zk {

class Camera;
class PlayerStatsManager;
class SceneObject;
class Snake;
class Text;

class GameManager : public Component {
 public:
  static inline Ref<GameManager> instance;

  static constexpr float kDefaultMaxSnakeScale = 2.5f;
  static constexpr int kMatchStartPoints = 50;
  static constexpr int kFirstStartCoins = 7500;
  static constexpr int kRewardCoins = 100;

  // Screens and objects.
  Ref<SceneObject> playerSnake;
  Ref<SceneObject> mainMenuCanvas;
  Ref<SceneObject> settingsCanvas;
  Ref<SceneObject> maskCanvas;
  Ref<SceneObject> skinsCanvas;
  Ref<SceneObject> snakeLooknFellBoard;
  Ref<SceneObject> InGameCanvas;
  Ref<SceneObject> InGameJoystickCanvas;
  Ref<SceneObject> inGameJoystickHomeButton;
  Ref<SceneObject> scoreboardCanvas;
  Ref<SceneObject> gameOverCanvas;
  Ref<SceneObject> loadingGUI;
  Ref<SceneObject> loadingOverlay;
  Ref<SceneObject> Speed;
  Ref<Text> InGameLenghtText;
  Ref<Text> GameOverLenghtText;
  Ref<Camera> cam;  // the main camera; the death fade measures from it
  // The preview board's placements beside the menu and on the character screen.
  vec3 snakeLooknFeel_DefaultPos{0.0f};
  vec3 snakeLooknFeel_DefaultScale{1.0f};
  vec3 snakeLooknFeel_SkinsPos{0.0f};
  vec3 snakeLooknFeel_SkinsScale{1.0f};
  // The preview board's background image object; hidden on the character screen.
  Ref<SceneObject> snakeLooknFellBoardBackground;

  // Coins, tutorial and review dialog.
  Ref<SceneObject> CoinObject;
  Ref<Text> CoinText;
  Ref<Text> FinalCoins;
  Ref<Text> Final2xCoins;
  Ref<SceneObject> Tutorial1;
  Ref<SceneObject> Tutorial2;
  Ref<SceneObject> SpeedBtn;
  Ref<SceneObject> TutorialComplete;
  Ref<SceneObject> DB1;
  Ref<SceneObject> DB2;
  Ref<SceneObject> DB3;
  Ref<SceneObject> DB4;

  // Duel objects (the duel drives them).
  Ref<SceneObject> duelModeObject;
  Ref<SceneObject> gameOverDuelCanvas;
  Ref<SceneObject> duelWonImage;
  Ref<SceneObject> gameOverImage;
  Ref<SceneObject> duelTimer;
  Ref<SceneObject> duelReadyCount;
  Ref<SceneObject> scoreboardCanvas_Duel;
  vec3 duelScreenOffsetPosition{0.0f};

  // Leaderboard identifiers: configuration only, nothing is submitted.
  std::string leaderboard;
  std::string iOSLeaderboard;

  // State.
  bool dev_SpeedUp = false;  // the player's sprint input
  bool speedCheck = false;   // the sprint indicator is showing
  int lastSnakePoints = kMatchStartPoints;  // points the player's snake starts a match with
  bool isPlayerActive = false;
  float MaxSnakeScale = kDefaultMaxSnakeScale;  // cap of a snake's scale
  int playerMaskNo = -1;
  bool isDuelModeOn = false;
  bool isDuelTimerOver = false;
  // Pellets eaten by the player since the last payout.
  int32_t FoodPoints = 0;
  // The last game over's points beat the best stored before it (the result screen's mark).
  bool resultBeatBest = false;

  // Statistics of the running match (the stats manager stores them).
  Ref<PlayerStatsManager> _statsManager;
  int32_t PlayerKills = 0;
  // The snake the player's last death was on (the replay viewer's camera follows it); none before one.
  Ref<Snake> playerKiller;
  int64_t SurvivalTimeTicks = 0;
  int64_t TopOneTimeTicks = 0;
  int64_t TopOneStartTime = 0;  // local clock ticks
  bool _isTopOneTrackingEnabled = false;

  static GameManager* Instance() { return instance.get(); }
  bool IsPlayerActive() const { return isPlayerActive; }
  // A match is under way: in play, dying, on its result screen or in a
  // teardown. The menu must not come up over it.
  bool InMatch() const;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Start-up and play entries.
  void Initialize();
  void OnPlayButton();
  void OnPlayWithAI();
  void NormalPlayButtonTrigger();
  void DummyVantriButtonTrigger();
  void VantriPlayCall();
  void PlayWithVantriCalled();
  void OnGameStarted();
  void AddPlayer();
  void EnableHomeButton();

  // Sprint: true on press, false on release.
  void SnakeSpeedManager(bool anyValue);
  void SpeedUp();
  void SpeedDown();

  // Removes a snake for good: off the population's list (in a duel its points
  // go to 0 instead), its pieces back to the factory, its object deactivated.
  void DestroySnake(Snake* snake);

  // Game over and the ways out of the result screen.
  void OnGameOver_Event();
  void OnGameOverPlayButton();
  void OnReplayButtonPressed();
  void ReplayGame();
  void KillAllSnakes();
  void ResetData();
  void DisableLoading();
  // Writes the store to disk; a killed process keeps what was played.
  void SaveProgress();

  // Menu sub-screens.
  void onMaskClick();
  void OnSkinsClick();
  void GoToHome();

  // Coins and rewarded videos.
  void UpdateCoin(int coins);
  void ShowCoin();
  void RewardCoins();
  void GetDoubleCoins();
  void ShowGameOverAd();
  void WatchRewardedVideo() {}

  // Review dialog.
  void OnReviewYes();
  void OnReviewNo();
  void OnGiveReview();
  void OnReviewSend();
  void HideDB();

  // Tutorial.
  void Tutorial1Complete();
  void Tutorial2Complete();
  // Hides the well-done card a while after it showed.
  void HideTutorialComplete();
  // Both hints' tasks were done since the game started: later matches of the
  // session start without hints, though "Tutorial" stays 0 until the menu button.
  bool TutorialTasksDone() const { return tutorialBoosted_; }

  // The duel (game/duel/GameManagerDuel.cpp).
  void DuelModeClicked();
  void StartDuelMode();
  void EnableDuelObject();
  void DuelModeWon();
  void GameOverDuel();
  // Used duel snakes are destroyed, not lent back: they are fresh copies.
  void DestroyAllSnakesDuel();
  // Keeps only the snake named like the duel board's leader; the used list stays as it is.
  void DestroyAllExceptWinnerDuel();
  void Restart_Duel();
  void DuelModeRestart();

  // Statistics of the match.
  void IncreaseSurvivingTime();
  void StartTopOneTracking();
  void StopTopOneTracking();
  void HandleStats();

 private:
  // The tutorial's steps done this session; a done hint never shows again.
  bool tutorialSteered_ = false;
  bool tutorialBoosted_ = false;

  Routine KillAllSnakesRoutine();
  Routine KillAllSnakesGameOverRoutine();
  // One teardown step: true once no used snake is left.
  bool TearDownNextSnake();
  void DoubleCoinsCompleted();
  // The duel result screen's ways out.
  void LeaveDuelToMenu();
  void LeaveDuelForReplay();
  void LeaveDuelAfterDoubleCoins();
  // What all three ways out of the duel result screen share.
  void CloseDuel();
  // Pays the pellets eaten since the last payout, times `factor`, and clears
  // the pending payout with it; the caller flushes.
  void PayFoodPoints(int factor);
  // A result screen the last run never left: its coins, paid once. True when the store changed.
  bool PayPendingResultCoins();
  // The four statistics of the match into the store; the counters stay.
  void StoreMatchStats();
  bool DuelResultShowing() const;
  // The menu state; a quick replay keeps the last match's rivals.
  void ReturnToMenuState(bool keepRivals);
  // Takes a player's snake still in play out of the match (the result screen's
  // buttons after a death find it inactive and do nothing here).
  void LeaveMatchAlive(Snake* record);
  int32_t StoredCoins();

  Snake* PlayerRecord() const;
  int shownPoints_ = -1;  // what the length labels say, so they are rewritten only on change
};

}  // namespace zk
