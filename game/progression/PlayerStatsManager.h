#pragma once
// Stores the last and best of the four match statistics: points, kills,
// survival time and time on top. Holds no state; everything is in the store.
// The two times are tick counts (100 ns) kept as decimal text.
#include <cstdint>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/flow/PrefKeys.h"

namespace zk {

class PlayerStatsManager : public Component {
 public:
  static constexpr const IntKey& KEY_LAST_SCORE = Keys::KEY_LAST_SCORE;
  static constexpr const IntKey& KEY_BEST_SCORE = Keys::KEY_BEST_SCORE;
  static constexpr const IntKey& KEY_LAST_KILLS = Keys::KEY_LAST_KILLS;
  static constexpr const IntKey& KEY_BEST_KILLS = Keys::KEY_BEST_KILS;  // stored with one L
  static constexpr const TicksKey& KEY_LAST_SURVIVAL_TIME = Keys::KEY_LAST_SURVIVAL_TIME;
  static constexpr const TicksKey& KEY_BEST_SURVIVAL_TIME = Keys::KEY_BEST_SURVIVAL_TIME;
  static constexpr const TicksKey& KEY_LAST_TOP = Keys::KEY_LAST_TOP;
  static constexpr const TicksKey& KEY_BEST_TOP = Keys::KEY_BEST_TOP;

  // The last value is always written; the best only by a strictly greater one.
  // None of them flushes: the store's own flush takes them to disk.
  void SaveScore(int score);
  void SaveKills(int kills);
  void SaveSurvivalTime(int64_t time);
  void SaveTopOneTime(int64_t time);

  int LoadBestScore() const;
  int LoadLastScore() const;
  int LoadBestKills() const;
  int LoadLastKills() const;
  // A stored time that is not a whole number reads as 0 (with a warning).
  int64_t LoadBestSurvivalTime() const;
  int64_t LoadLastSurvivalTime() const;
  int64_t LoadBestTopOneTime() const;
  int64_t LoadLastTopOneTime() const;
};

}  // namespace zk
