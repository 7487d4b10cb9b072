/*
 * Drives the platform's notification service from a small panel. Scheduling and cancelling end in
 * Poll, which collects newly due reminders, reads the pending list again and rewrites the rows, so
 * the effect shows at once; Update repeats this every pollSeconds. The delay buttons only rewrite
 * the rows from the lists already held. Without a service the pending list is empty, while due_
 * keeps what it has.
 */
#include "game/devtools/NotificationTestPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace zk {

int64_t NotificationTestPanel::Now() const {
  if (clock) return clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void NotificationTestPanel::Update() {
  const double now = time().realtimeSinceStartup;
  if (lastPoll_ < 0.0 || now - lastPoll_ >= pollSeconds) Poll();
}

void NotificationTestPanel::ScheduleTest() {
  Notifications* service = scene().platform().notifications;
  if (!service) {
    Log::Warning("Notification test: no notification service");
    return;
  }
  NotificationRequest r;
  r.id = kTestId;
  // delaySeconds is a public field and can be set without the buttons' clamp, so the range is
  // applied here too.
  r.delaySeconds = std::clamp(delaySeconds, kMinDelay, kMaxDelay);
  r.title = "Zembrak test";
  r.message = fmt::format("A test reminder, {} s after it was set", r.delaySeconds);
  service->Schedule(r);
  Poll();
}

void NotificationTestPanel::CancelTest() {
  if (Notifications* service = scene().platform().notifications) service->Cancel(kTestId);
  Poll();
}

void NotificationTestPanel::MoreDelay() {
  delaySeconds = std::clamp(delaySeconds < 60 ? delaySeconds + 5 : delaySeconds + 60, kMinDelay, kMaxDelay);
  Fill();
}

void NotificationTestPanel::LessDelay() {
  // Exactly 60 steps down by 5 but up by 60, so 55, 60, 120 is the same path both ways. From 5 the
  // step gives 0, which the clamp lifts to 1.
  delaySeconds = std::clamp(delaySeconds <= 60 ? delaySeconds - 5 : delaySeconds - 60, kMinDelay, kMaxDelay);
  Fill();
}

void NotificationTestPanel::Poll() {
  lastPoll_ = time().realtimeSinceStartup;
  pending_.clear();
  if (Notifications* service = scene().platform().notifications) {
    std::vector<PendingNotification> came = service->TakeDue();
    // Each goes in at the front, so the last one taken stands first and the resize drops the
    // oldest from the back.
    for (PendingNotification& n : came) due_.insert(due_.begin(), std::move(n));
    if (due_.size() > kKeptDue) due_.resize(kKeptDue);
    pending_ = service->Pending();
  }
  Fill();
}

void NotificationTestPanel::Fill() {
  if (Text* d = delayLabel.get()) d->text = fmt::format("test reminder in {} s", delaySeconds);
  const int64_t now = Now();
  for (size_t r = 0; r < pendingRows.size(); ++r) {
    Text* row = pendingRows[r].get();
    if (!row) continue;
    if (r >= pending_.size()) {
      row->text = r == 0 ? "nothing pending" : "";
      continue;
    }
    const PendingNotification& n = pending_[r];
    // A reminder already past its time but still listed shows 0 s, not a negative number.
    row->text = fmt::format("#{} \"{}\" in {} s", n.request.id, n.request.title, std::max<int64_t>(0, n.fireAt - now));
  }
  for (size_t r = 0; r < dueRows.size(); ++r) {
    Text* row = dueRows[r].get();
    if (!row) continue;
    if (r >= due_.size()) {
      row->text = r == 0 ? "nothing came due yet" : "";
      continue;
    }
    const PendingNotification& n = due_[r];
    row->text = fmt::format("#{} \"{}\": {} ({} s ago)", n.request.id, n.request.title, n.request.message,
                            std::max<int64_t>(0, now - n.fireAt));
  }
}

}  // namespace zk
