#pragma once
// Local notifications as the game sees them: scheduled by identifier, a later
// one under the same identifier replacing the earlier, cancelled by identifier.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zk {

struct NotificationRequest {
  int id = 0;
  double delaySeconds = 0.0;  // from now
  std::string title;
  std::string message;
  std::array<uint8_t, 4> backgroundColor{255, 255, 255, 255};  // red, green, blue, alpha
  bool sound = true;
  bool vibration = true;
  bool lights = true;
  std::string largeIcon;
  bool inexact = true;  // the system may shift the delivery
};

struct PendingNotification {
  NotificationRequest request;
  int64_t fireAt = 0;  // seconds since the Unix epoch
};

class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void Schedule(const NotificationRequest& request) = 0;
  virtual void Cancel(int id) = 0;
  // Not yet delivered, by identifier.
  virtual std::vector<PendingNotification> Pending() const = 0;
  // Delivers what has come due since: takes it off the schedule and hands it
  // over, by identifier. A service that delivers by itself hands over nothing.
  virtual std::vector<PendingNotification> TakeDue() { return {}; }
};

}  // namespace zk
