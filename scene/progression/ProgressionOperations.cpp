// The progression screens' operations.
#include "engine/platform/DailyRewardCalendar.h"
#include "game/progression/DailyRewardsHandler.h"
#include "game/progression/GameController.h"
#include "scene/progression/DailyCalendarView.h"
#include "scene/OperationBinder.h"
#include "scene/progression/ProgressionMenu.h"
#include "scene/progression/ServiceScreens.h"

namespace zk {

using FortuneWheel::GameController;

// These specialisations give the binder the live object behind an operation's class name. Each
// returns null while no instance exists. They stand above BindProgressionOperations because a
// specialisation must be declared before its first use.
template <>
GamesServiceScreens* Instance<GamesServiceScreens>() { return GamesServiceScreens::instance.get(); }
template <>
ProgressionMenu* Instance<ProgressionMenu>() { return ProgressionMenu::instance.get(); }
template <>
GameController* Instance<GameController>() { return GameController::instance.get(); }

template <>
DailyRewardsHandler* Instance<DailyRewardsHandler>() { return DailyRewardsHandler::instance.get(); }
template <>
DailyCalendarView* Instance<DailyCalendarView>() { return DailyCalendarView::instance.get(); }

// A button finds its operation by the text "Class.Method", so renaming a method here means
// changing the strings in the screen builders too.
void BindProgressionOperations(Binder& b) {
  ZK_OP(GamesServiceScreens, CloseScreen);
  ZK_OP(ProgressionMenu, OpenWheel);
  ZK_OP(ProgressionMenu, OpenDaily);
  ZK_OP(ProgressionMenu, CloseDaily);
  ZK_OP(GameController, TurnWheel);
  ZK_OP(GameController, ClaimReward);
  ZK_OP(GameController, CallRewardedAd);
  ZK_OP(GameController, DoubleReward);
  ZK_OP(GameController, ClosePanel);
  ZK_OP(GameController, CallRewardedAdCost);
  // The INT forms take a number that travels as text: a daily card stores
  // "DailyRewardsHandler.RewardFace" together with its face number as a string.
  ZK_OP_INT(DailyRewardsHandler, DailyRewardCoins);
  ZK_OP_INT(DailyRewardsHandler, RewardFace);
  ZK_OP_INT(DailyRewardsHandler, RewardSnake);
  ZK_OP_TEXT(DailyRewardsHandler, OpenLink);
  ZK_OP(DailyCalendarView, Claim);
}

}  // namespace zk
