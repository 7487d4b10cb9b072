#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the
// scene at the point of the frame that their wait names.
//
//   Routine Blink() { for (;;) { Toggle(); co_await WaitForSeconds(0.25f); } }
//   StartCoroutine("blink", Blink());
#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace zk {

enum class WaitKind {
  None,          // not suspended yet, or finished
  Seconds,       // game time, after Update
  RealSeconds,   // unscaled time, after Update
  NextFrame,     // after Update: of this frame when begun in a physics tick, else of the next
  EndOfFrame,    // after drawing
  FixedStep,     // after the physics step of the next physics tick
};

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double duration = 0.0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // Suspended at birth; the scheduler runs it at once up to its first wait.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // Frames come from per-size free lists: a routine started every frame
    // (a growing body, a pellet's flight) allocates only until its size is warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine frame over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double duration;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = kind;
    h.promise().duration = duration;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(double seconds) { return {WaitKind::Seconds, seconds}; }
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) { return {WaitKind::RealSeconds, seconds}; }
inline detail::WaitAwaiter WaitForNextFrame() { return {WaitKind::NextFrame, 0.0}; }
inline detail::WaitAwaiter WaitForEndOfFrame() { return {WaitKind::EndOfFrame, 0.0}; }
inline detail::WaitAwaiter WaitForFixedUpdate() { return {WaitKind::FixedStep, 0.0}; }

}  // namespace zk
