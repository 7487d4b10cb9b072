#pragma once
// A recorded match shown in a window: from the match's start, at ½×, 1×, 2×,
// 4× or 8× (keys 1 to 5), paused with space, sought with the arrows (10 s;
// back is a fast re-run from the start) or a click on the timeline at the
// bottom; Escape or closing the window ends it.
#include <string>

namespace zk {

struct ReplayFile;
struct SceneConfig;

int RunReplayWindow(const SceneConfig& config, const ReplayFile& replay, const std::string& name);

}  // namespace zk
