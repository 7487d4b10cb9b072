/*
 * Compares angles by their sweep from a start: from 350, IsBig puts 20 (sweep 30) beyond 10 (sweep
 * 20).
 */
#include "game/snakes/Constants.h"

namespace zk {

float Constants::GetPlusAngle(float ang) { return ang < 0.0f ? ang + 360.0f : ang; }

bool Constants::IsBig(float a1, float a2, float astart) {
  return GetPlusAngle(a1 - astart) >= GetPlusAngle(a2 - astart);
}

bool Constants::IsSmall(float a1, float a2, float astart) {
  return GetPlusAngle(astart - a1) >= GetPlusAngle(astart - a2);
}

}  // namespace zk
