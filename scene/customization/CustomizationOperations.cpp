// The customization screens' operations.
#include "game/customization/ColorSelectionManager.h"
#include "game/customization/FaceSelection.h"
#include "game/customization/MaskGUIScript.h"
#include "game/customization/PlayerSelection.h"
#include "scene/OperationBinder.h"

namespace zk {

// Each specialisation hands the binder the component's current instance, looked up at the time of
// the call. They stand ahead of BindCustomizationOperations because a specialisation must be
// declared before anything instantiates the template for that type.
template <>
ColorSelectionManager* Instance<ColorSelectionManager>() { return ColorSelectionManager::instance.get(); }
template <>
MaskGUIScript* Instance<MaskGUIScript>() { return MaskGUIScript::instance.get(); }
template <>
PlayerSelection* Instance<PlayerSelection>() { return PlayerSelection::instance.get(); }
template <>
FaceSelection* Instance<FaceSelection>() { return FaceSelection::instance.get(); }

// Registers the methods that the screens' buttons name as "Class.Method", such as
// "ColorSelectionManager.onBackClick". Renaming a method here means changing that text in the
// screen builders as well.
void BindCustomizationOperations(Binder& b) {
  ZK_OP(ColorSelectionManager, SetColorRingAvailability);
  ZK_OP_INT(ColorSelectionManager, ResetHighlighter);
  ZK_OP_INT(ColorSelectionManager, SetSelectedColorRing);
  ZK_OP(ColorSelectionManager, SecondColorRingToggleButtonClicked);
  ZK_OP(ColorSelectionManager, ThirdColorRingToggleButtonClicked);
  ZK_OP(ColorSelectionManager, SliderValueChangeCheck);
  ZK_OP(ColorSelectionManager, onBackClick);
  ZK_OP(MaskGUIScript, AnimalsMaskSelectionCategoryClicked);
  ZK_OP_INT(MaskGUIScript, OnSelectClick);
  ZK_OP(MaskGUIScript, OnSelectNoMask);
  ZK_OP(MaskGUIScript, onLeftClick);
  ZK_OP(MaskGUIScript, onRightClick);
  ZK_OP(MaskGUIScript, onBackClick);
  ZK_OP(PlayerSelection, LeftBtn);
  ZK_OP(PlayerSelection, RightBtn);
  ZK_OP(PlayerSelection, SelectCharacter);
  ZK_OP(PlayerSelection, BuyCharacter);
  ZK_OP(PlayerSelection, UnlockCharacterReward);
  ZK_OP_INT(PlayerSelection, ShowCharacterInfo);
  ZK_OP_INT(PlayerSelection, SelectSnakeFace);
  // The ZK_OP_INT entries take a number: the face shop adds "FaceSelection.SelectPlayer" with the
  // card's index as text, so card 3 passes "3". BuyCurrentPlayer is used the same way.
  ZK_OP_INT(FaceSelection, SelectPlayer);
  ZK_OP_INT(FaceSelection, BuyCurrentPlayer);
  ZK_OP(FaceSelection, LoadPlayerLockStatus);
  ZK_OP(FaceSelection, UpdatePriceAndButtons);
  ZK_OP(FaceSelection, NextPlayer);
  ZK_OP(FaceSelection, PreviousPlayer);
  ZK_OP(FaceSelection, FinalizeSelection);
}

}  // namespace zk
