#pragma once
// Records a run as it is played, from its first frame: every frame's input
// into one stream, a state checksum every few seconds, and each arena match
// or duel of the player as a replay handed over when it has ended (a moment
// after the player's snake is gone, so the replay shows how it went).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/FrameTap.h"
#include "engine/scene/Handle.h"
#include "game/replay/FrameStream.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/StateChecksum.h"

namespace zk {

class Camera;

inline constexpr uint64_t kChecksumFrames = 180;  // about every 3 s at 60 frames a second
inline constexpr uint64_t kReplayTailFrames = 150;
inline constexpr size_t kMarkRoom = 512;  // kills and changes of place a match holds without growing its lists

class MatchRecorder : public FrameTap {
 public:
  using Finished = std::function<void(ReplayFile&&)>;
  // `start` says where the run started (seed, saved data, clock, stand-ins);
  // its match fields are filled for each match.
  MatchRecorder(ReplayHeader start, Finished finished);

  void BeforeTick(Scene& scene, double realDelta) override;
  void AfterTick(Scene& scene) override;
  void OnAct(Act act, uint64_t target, std::string_view text, std::optional<std::string_view> argument,
             float value) override;
  // The run ends: a match still open is handed over as it stands.
  void Finish();
  // The last match, handed over now if it is still open or in its tail; null before any.
  const ReplayFile* LastMatch();

  const FrameWriter& stream() const { return writer_; }

 private:
  void HandOver();

  ReplayHeader start_;
  Finished finished_;
  FrameWriter writer_;
  FrameInput input_;
  StateChecksum checksum_;
  Ref<Camera> camera_;
  uint64_t frame_ = 0;  // frames ticked
  bool inMatch_ = false;
  std::optional<ReplayHeader> match_;  // the match being recorded, or ended and in its tail
  double matchStartTime_ = 0.0;
  bool onTop_ = false;
  std::optional<ReplayFile> last_;  // the last match handed over
};

// The scene's camera, found once; while there is none, looked for again only
// now and then (a search visits every component).
Camera* FindCamera(Scene& scene, Ref<Camera>& cached);

}  // namespace zk
