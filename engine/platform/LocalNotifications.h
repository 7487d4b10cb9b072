#pragma once
// The local notifications of a desktop build: nothing is shown, the schedule
// is kept in one JSON file in the data folder, replaced atomically like the
// preference store, so a later launch can read what is pending. A corrupt file
// is set aside and the schedule starts empty. At start-up, notifications whose
// time has passed count as delivered: logged and dropped.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Notifications.h"

namespace zk {

class LocalNotifications final : public Notifications {
 public:
  static constexpr const char* kFileName = "notifications.json";
  using Clock = std::function<int64_t()>;  // seconds since the Unix epoch

  // `folder` empty: nothing is kept on disk. `clock` empty: the system clock.
  explicit LocalNotifications(std::filesystem::path folder = {}, Clock clock = {});

  void Schedule(const NotificationRequest& request) override;
  void Cancel(int id) override;
  std::vector<PendingNotification> Pending() const override { return pending_; }
  // Nothing is shown on a desktop: what came due is logged and handed over.
  std::vector<PendingNotification> TakeDue() override;

  const std::filesystem::path& file() const { return file_; }
  // Where a corrupt file found at start was moved, if any.
  const std::optional<std::filesystem::path>& setAside() const { return setAside_; }
  // Delivered (past due) when the schedule was loaded.
  const std::vector<PendingNotification>& deliveredAtStart() const { return delivered_; }

 private:
  void Load();
  void SetAside(const std::string& reason);
  void Save();

  std::filesystem::path file_;
  Clock clock_;
  std::vector<PendingNotification> pending_;
  std::vector<PendingNotification> delivered_;
  std::optional<std::filesystem::path> setAside_;
};

}  // namespace zk
