// The settings screen's operations, and the scene's own ones that open and
// close it and show the review dialog from it.
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/menus/SettingsManager.h"
#include "game/menus/SliderAnimation.h"
#include "scene/OperationBinder.h"

namespace zk {

template <>
GameManager* Instance<GameManager>();  // with the match's operations
template <>
SettingsManager* Instance<SettingsManager>() { return SettingsManager::instance.get(); }
template <>
SliderAnimation* Instance<SliderAnimation>() { return SliderAnimation::instance.get(); }

namespace {

void Show(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void BindSettingsOperations(Binder& b) {
  ZK_OP(SettingsManager, SoundSettingsButtonClicked);
  ZK_OP(SettingsManager, ControlSettingsButtonClicked);
  ZK_OP(SettingsManager, MoreSettingsButtonClicked);
  ZK_OP(SettingsManager, SoundTogglButtonClicked);
  ZK_OP(SettingsManager, FixedJoyStickSelectedClicked);
  ZK_OP(SettingsManager, FreeJoyStickSelectedClicked);
  ZK_OP(SettingsManager, LeftHandLayoutSelectedClicked);
  ZK_OP(SettingsManager, RightHandLayoutSelectedClicked);
  ZK_OP(SettingsManager, VibrationToggleButtonClicked);
  ZK_OP(SliderAnimation, GearButtonClicked);

  // The way into the settings from the gear tray (and scripts), and back home.
  b.None<GameManager>("SettingsScreen", "Open", [](GameManager& game) {
    Show(game.mainMenuCanvas, false);
    Show(game.settingsCanvas, true);
  });
  b.None<GameManager>("SettingsScreen", "Close", [](GameManager& game) {
    Show(game.settingsCanvas, false);
    game.GoToHome();
  });
  // The review dialog has no opener in the game: the More tab and the tray are its way in.
  b.None<GameManager>("SettingsScreen", "ShowReviewDialog", [](GameManager& game) { Show(game.DB1, true); });
}

}  // namespace zk
