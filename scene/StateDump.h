#pragma once
// The game's state as one JSON object, for the script driver's dump line and
// for tests: time, screens, the player's snake, the population, coins and
// match figures, the camera, the food field, the factory and the store.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zk {

class Scene;

// What a dump holds beyond the summary, which is small enough for every frame.
enum class DumpDetail { Summary, Pellets, Player };

nlohmann::ordered_json DumpState(Scene& scene, DumpDetail detail = DumpDetail::Summary);

// The UI as laid out now, in CSS pixels: the shown screens, every tap target
// and text, and what the layout audit finds wrong with them.
nlohmann::ordered_json DumpLayout(Scene& scene);

// Names of the game's screens that are active in hierarchy, in the game
// controller's field order; the factory's loading and menu screens, the
// tutorial's sprint button and the advert overlay too.
void ActiveScreenNames(std::vector<std::string>& out, const Scene* scene = nullptr);

}  // namespace zk
