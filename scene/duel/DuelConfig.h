#pragma once
// The duel's editor-set values: the lengths of its two countdowns, the size of
// its fixed view, how far inside the view's corners its snakes start, and how
// its heads are kept on the view.
#include "engine/core/MathUtil.h"
#include "engine/data/SceneData.h"

namespace zk {

struct DuelConfig {
  float countdownValue = 3.4f;  // seconds of the ready countdown
  float timerCount = 60.0f;     // seconds of the duel's timer
  float orthographicSize = 18.0f;  // half the view's height in world units
  vec3 duelScreenOffsetPosition{22.0f, 0.0f, 6.5f};  // world units inside each corner
  // The play area's margin, in pixels of a screen 720 high (scaled with the screen).
  float duelPlayAreaValue = 18.0f;
  // The share of the remaining angle a head in the margin turns back per second.
  float turnBackSpeed = 0.7f;
};

// Reads "duel". Throws SceneDataError.
DuelConfig ReadDuelConfig(const SceneData& data);

}  // namespace zk
