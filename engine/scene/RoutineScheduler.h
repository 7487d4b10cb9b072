#pragma once
// Keeps every suspended routine of a scene and resumes each at the frame
// phase its wait names. Stopping marks a routine dead; its frame is destroyed
// when it is not running, so a routine may stop itself safely.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Routine.h"

namespace zk {

class Component;
struct Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait; returns false when it already ended.
  bool Start(Component& owner, std::string_view name, Routine routine);
  void Stop(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  bool IsRunning(const Component& owner, std::string_view name) const;
  size_t Count() const;

  // Marks the start of the frame's Start/Update passes (after the physics ticks).
  void BeginUpdatePhase();
  void ResumeAfterFixedStep();
  void ResumeAfterUpdate();
  void ResumeAtEndOfFrame();
  // Frees the frames of stopped and finished routines.
  void Collect();

 private:
  struct Entry {
    Routine::Handle handle;
    Component* owner;
    const std::string* name;  // interned: starting a routine copies no text
    double resumeAt = 0.0;     // for the seconds waits
    int64_t suspendedAt = 0;   // frame or phase serial at suspension
    bool dead = false;
    bool running = false;
  };
  bool Due(const Entry& entry, WaitKind phase) const;
  void ResumePhase(WaitKind phase);
  // Runs an entry until it waits again or ends.
  void Run(size_t index);
  void Kill(Entry& entry);
  // The one copy of a name, made on its first start; null if never started.
  const std::string* Intern(std::string_view name);
  const std::string* Interned(std::string_view name) const;

  const Time& time_;
  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<const std::string>> names_;  // the routine names of the code: a few dozen
  int64_t fixedPhase_ = 0;
  int64_t updatePhase_ = 0;
  int64_t endOfFramePhase_ = 0;
};

}  // namespace zk
