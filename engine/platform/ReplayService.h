#pragma once
// Plays back the match just played (the window's replay viewer); the game
// asks, the program shows it between two frames and then goes on.
namespace zk {

class ReplayService {
 public:
  virtual ~ReplayService() = default;
  virtual void WatchLastMatch() = 0;
};

}  // namespace zk
