#pragma once
// The daily calendar's screen: seven day cards (claimed, today's, waiting for
// tomorrow, later), the claim button and a line saying when to come back.
#include <array>

#include "engine/scene/Component.h"

namespace zk {

class Button;
class DailyRewardCalendar;
class Text;
class UIImage;

class DailyCalendarView : public Component {
 public:
  static constexpr int kDays = 7;
  static inline Ref<DailyCalendarView> instance;

  struct Card {
    Ref<UIImage> back;
    Ref<Text> state;
  };
  Ref<DailyRewardCalendar> calendar;
  std::array<Card, kDays> cards;
  Ref<Button> claimButton;
  Ref<Text> status;

  void Awake() override { instance = this; }
  void OnEnable() override { Refresh(); }
  void Update() override;

  // The claim button: today's day pays, the cards show it.
  void Claim();
  void Refresh();

 private:
  float sinceRefresh_ = 0.0f;
};

}  // namespace zk
