#include "engine/platform/DailyRewardCalendar.h"

#include "engine/core/LocalDate.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"

namespace zk {

bool DailyRewardCalendar::SaneDay(int64_t day) { return day >= kEarliestDay && day <= kLatestDay; }

void DailyRewardCalendar::Evaluate() {
  PreferenceStore& store = scene().prefs();
  const int count = static_cast<int>(days.size());
  next_ = store.GetInt(kNextDayKey, 0);
  if (next_ < 0 || next_ >= count) {
    if (count > 0 && next_ != 0) Log::Warning("Daily calendar: stored day {} is out of range; back to day 1", next_);
    next_ = 0;
  }
  const int64_t today = LocalDayNumber();
  if (!SaneDay(today)) {
    // A clock this far off would date every claim wrongly: nothing is claimable until it is set right.
    if (!clockWarned_) Log::Warning("Daily calendar: the clock says day {}; no claims until it is set", today);
    clockWarned_ = true;
    claimable_ = false;
    return;
  }
  claimable_ = count > 0;
  if (!store.HasKey(kLastClaimKey)) return;
  const int64_t last = store.GetInt(kLastClaimKey, 0);
  if (!SaneDay(last)) {
    Log::Warning("Daily calendar: last claim dated day {}, no real day; forgotten", last);
    store.DeleteKey(kLastClaimKey);
    return;
  }
  if (last > today) {
    Log::Warning("Daily calendar: last claim dated day {}, after today ({}); counted as today's", last, today);
    store.SetInt(kLastClaimKey, static_cast<int32_t>(today));
    claimable_ = false;
  } else if (last == today) {
    claimable_ = false;
  } else if (last < today - 1) {
    next_ = 0;  // a missed day starts the row again
  }
}

int DailyRewardCalendar::CurrentDay() {
  Evaluate();
  return next_;
}

bool DailyRewardCalendar::CanClaim() {
  Evaluate();
  return claimable_;
}

DailyRewardCalendar::DayState DailyRewardCalendar::StateOf(int day) {
  Evaluate();
  // Today's claim already moved `next_` on: the day before it is today's.
  if (day < next_) return DayState::Claimed;
  if (day == next_) return claimable_ ? DayState::Claimable : DayState::Waiting;
  return DayState::Later;
}

bool DailyRewardCalendar::Claim() {
  Evaluate();
  if (!claimable_) {
    Log::Info("Daily calendar: today's reward was claimed already");
    return false;
  }
  const int day = next_;
  PreferenceStore& store = scene().prefs();
  // Evaluate found today sane, so it fits the stored int.
  store.SetInt(kLastClaimKey, static_cast<int32_t>(LocalDayNumber()));
  store.SetInt(kNextDayKey, (day + 1) % static_cast<int>(days.size()));
  Log::Info("Daily calendar: day {} claimed", day + 1);
  days[static_cast<size_t>(day)].onClaim.Invoke(scene().operations(), "DailyRewardCalendar");
  // The claim and its reward reach the disk in one write: a killed game keeps both or neither.
  store.Flush();
  return true;
}

}  // namespace zk
