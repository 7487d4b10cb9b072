#pragma once
// The developer tools' part of the state dump: open or not, the tab, the
// debug label's text and, in a demo scene, what it laid out.
#include <nlohmann/json.hpp>

namespace zk {

class Scene;

nlohmann::ordered_json DevToolsJson(Scene& scene);

}  // namespace zk
