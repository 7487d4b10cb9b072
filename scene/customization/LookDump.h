#pragma once
// The player's snake's look for the state dump: the character it wears, its
// mask and the opacity of its pieces.
#include <nlohmann/json.hpp>

namespace zk {

class Scene;

// {"character": index or null, "template": name, "mask": n, "pieceAlpha": [min, max]}; null with no player's snake.
nlohmann::ordered_json PlayerLookJson(Scene& scene);

}  // namespace zk
