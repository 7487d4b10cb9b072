#pragma once
// A recorded match shown in a window, from the match's start: ½×, 1×, 2×, 4×
// and 8× (keys 1 to 5, the gamepad's shoulders, a tap on the speeds at the
// bottom left), pause (space, the south button, PAUSE or a tap on the
// picture), seeking (the arrows or the d-pad 10 s; a press on the timeline at
// the bottom: back is a fast re-run from the start), the camera on your
// snake, the leader or the snake that killed you (F or the north button turn
// through them; YOU, LEADER, KILLER over the speeds). The timeline marks
// each kill (gold), the death (red) and the times on top (green). BACK,
// Escape, the east button or closing the window leaves.
#include <string>

namespace zk {

class Window;
struct ReplayFile;
struct SceneConfig;

// Plays it in `window` until left; returns kExitOk, or kExitReplay when the
// replay went astray (logged). `quit` is set when the window was closed.
int WatchReplay(Window& window, const SceneConfig& config, const ReplayFile& replay, const std::string& name,
                bool& quit);
// `zembrak --replay FILE` in a window of its own.
int RunReplayWindow(const SceneConfig& config, const ReplayFile& replay, const std::string& name);

}  // namespace zk
