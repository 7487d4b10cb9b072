#pragma once
// The bench's figures, printed as one table or one JSON object.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "bench/RecordingCost.h"
#include "bench/Runs.h"

namespace zk::bench {

struct TriggerFigures {
  int scale = 1;
  size_t ticks = 0;
  double colliders = 0.0;  // mean per tick
  double bodies = 0.0;     // mean per tick
  uint64_t enters = 0;
  bool same = false;
  double gridNsPerTick = 0.0;
  double treeNsPerTick = 0.0;
  double gridNsPerCollider() const { return colliders > 0 ? gridNsPerTick / colliders : 0.0; }
  double treeNsPerCollider() const { return colliders > 0 ? treeNsPerTick / colliders : 0.0; }
  double ratio() const { return gridNsPerTick > 0 ? treeNsPerTick / gridNsPerTick : 0.0; }
};

struct Figures {
  std::vector<TriggerFigures> trigger;
  std::vector<FrameFigures> frames;  // by scale, 1x first
  const FrameFigures* FramesAt(int scale) const;
  LongRunFigures longRun;
  RecordingCostFigures recording;  // frames 0: not run
  std::string machine;
};

void PrintTable(std::ostream& out, const Figures& f);
void PrintJson(std::ostream& out, const Figures& f);

}  // namespace zk::bench
