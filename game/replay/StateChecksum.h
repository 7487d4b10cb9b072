#pragma once
// A fingerprint of the game's state: the clock, the random generator, every
// live snake's points, head and length, the pellets on the floor and the
// player's kills. A replay that reaches another fingerprint has gone astray.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zk {

class Scene;
class Snake;

class StateChecksum {
 public:
  StateChecksum() { snakes_.reserve(kRoom); }
  uint64_t Of(Scene& scene);

 private:
  static constexpr size_t kRoom = 1024;  // far above any arena's snakes: a warm list never grows in play
  std::vector<Snake*> snakes_;
};

}  // namespace zk
