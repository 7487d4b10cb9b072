#include "scene/duel/DuelConfig.h"

#include "scene/ConfigReads.h"

namespace zk {
namespace {

constexpr float kMaxCountdown = 60.0f;
constexpr float kMaxTimer = 3600.0f;
// A view too small to hold four snakes, or so large that they are dots, is no duel.
constexpr float kMinView = 4.0f;
constexpr float kMaxView = 200.0f;
// Far enough for any view; a negative offset would start the snakes off the screen.
constexpr float kMaxOffset = 1000.0f;
// A margin of half the screen's height would leave no play area.
constexpr float kMaxMargin = 300.0f;
// A head that never turns back leaves the view for good; past 60 per second
// (one frame's blend at 60 frames a second) the turn is as quick as it gets.
constexpr float kMinTurnBack = 0.1f;
constexpr float kMaxTurnBack = 60.0f;

}  // namespace

DuelConfig ReadDuelConfig(const SceneData& data) {
  const SceneData d = data.Child("duel");
  DuelConfig c;
  c.countdownValue = d.GetFloat("countdownValue", 0.0f, kMaxCountdown);
  c.timerCount = d.GetFloat("timerCount", 0.0f, kMaxTimer);
  c.orthographicSize = d.GetFloat("orthographicSize", kMinView, kMaxView);
  c.duelScreenOffsetPosition = ReadVec3(d, "duelScreenOffsetPosition", 0.0f, kMaxOffset);
  c.duelPlayAreaValue = d.GetFloat("duelPlayAreaValue", 0.0f, kMaxMargin);
  c.turnBackSpeed = d.GetFloat("turnBackSpeed", kMinTurnBack, kMaxTurnBack);
  return c;
}

}  // namespace zk
