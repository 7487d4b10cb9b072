// The main menu's and the interface prompts' operations.
#include "game/menus/ImageSwitcher.h"
#include "game/menus/MainMenuGUI.h"
#include "game/menus/OpenLink.h"
#include "game/menus/RateManager.h"
#include "scene/OperationBinder.h"

namespace zk {

// The four lookups read the static reference when called, so an operation reaches the component
// alive at that moment; the result is null when there is none.
template <>
MainMenuGUI* Instance<MainMenuGUI>() { return MainMenuGUI::instance.get(); }
template <>
OpenLink* Instance<OpenLink>() { return OpenLink::instance.get(); }
template <>
ImageSwitcher* Instance<ImageSwitcher>() { return ImageSwitcher::instance.get(); }
template <>
RateManager* Instance<RateManager>() { return RateManager::instance.get(); }

// Buttons refer to these entries by text, such as "MainMenuGUI.OpenShop", so renaming a method
// means changing the buttons' texts as well. The text forms pass a string along: the terms button
// hands its link to OpenLink.Open.
void BindMenuOperations(Binder& b) {
  ZK_OP_TEXT(MainMenuGUI, OnNameEnter);
  ZK_OP(MainMenuGUI, OnRateButtonClick);
  ZK_OP(MainMenuGUI, OnClickNewGame);
  // Bound as a static function, so it needs no live menu.
  b.Static("MainMenuGUI", "OnShareButtonClick", &MainMenuGUI::OnShareButtonClick);
  ZK_OP(MainMenuGUI, OnSettingsButtonClicked);
  ZK_OP(MainMenuGUI, OpenShop);
  ZK_OP(MainMenuGUI, OnAchievementButtonClicked);
  ZK_OP(MainMenuGUI, OnLeaderboardClick);
  ZK_OP(MainMenuGUI, InitializePlayVersion);
  ZK_OP(MainMenuGUI, CheckVantriTournament);
  ZK_OP(MainMenuGUI, CheckVantriAvailability);
  ZK_OP(OpenLink, AceptTerms);
  ZK_OP_TEXT(OpenLink, Open);
  ZK_OP(ImageSwitcher, ActivateNextImage);
  ZK_OP(ImageSwitcher, close);
  ZK_OP(RateManager, rateGame);
}

}  // namespace zk
