#pragma once
// Easing curves: progress in [0, 1] to eased progress, exactly 0 at 0 and 1 at 1.

namespace zk {

enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic };

float EaseValue(Ease ease, float t);

}  // namespace zk
