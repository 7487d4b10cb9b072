#include "app/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Log.h"

namespace zk {
namespace {

// The sleep ends this early; the rest is spun, since a sleep may overrun by a scheduler tick.
constexpr double kSpinSeconds = 0.0005;

}  // namespace

FramePacer::FramePacer(int targetFps, bool vsync, int refreshHz)
    : budget_(targetFps > 0 ? 1.0 / targetFps : 0.0), period_(1.0 / (refreshHz > 0 ? refreshHz : 60)), vsync_(vsync) {}

double FramePacer::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FramePacer::WaitUntil(double deadline) {
  const double sleepFor = deadline - Now() - kSpinSeconds;
  if (sleepFor > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(sleepFor));
  while (Now() < deadline) {
  }
}

double FramePacer::NextStart(double start, double now) {
  if (probing()) {
    if (lastStart_ >= 0.0) probe_[static_cast<size_t>(probed_++)] = start - lastStart_;
    lastStart_ = start;
    if (probed_ == kProbeFrames) {
      probed_ = 0;
      std::array<double, kProbeFrames> sorted = probe_;
      std::nth_element(sorted.begin(), sorted.begin() + kProbeFrames / 2, sorted.end());
      const double median = sorted[kProbeFrames / 2];
      vsync_ = median >= kVsyncShare * period_;
      if (!vsync_ || !reported_) {
        Log::Info("Frame pacing: median frame {:.2f} ms over {} frames; {}", median * 1000.0, kProbeFrames,
                  vsync_ ? "the display's vsync sets the pace" : "vsync does not wait, a precise wait does");
      }
      reported_ = true;
    }
    return now;  // a grid found wanting starts from the next frame
  }
  if (vsync_ || budget_ <= 0.0) return now;
  // A regular grid: the next start follows the last one by one budget, so
  // short and long frames even out; a frame late by more than one budget
  // starts the grid again instead of rushing to catch up.
  next_ = next_ < 0.0 ? start + budget_ : next_ + budget_;
  if (next_ < now - budget_) next_ = now;
  return std::max(next_, now);
}

void FrameTimes::Add(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) return;
  const auto bucket = static_cast<int>(std::min(seconds / kBucket, static_cast<double>(kBuckets - 1)));
  ++buckets_[static_cast<size_t>(bucket)];
  ++count_;
}

double FrameTimes::Quantile(double share) const {
  if (count_ == 0) return 0.0;
  const auto rank = static_cast<int64_t>(std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(count_)));
  int64_t seen = 0;
  for (int i = 0; i < kBuckets; ++i) {
    seen += buckets_[static_cast<size_t>(i)];
    // The bucket's middle: half a bucket of error at most.
    if (seen >= std::max<int64_t>(rank, 1)) return (i + 0.5) * kBucket;
  }
  return kBuckets * kBucket;
}

}  // namespace zk
