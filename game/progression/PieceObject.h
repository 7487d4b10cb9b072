#pragma once
// One piece of the fortune wheel: its background, icon and amount, dressed
// from the wheel's prize list by its place on the wheel.
#include "engine/scene/Component.h"
#include "game/progression/GameController.h"

namespace zk {

class Text;
class UIImage;

namespace FortuneWheel {

class PieceObject : public Component {
 public:
  Ref<UIImage> backgroundImage;
  Ref<UIImage> rewardIcon;
  Ref<Text> rewardAmount;
  GameController::RewardEnum rewardCategory = GameController::RewardEnum::None;
  int index = 0;

  void SetValues(int pieceNo);
};

}  // namespace FortuneWheel
}  // namespace zk
