#pragma once
// WATCH in a headless run: a script's `watch` takes a picture of the replay
// viewer, as a window would show it, at a speed, with a camera, at a moment of
// the match (seconds into it, its first kill or the death). The game's
// singletons are put aside meanwhile, as in a window.
#include <filesystem>
#include <string>

#include "app/ReplayControls.h"

namespace zk {

struct ReplayFile;
struct SceneConfig;

struct WatchShot {
  enum class At { Seconds, Kill, Death };
  std::filesystem::path file;
  size_t speed = 1;  // 0 is ½× … 4 is 8×
  ReplayCamera camera = ReplayCamera::You;
  At at = At::Seconds;
  double seconds = 0.0;
};

// False with the reason in `error` (no such moment, no killer to follow, the replay went astray, the
// picture not written).
bool ShootReplayViewer(const SceneConfig& config, const ReplayFile& replay, const WatchShot& shot, std::string& error);

}  // namespace zk
