#pragma once
// The stream of a run's frames: per frame what came from outside (the delta,
// the device's steering axes, the pointer's presses and events, the screen
// sizes, the acts on buttons, fields, sliders and operations), written only
// where it changed, with runs of quiet frames folded into one byte, and now
// and then a checksum of the game's state after a frame.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/input/InputAxes.h"
#include "engine/scene/FrameTap.h"

namespace zk {

struct FrameAct {
  FrameTap::Act act = FrameTap::Act::ButtonClick;
  uint64_t target = 0;
  std::string text;
  std::optional<std::string> argument;
  float value = 0.0f;
};

// One frame's input as it entered the scene.
struct FrameInput {
  double delta = 0.0;
  float horizontal = 0.0f;
  float vertical = 0.0f;
  vec2 cameraScreen{1280.0f, 720.0f};
  vec2 canvasScreen{1280.0f, 720.0f};
  bool pressed = false;
  vec2 pressAt{0.0f};
  std::vector<PointerEvent> pointers;
  std::vector<FrameAct> acts;
  size_t actCount = 0;  // acts in use (the list's strings are kept for reuse)
};

class FrameWriter {
 public:
  explicit FrameWriter(size_t reserve = 1u << 20) {
    bytes_.reserve(reserve);
    acts_.reserve(4096);
  }
  // The acts of the coming frame, as they happen.
  void Act(FrameTap::Act act, uint64_t target, std::string_view text, std::optional<std::string_view> argument,
           float value);
  // Ends a frame with its input (the acts told since the last one go with it).
  void Frame(const FrameInput& input);
  // The state after the last frame.
  void Checksum(uint64_t sum);
  // The stream so far, whole (a quiet run still open is written out).
  std::vector<uint8_t> Snapshot() const;
  uint64_t frames() const { return frames_; }
  size_t size() const { return bytes_.size() + (run_ > 0 ? 1 : 0); }

 private:
  void CloseRun();
  std::vector<uint8_t> bytes_;
  std::vector<uint8_t> acts_;  // the coming frame's acts, encoded
  uint32_t actCount_ = 0;
  uint32_t run_ = 0;  // quiet frames not yet written
  uint64_t frames_ = 0;
  FrameInput last_;
};

class FrameReader {
 public:
  explicit FrameReader(const std::vector<uint8_t>& stream) : bytes_(stream) {}
  // The next frame's input into `input` (changes from the last frame applied);
  // false at the end or, with `error` set, on a damaged stream.
  bool Next(FrameInput& input, std::string& error);
  // The checksum recorded after the frame just read, if one was.
  std::optional<uint64_t> TakeChecksum(std::string& error);
  uint64_t frame() const { return frame_; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
  uint32_t run_ = 0;  // quiet frames still to give
  uint64_t frame_ = 0;
};

}  // namespace zk
