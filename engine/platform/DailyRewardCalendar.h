#pragma once
// The daily reward calendar of a local build: a row of days, one claim per
// local calendar day, each day's claim event calling the operations the scene
// bound to it. Its progress lives in the preference store under its own keys:
// the next day to claim and the local day of the last claim.
//
// A missed day starts the row again at day 1. A last claim dated after today
// (the clock was turned back, or the stored date was tampered with) counts
// as a claim made today: no second claim today, the next one tomorrow. Day
// numbers outside 1970..9999 are no real date: a stored one is forgotten, and
// a clock that says one allows no claim.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace zk {

class DailyRewardCalendar : public Component {
 public:
  static constexpr const char* kNextDayKey = "DailyCalendar_NextDay";
  static constexpr const char* kLastClaimKey = "DailyCalendar_LastClaimDay";

  // 1970-01-01 and 9999-12-31 as local day numbers.
  static constexpr int64_t kEarliestDay = 0;
  static constexpr int64_t kLatestDay = 2932896;

  enum class DayState { Claimed, Claimable, Waiting, Later };

  static inline Ref<DailyRewardCalendar> instance;

  struct Day {
    UIEvent<> onClaim;
  };
  std::vector<Day> days;  // seven in the shipped scene

  void Awake() override { instance = this; }

  // The day (0-based) a claim pays now or next.
  int CurrentDay();
  bool CanClaim();
  DayState StateOf(int day);
  // Pays today's day once; false (and nothing paid) when today was claimed.
  bool Claim();

 private:
  // Reads the stored progress against today, mending what is out of range.
  void Evaluate();
  static bool SaneDay(int64_t day);

  int next_ = 0;
  bool claimable_ = true;
  bool clockWarned_ = false;
};

}  // namespace zk
