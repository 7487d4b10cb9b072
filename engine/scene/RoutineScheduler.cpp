#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"

namespace zk {

namespace {
// 15 frames of 1/60 s sum to a hair under 0.25 s in floating point; a wait
// that lands within this much of its end counts as ended.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error("Routine ended by an exception: {}", e.what());
  } catch (...) {
    Log::Error("Routine ended by an unknown exception");
  }
  wait = WaitKind::None;
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& entry : entries_) {
    if (entry.handle) entry.handle.destroy();
  }
}

bool RoutineScheduler::Start(Component& owner, std::string_view name, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return false;
  entries_.push_back(Entry{handle, &owner, std::string(name)});
  const size_t index = entries_.size() - 1;
  Run(index);
  return !entries_[index].dead;
}

void RoutineScheduler::Kill(Entry& entry) {
  entry.dead = true;
  if (!entry.running && entry.handle) {
    entry.handle.destroy();
    entry.handle = {};
  }
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
  for (Entry& entry : entries_) {
    if (!entry.dead && entry.owner == &owner && entry.name == name) Kill(entry);
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (Entry& entry : entries_) {
    if (!entry.dead && entry.owner == &owner) Kill(entry);
  }
}

bool RoutineScheduler::IsRunning(const Component& owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.dead && e.owner == &owner && e.name == name;
  });
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void RoutineScheduler::Run(size_t index) {
  Routine::Handle handle = entries_[index].handle;
  entries_[index].running = true;
  handle.promise().wait = WaitKind::None;
  handle.resume();  // may start or stop routines: entries_ can grow, so index again below
  Entry& entry = entries_[index];
  entry.running = false;
  const auto& promise = handle.promise();
  if (entry.dead || handle.done() || promise.wait == WaitKind::None) {
    Kill(entry);
    return;
  }
  switch (promise.wait) {
    case WaitKind::Seconds:
      entry.resumeAt = time_.time + promise.duration;
      entry.suspendedAt = time_.frameCount;
      break;
    case WaitKind::RealSeconds:
      entry.resumeAt = time_.realtimeSinceStartup + promise.duration;
      entry.suspendedAt = time_.frameCount;
      break;
    case WaitKind::NextFrame: entry.suspendedAt = updatePhase_; break;
    case WaitKind::EndOfFrame: entry.suspendedAt = endOfFramePhase_; break;
    case WaitKind::FixedStep: entry.suspendedAt = fixedPhase_; break;
    case WaitKind::None: break;
  }
}

bool RoutineScheduler::Due(const Entry& entry, WaitKind phase) const {
  const WaitKind wait = entry.handle.promise().wait;
  switch (phase) {
    case WaitKind::FixedStep: return wait == WaitKind::FixedStep && entry.suspendedAt < fixedPhase_;
    case WaitKind::EndOfFrame: return wait == WaitKind::EndOfFrame && entry.suspendedAt < endOfFramePhase_;
    default: break;
  }
  // The after-Update phase. A next-frame wait begun in this frame's physics
  // ticks resumes now; one begun in Update or later waits for the next frame.
  if (wait == WaitKind::NextFrame) return entry.suspendedAt < updatePhase_;
  if (entry.suspendedAt >= time_.frameCount) return false;
  switch (wait) {
    case WaitKind::Seconds: return time_.time + kTimeEpsilon >= entry.resumeAt;
    case WaitKind::RealSeconds: return time_.realtimeSinceStartup + kTimeEpsilon >= entry.resumeAt;
    default: return false;
  }
}

void RoutineScheduler::ResumePhase(WaitKind phase) {
  // Routines started while this phase runs wait for the next one.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].dead || entries_[i].running || !Due(entries_[i], phase)) continue;
    Run(i);
  }
}

void RoutineScheduler::ResumeAfterFixedStep() {
  ++fixedPhase_;
  ResumePhase(WaitKind::FixedStep);
}

void RoutineScheduler::BeginUpdatePhase() { ++updatePhase_; }

void RoutineScheduler::ResumeAfterUpdate() { ResumePhase(WaitKind::NextFrame); }

void RoutineScheduler::ResumeAtEndOfFrame() {
  ++endOfFramePhase_;
  ResumePhase(WaitKind::EndOfFrame);
}

void RoutineScheduler::Collect() {
  std::erase_if(entries_, [](const Entry& e) { return e.dead && !e.running; });
}

}  // namespace zk
