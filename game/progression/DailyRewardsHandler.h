#pragma once
// What a daily calendar's claim pays: coins through the game controller, a
// face (owned and put on), a character (owned, not selected), or a link.
#include <string_view>

#include "engine/scene/Component.h"

namespace zk {

class DailyRewardsHandler : public Component {
 public:
  static inline Ref<DailyRewardsHandler> instance;

  void Awake() override { instance = this; }

  void DailyRewardCoins(int coins);
  void RewardFace(int currentBtnClick);
  void RewardSnake(int currentCharacterIndex);
  void OpenLink(std::string_view str);
};

}  // namespace zk
