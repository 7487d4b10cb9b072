#pragma once
// Frame pacing in a window. With a display's vsync that really waits, the
// present sets the pace; without it (or when the driver claims vsync but does
// not wait, as on a virtual display) frames start on a regular grid of the
// target rate, reached by a precise wait rather than a sleep in whole
// milliseconds. FrameTimes keeps the frame times for the log at the end.
#include <array>
#include <cstdint>

namespace zk {

class FramePacer {
 public:
  // Frames measured, again and again while the vsync is trusted: a run of
  // short frames shows it does not wait (a slow start-up can hide that).
  static constexpr int kProbeFrames = 30;
  // A vsync that waits gives frames of at least this share of the display's period.
  static constexpr double kVsyncShare = 0.7;

  // targetFps <= 0: no limit of our own. refreshHz <= 0: unknown, taken as 60.
  FramePacer(int targetFps, bool vsync, int refreshHz);

  // The frame that started at `start` (seconds of a steady clock) is done at
  // `now`: when the next frame may start (`now` for at once).
  double NextStart(double start, double now);
  // Whether the present is trusted to set the pace (false once the probe found it does not wait).
  bool vsyncPaces() const { return vsync_; }
  bool probing() const { return vsync_; }

  // Waits until `deadline` on the steady clock: a sleep for the most of it, then a short spin.
  static void WaitUntil(double deadline);
  // Seconds of the steady clock.
  static double Now();

 private:
  double budget_ = 0.0;   // seconds per frame of the target rate; 0: none
  double period_ = 0.0;   // the display's frame period
  bool vsync_ = false;
  int probed_ = 0;
  bool reported_ = false;
  std::array<double, kProbeFrames> probe_{};
  double lastStart_ = -1.0;
  double next_ = -1.0;  // the grid's next frame start
};

// Frame times in 50-microsecond buckets up to 0.25 s (the rest in the last),
// with no allocation per frame.
class FrameTimes {
 public:
  static constexpr double kBucket = 50e-6;
  static constexpr int kBuckets = 5000;

  void Add(double seconds);
  int64_t count() const { return count_; }
  // The time below which `share` (0..1) of the frames lie; 0 with none.
  double Quantile(double share) const;

 private:
  std::array<int32_t, kBuckets> buckets_{};
  int64_t count_ = 0;
};

}  // namespace zk
