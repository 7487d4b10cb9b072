#pragma once
// Plays back the match just played (the window's replay viewer); the game
// asks, the program shows it between two frames and then goes on.
#include <filesystem>

namespace zk {

class ReplayService {
 public:
  virtual ~ReplayService() = default;
  virtual void WatchLastMatch() = 0;
  // A replay the game listed from the data folder.
  virtual void WatchFile(const std::filesystem::path& file) = 0;
  // Where replays go out and come in as files of the player's (the page): a
  // listed replay handed over as a download, and a file picked on the device.
  virtual void SaveToDevice(const std::filesystem::path& file) { (void)file; }
  virtual void OpenFromDevice() {}
};

}  // namespace zk
