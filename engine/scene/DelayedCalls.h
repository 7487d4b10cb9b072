#pragma once
// Operations scheduled by name after a delay ("ShowGameOverAd" in 0.15 s).
// A call runs even if its object was deactivated meanwhile; it is cancelled
// by name or when its component is destroyed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

class Component;
struct Time;

class DelayedCalls {
 public:
  explicit DelayedCalls(const Time& time) : time_(time) {}

  void Schedule(Component& owner, std::string_view name, double delay, std::function<void()> call);
  void Cancel(const Component& owner, std::string_view name);
  void CancelAll(const Component& owner);
  bool IsPending(const Component& owner, std::string_view name) const;
  bool IsPending(const Component& owner) const;

  // Runs the calls whose time came, in the order they fall due.
  void RunDue();

 private:
  struct Call {
    Component* owner;
    std::string name;
    double dueAt;
    int64_t scheduledFrame;
    uint64_t order;
    std::function<void()> call;
    bool cancelled = false;
  };
  const Time& time_;
  std::vector<Call> calls_;
  std::vector<Call> due_;
  uint64_t nextOrder_ = 0;
};

}  // namespace zk
