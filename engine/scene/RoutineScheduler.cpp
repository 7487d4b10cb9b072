#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"

namespace zk {

namespace {

// Frame sizes are rounded up to kFrameGrain; larger frames than the last list
// holds go to the heap directly. Blocks stay in their list once made, so the
// lists hold no more than the most frames of a size alive at once.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameLists = 32;
struct FreeFrame {
  FreeFrame* next;
};
thread_local FreeFrame* freeFrames[kFrameLists] = {};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;  // the sanitizer sees each frame's own life
#else
constexpr bool kPoolFrames = true;
#endif

std::size_t FrameList(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain - 1; }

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

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t list = FrameList(size);
  if (!kPoolFrames || list >= kFrameLists) return ::operator new(size);
  if (FreeFrame* frame = freeFrames[list]) {
    freeFrames[list] = frame->next;
    return frame;
  }
  return ::operator new((list + 1) * kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t list = FrameList(size);
  if (!kPoolFrames || list >= kFrameLists) {
    ::operator delete(frame);
    return;
  }
  auto* free = static_cast<FreeFrame*>(frame);
  free->next = freeFrames[list];
  freeFrames[list] = free;
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& entry : entries_) {
    if (entry.handle) entry.handle.destroy();
  }
}

const std::string* RoutineScheduler::Interned(std::string_view name) const {
  for (const auto& known : names_) {
    if (*known == name) return known.get();
  }
  return nullptr;
}

const std::string* RoutineScheduler::Intern(std::string_view name) {
  if (const std::string* known = Interned(name)) return known;
  names_.push_back(std::make_unique<const std::string>(name));
  return names_.back().get();
}

bool RoutineScheduler::Start(Component& owner, std::string_view name, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return false;
  entries_.push_back(Entry{handle, &owner, Intern(name)});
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
  const std::string* interned = Interned(name);
  if (!interned) return;  // never started under this name
  for (Entry& entry : entries_) {
    if (!entry.dead && entry.owner == &owner && entry.name == interned) Kill(entry);
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (Entry& entry : entries_) {
    if (!entry.dead && entry.owner == &owner) Kill(entry);
  }
}

bool RoutineScheduler::IsRunning(const Component& owner, std::string_view name) const {
  const std::string* interned = Interned(name);
  return interned && std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.dead && e.owner == &owner && e.name == interned;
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
