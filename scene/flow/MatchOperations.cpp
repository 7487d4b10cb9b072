// The match flow's, the camera's and the achievements' operations.
#include "engine/ui/OperationRegistry.h"
#include "game/controls/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/progression/AchievementManager.h"
#include "scene/OperationBinder.h"

namespace zk {

// Returns the raw pointer held by the static instance reference, looked up afresh on each call, so
// no pointer is kept here between matches. DuelOperations.cpp only declares this specialisation
// and links to this definition: keep the signature the same and don't make it static.
template <>
GameManager* Instance<GameManager>() { return GameManager::instance.get(); }
template <>
CameraManager* Instance<CameraManager>() { return CameraManager::instance.get(); }
template <>
AchievementManager* Instance<AchievementManager>() { return AchievementManager::_instance.get(); }


// The buttons built in Screens.cpp name their operations by string, such as
// "GameManager.GetDoubleCoins". The compiler can't check those strings, so renaming a method here
// means changing them there too.
void BindMatchOperations(Binder& b) {
  // Match flow.
  ZK_OP(GameManager, OnPlayButton);
  ZK_OP(GameManager, OnPlayWithAI);
  ZK_OP(GameManager, NormalPlayButtonTrigger);
  ZK_OP(GameManager, DummyVantriButtonTrigger);
  ZK_OP(GameManager, VantriPlayCall);
  ZK_OP(GameManager, PlayWithVantriCalled);
  ZK_OP(GameManager, OnGameStarted);
  ZK_OP(GameManager, EnableHomeButton);
  // The sprint button passes "true" on press and "false" on release, so one operation both starts
  // and ends the sprint.
  ZK_OP_BOOL(GameManager, SnakeSpeedManager);
  // Two buttons share this: MENU on the result screen and MENU during play, so a change here also
  // affects leaving a match midway.
  ZK_OP(GameManager, OnGameOverPlayButton);
  ZK_OP(GameManager, OnReplayButtonPressed);
  ZK_OP(GameManager, ReplayGame);
  ZK_OP(GameManager, KillAllSnakes);
  ZK_OP(GameManager, ResetData);
  ZK_OP(GameManager, DisableLoading);
  ZK_OP(GameManager, onMaskClick);
  ZK_OP(GameManager, OnSkinsClick);
  ZK_OP(GameManager, GoToHome);
  // Coins, the review dialog and the tutorial.
  ZK_OP_INT(GameManager, UpdateCoin);
  ZK_OP(GameManager, ShowCoin);
  ZK_OP(GameManager, RewardCoins);
  ZK_OP(GameManager, GetDoubleCoins);
  ZK_OP(GameManager, ShowGameOverAd);
  ZK_OP(GameManager, WatchRewardedVideo);
  ZK_OP(GameManager, OnReviewYes);
  ZK_OP(GameManager, OnReviewNo);
  ZK_OP(GameManager, OnGiveReview);
  ZK_OP(GameManager, OnReviewSend);
  // Bound to OK on the thank-you panel. LATER on the rating panel hides its own screen with a
  // listener and never comes through here.
  ZK_OP(GameManager, HideDB);
  ZK_OP(GameManager, Tutorial1Complete);
  ZK_OP(GameManager, Tutorial2Complete);
  ZK_OP(CameraManager, SprintZoom);
  ZK_OP(AchievementManager, FirstSnakeKill);
  ZK_OP(AchievementManager, Kill5Snakes);
  ZK_OP(AchievementManager, Kill10Snakes);
  ZK_OP(AchievementManager, Kill100Snakes);
  ZK_OP(AchievementManager, SnakeEdit);
  ZK_OP(AchievementManager, SocialMediaShare);
  ZK_OP(AchievementManager, GetTwoHundredPoints);
  ZK_OP(AchievementManager, GetOneLakhPoints);
  ZK_OP(AchievementManager, PlaySecondTime);
  ZK_OP(AchievementManager, EnemySnakeKillCounter);
  ZK_OP(AchievementManager, CheckIfColorAndMaskChanged);
  ZK_OP_INT(AchievementManager, CheckPointsAchievements);
  ZK_OP(AchievementManager, PlaySessionCount);
}

}  // namespace zk
