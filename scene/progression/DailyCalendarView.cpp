/*
 * Draws the daily calendar's state onto the cards, the claim button and the status line. Refresh
 * does the drawing from what the calendar answers at that moment; OnEnable and Claim call it at
 * once, Update about once a second. The view keeps no reward state of its own, only the time since
 * the last drawing.
 */
#include "scene/progression/DailyCalendarView.h"

#include <string>

#include "engine/platform/DailyRewardCalendar.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "scene/ScreenStyle.h"

namespace zk {
namespace {

constexpr float kRefreshSeconds = 1.0f;  // a day may turn while the screen is up
const Color kClaimedCard{0.12f, 0.36f, 0.24f, 0.95f};
const Color kTodayCard{0.55f, 0.42f, 0.10f, 1.0f};
const Color kLaterCard{0.07f, 0.10f, 0.27f, 0.86f};

}  // namespace

void DailyCalendarView::Update() {
  sinceRefresh_ += time().deltaTime;
  if (sinceRefresh_ >= kRefreshSeconds) Refresh();
}

void DailyCalendarView::Claim() {
  if (DailyRewardCalendar* c = calendar.get()) c->Claim();
  Refresh();
}

void DailyCalendarView::Refresh() {
  // Reset before the null check, so a missing calendar is looked for again after a second and not
  // on every frame.
  sinceRefresh_ = 0.0f;
  DailyRewardCalendar* c = calendar.get();
  if (!c) return;
  const int current = c->CurrentDay();
  const bool claimable = c->CanClaim();
  for (int day = 0; day < kDays; ++day) {
    Card& card = cards[static_cast<size_t>(day)];
    const DailyRewardCalendar::DayState state = c->StateOf(day);
    const char* words = "";
    // Waiting and Later keep this colour; the other two states replace it.
    Color back = kLaterCard;
    switch (state) {
      case DailyRewardCalendar::DayState::Claimed:
        words = "CLAIMED";
        back = kClaimedCard;
        break;
      case DailyRewardCalendar::DayState::Claimable:
        words = "TODAY";
        back = kTodayCard;
        break;
      case DailyRewardCalendar::DayState::Waiting: words = "TOMORROW"; break;
      case DailyRewardCalendar::DayState::Later: words = "LATER"; break;
    }
    if (UIImage* b = card.back.get()) b->color = back;
    if (Text* t = card.state.get()) t->text = words;
  }
  if (Button* b = claimButton.get()) b->interactable = claimable;
  if (Text* t = status.get()) {
    // Days count from 0 but are shown from 1: a current day of 2 reads "Day 3's reward is ready".
    t->text = claimable ? "Day " + std::to_string(current + 1) + "'s reward is ready"
                        : "Claimed for today: day " + std::to_string(current + 1) + " comes tomorrow";
  }
}

}  // namespace zk
