#pragma once
// Shows the eight stored statistics each time the panel is activated.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace zk {

class PlayerStatsManager;
class Text;

class PlayerStatsPanel : public Component {
 public:
  Ref<PlayerStatsManager> _playerStatsManager;
  Ref<Text> _bestScore;
  Ref<Text> _bestKills;
  Ref<Text> _bestTime;
  Ref<Text> _bestTopOne;
  Ref<Text> _lastScore;
  Ref<Text> _lastKills;
  Ref<Text> _lastTime;
  Ref<Text> _lastTopOne;

  void OnEnable() override;

  // "hh:mm:ss" of a tick count: whole days dropped, seconds truncated; a
  // negative span writes each negative part as "-05".
  static std::string FormatTime(int64_t ticks);
};

}  // namespace zk
