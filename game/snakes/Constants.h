#pragma once
// Angle helpers shared by the steering code, and the player-name key.
// Angles are yaw degrees; see SnakeHead for the turn that uses them.
#include <string_view>

#include "game/flow/PrefKeys.h"

namespace zk {

class Constants {
 public:
  // One correction only: ang + 360 below 0; 360 or more stays as it is.
  static float GetPlusAngle(float ang);
  // Going the positive way from astart, a1 is at or beyond a2.
  static bool IsBig(float a1, float a2, float astart);
  // Going the negative way from astart, a1 is at or beyond a2.
  static bool IsSmall(float a1, float a2, float astart);

  static constexpr std::string_view prefstr_Username = Keys::PlayerName.name;
};

}  // namespace zk
