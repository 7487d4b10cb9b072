#pragma once
// A fingerprint of the game's state: the clock, the random generator, every
// live snake's points, head and length, the pellets on the floor and the
// player's kills. A replay that reaches another fingerprint has gone astray.
#include <cstdint>
#include <vector>

namespace zk {

class Scene;
class Snake;

class StateChecksum {
 public:
  uint64_t Of(Scene& scene);

 private:
  std::vector<Snake*> snakes_;  // reused
};

}  // namespace zk
