#pragma once
// Plays a recorded stream into a scene built as the recorded run's was:
// before each frame it gives the scene what the recording says came from
// outside, ticks it with the recorded delta, and checks the recorded state
// checksums. At the first mismatch it stops with a plain message.
#include <cstdint>
#include <string>

#include "engine/scene/Handle.h"
#include "game/replay/FrameStream.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/StateChecksum.h"

namespace zk {

class Camera;
class Scene;

class ReplayPlayer {
 public:
  ReplayPlayer(const ReplayFile& replay, Scene& scene);

  // One recorded frame; false at the end of the recording or when it stopped (see error()).
  bool Step();
  // Frames until `frame` (or the end), as fast as they go.
  bool RunTo(uint64_t frame);
  uint64_t frame() const { return reader_.frame(); }
  bool done() const { return done_; }
  // Why it stopped early, empty when it played to the end.
  const std::string& error() const { return error_; }

 private:
  bool Apply();
  bool Fail(std::string message);

  const ReplayFile& replay_;
  Scene& scene_;
  FrameReader reader_;
  FrameInput input_;
  StateChecksum checksum_;
  Ref<Camera> camera_;
  std::string error_;
  bool done_ = false;
};

}  // namespace zk
