/*
 * Draws finished frames offscreen, to measure their cost, to save the one picture asked for, or
 * both. AfterFrame does the measuring and then passes on to AfterShot, which saves once the
 * scene's time reaches the asked one; Shoot saves at once, whatever the time. They share one
 * Offscreen, made on first use, so a run that draws nothing never builds it.
 */
#include "app/render/FrameShots.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace zk {
namespace {

// Frame times add up in binary: a frame a hair before the asked time still counts.
constexpr double kTimeSlack = 1e-6;

}  // namespace

Offscreen& FrameShots::Target() {
  if (!offscreen_) offscreen_.emplace();
  return *offscreen_;
}

bool FrameShots::AfterFrame(Scene& scene) {
  if (measure_) {
    std::string why;
    if (Target().Draw(scene, style_, why)) {
      const double ms = Target().lastMilliseconds();
      // The first drawing also builds the atlas and the textures: reported apart.
      if (firstMs_ < 0.0) {
        // firstMs_ starts at -1, which marks that no drawing has been timed yet.
        firstMs_ = ms;
        return AfterShot(scene);
      }
      ++frames_;
      totalMs_ += ms;
      const double world = Target().lastWorldMilliseconds();
      worldMs_ += world;
      worstWorldMs_ = std::max(worstWorldMs_, world);
      if (ms > worstMs_) {
        worstMs_ = ms;
        // These counts belong to the slowest frame; they are not maxima of their own.
        worstSprites_ = Target().world().stats().drawn;
        worstTriangles_ = Target().world().stats().triangles;
      }
    }
  }
  return AfterShot(scene);
}

bool FrameShots::AfterShot(Scene& scene) {
  if (file_ && !taken_ && scene.time().time + kTimeSlack >= at_) {
    // Set before saving, so a failed save is not tried again on the next frame.
    taken_ = true;
    if (!Target().Save(scene, style_, *file_, error_)) return false;
  }
  return true;
}

bool FrameShots::Shoot(Scene& scene, const std::filesystem::path& file, std::string& error) {
  return Target().Save(scene, style_, file, error);
}

std::string FrameShots::CostLine() const {
  if (!measure_) return {};
  // At least 1, so a run with no measured frames prints 0.00 rather than dividing by zero.
  const double n = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
  return fmt::format("Drawing (software renderer): {} frames, {:.2f} ms a frame on average, worst {:.2f} ms "
                     "({} sprites, {} triangles); the world alone {:.2f} ms on average, worst {:.2f} ms; "
                     "the first, with the set-up, {:.2f} ms",
                     frames_, totalMs_ / n, worstMs_, worstSprites_, worstTriangles_, worldMs_ / n, worstWorldMs_,
                     std::max(firstMs_, 0.0));
}

}  // namespace zk
