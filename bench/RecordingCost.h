#pragma once
// What recording every frame (as the game records each match) costs a whole
// 1x frame: frames with the recorder and frames without it, interleaved in one
// arena so that both see the same match and the same warm caches.
#include <cstdint>
#include <string>

namespace zk::bench {

struct RecordingCostFigures {
  int64_t frames = 0;          // of each kind
  double recordedMedianMs = 0.0;
  double plainMedianMs = 0.0;
  int64_t recordedFramesAllocating = 0;
  int64_t plainFramesAllocating = 0;  // the game's own, for comparison
  uint64_t streamBytes = 0;    // what the recorded frames wrote
  double cost() const { return plainMedianMs > 0 ? recordedMedianMs / plainMedianMs - 1.0 : 0.0; }
};

RecordingCostFigures MeasureRecordingCost(int frames, uint64_t seed, bool traceAllocations);
// One line for the bench's table.
std::string RecordingCostLine(const RecordingCostFigures& f);

}  // namespace zk::bench
