#pragma once
// The game's state as one JSON object, for the script driver's dump line and
// for tests: time, screens, the player's snake, the population, coins and
// match figures, the camera, the food field, the factory and the store.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zk {

class Scene;

nlohmann::ordered_json DumpState(Scene& scene);

// Names of the game's screens that are active in hierarchy, in the game
// controller's field order; the factory's loading and menu screens too.
void ActiveScreenNames(std::vector<std::string>& out);

}  // namespace zk
