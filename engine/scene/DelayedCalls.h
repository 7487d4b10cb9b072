#pragma once
// Operations scheduled by name after a delay ("ShowGameOverAd" in 0.15 s).
// A call runs even if its object was deactivated meanwhile; it is cancelled
// by name or when its component is destroyed.
#include <algorithm>
#include <array>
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
  // Operation names are short: kept inline, a kill's text effect schedules
  // its call without touching the heap. A longer name still works.
  class CallName {
   public:
    explicit CallName(std::string_view name) : size_(name.size()) {
      if (name.size() <= inline_.size()) {
        std::copy(name.begin(), name.end(), inline_.begin());
      } else {
        long_ = name;
      }
    }
    std::string_view view() const {
      return size_ <= inline_.size() ? std::string_view(inline_.data(), size_) : std::string_view(long_);
    }
    bool operator==(std::string_view other) const { return view() == other; }

   private:
    std::array<char, 40> inline_{};
    size_t size_;
    std::string long_;
  };
  struct Call {
    Component* owner;
    CallName name;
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
