#pragma once
// The offscreen drawing a run asks for: a screenshot at a game time, and, when
// measured, every frame drawn with the software renderer and its cost summed.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/render/Offscreen.h"

namespace zk {

class SceneObject;

class FrameShots {
 public:
  FrameShots(WorldRenderer::Style style, std::optional<std::filesystem::path> file, double at, bool measure)
      : style_(style), file_(std::move(file)), at_(at), measure_(measure) {}

  bool active() const { return (file_ && !taken_) || measure_; }
  // At the drawing step of a frame: draws when due. False once a screenshot failed.
  bool AfterFrame(Scene& scene);
  // The script's screenshot command.
  bool Shoot(Scene& scene, const std::filesystem::path& file, std::string& error);

  bool pending() const { return file_ && !taken_; }
  const std::string& error() const { return error_; }
  double at() const { return at_; }
  // Drawn over every picture (see Offscreen::overlay).
  void SetOverlay(std::function<void(SDL_Renderer*, int, int)> overlay) { Target().overlay = std::move(overlay); }
  // A canvas left out of every picture (see UIRenderer::LeaveOut).
  void LeaveOut(const SceneObject* canvas) { Target().ui().LeaveOut(canvas); }
  // "Drawing: ..." with the frames measured, their mean and worst cost; empty when not measured.
  std::string CostLine() const;

 private:
  WorldRenderer::Style style_;
  std::optional<std::filesystem::path> file_;
  double at_ = 0.0;
  bool measure_ = false;
  bool taken_ = false;
  std::string error_;
  std::optional<Offscreen> offscreen_;
  int64_t frames_ = 0;
  double totalMs_ = 0.0, worstMs_ = 0.0, firstMs_ = -1.0;
  double worldMs_ = 0.0, worstWorldMs_ = 0.0;
  size_t worstSprites_ = 0, worstTriangles_ = 0;

  Offscreen& Target();
  bool AfterShot(Scene& scene);
};

}  // namespace zk
