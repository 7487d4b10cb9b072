#pragma once
// A recorded match shown in a window, from the match's start: ½×, 1×, 2×, 4×
// and 8× (keys 1 to 5, the gamepad's shoulders, a tap on the speed marks at
// the bottom left), pause (space, the south button, a tap on the screen's
// middle), seeking (the arrows or the d-pad 10 s; a press on the timeline at
// the bottom: back is a fast re-run from the start), the camera on your snake
// or on the leader (F, the north button, a tap at the top right). The
// timeline marks each kill (gold), the death (red) and the times on top
// (green). Escape, the east button or closing the window leaves.
#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Renderer;

namespace zk {

class Window;
struct ReplayFile;
struct ReplayHeader;
struct SceneConfig;

// Plays it in `window` until left; returns kExitOk, or kExitReplay when the
// replay went astray (logged). `quit` is set when the window was closed.
int WatchReplay(Window& window, const SceneConfig& config, const ReplayFile& replay, const std::string& name,
                bool& quit);
// The viewer's controls over a drawn frame: the timeline with its marks, the
// speeds (`speed` lit: 0 is ½× … 4 is 8×), the camera's choice, a paused sign.
void DrawReplayControls(SDL_Renderer* renderer, int width, int height, const ReplayHeader& header, uint64_t frame,
                        size_t speed, bool paused, bool followLeader);
// `zembrak --replay FILE` in a window of its own.
int RunReplayWindow(const SceneConfig& config, const ReplayFile& replay, const std::string& name);

}  // namespace zk
