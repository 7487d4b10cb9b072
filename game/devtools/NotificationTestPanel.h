#pragma once
// A test bench for the local notifications: schedules a test reminder
// `delaySeconds` from now under its own identifier (never the come-back
// reminder's), lists what is pending with the time left, cancels the test
// reminder, and lists what came due, newest first. It asks the service a
// couple of times a second while it is shown.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/platform/Notifications.h"
#include "engine/scene/Component.h"

namespace zk {

class Text;

class NotificationTestPanel : public Component {
 public:
  static inline Ref<NotificationTestPanel> instance;

  static constexpr int kTestId = 9001;
  static constexpr int kMinDelay = 1;
  static constexpr int kMaxDelay = 86400;
  static constexpr size_t kKeptDue = 20;

  int delaySeconds = 10;
  double pollSeconds = 0.5;  // real time
  std::vector<Ref<Text>> pendingRows;
  std::vector<Ref<Text>> dueRows;
  Ref<Text> delayLabel;
  // Seconds since the Unix epoch, as the service counts them; empty: the system clock.
  std::function<int64_t()> clock;

  void Awake() override { instance = this; }
  void OnEnable() override { Poll(); }
  void Update() override;

  void ScheduleTest();
  void CancelTest();
  // By steps of 5 s below a minute, of a minute above.
  void MoreDelay();
  void LessDelay();
  // Asks the service for what is pending and what came due, and shows it.
  void Poll();

  const std::vector<PendingNotification>& pending() const { return pending_; }
  // Newest first, at most kKeptDue.
  const std::vector<PendingNotification>& due() const { return due_; }

 private:
  int64_t Now() const;
  void Fill();

  std::vector<PendingNotification> pending_;
  std::vector<PendingNotification> due_;
  double lastPoll_ = -1.0;
};

}  // namespace zk
