/*
 * Holds delayed calls in `calls_` until RunDue moves the ripe ones to `due_`, sorts them and runs
 * them. Cancelling only sets a flag, in both lists; RunDue later skips or drops flagged entries.
 * Owners are compared by address only.
 */
#include "engine/scene/DelayedCalls.h"

#include <algorithm>

#include "engine/scene/Time.h"

namespace zk {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // as for routine waits
}

void DelayedCalls::Schedule(Component& owner, std::string_view name, double delay, std::function<void()> call) {
  // A negative delay counts as zero.
  calls_.push_back(Call{&owner, CallName(name), time_.time + std::max(0.0, delay), time_.frameCount,
                        nextOrder_++, std::move(call)});
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name) {
  for (Call& c : calls_) {
    if (c.owner == &owner && c.name == name) c.cancelled = true;
  }
  // Reaches the batch RunDue is running, so one call can still stop a later one.
  for (Call& c : due_) {
    if (c.owner == &owner && c.name == name) c.cancelled = true;
  }
}

void DelayedCalls::CancelAll(const Component& owner) {
  for (Call& c : calls_) {
    if (c.owner == &owner) c.cancelled = true;
  }
  for (Call& c : due_) {
    if (c.owner == &owner) c.cancelled = true;
  }
}

bool DelayedCalls::IsPending(const Component& owner, std::string_view name) const {
  // A call already moved to `due_` reads as not pending, even before it runs.
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.owner == &owner && c.name == name; });
}

bool DelayedCalls::IsPending(const Component& owner) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return !c.cancelled && c.owner == &owner; });
}

void DelayedCalls::RunDue() {
  // Move the due calls out first: a call may schedule or cancel others.
  due_.clear();
  for (Call& c : calls_) {
    // The frame check makes even a zero delay wait for a later frame.
    if (!c.cancelled && c.scheduledFrame < time_.frameCount && time_.time + kTimeEpsilon >= c.dueAt) {
      due_.push_back(std::move(c));
      // Flags the moved-from entry so the erase below drops it.
      c.cancelled = true;
    }
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
  // Orders are unique: a plain sort keeps them as a stable one would, without its buffer.
  std::sort(due_.begin(), due_.end(), [](const Call& a, const Call& b) {
    // Equal due times run in scheduling order.
    return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
  });
  for (size_t i = 0; i < due_.size(); ++i) {
    if (due_[i].cancelled) continue;
    auto call = std::move(due_[i].call);
    call();
  }
  due_.clear();
}

}  // namespace zk
