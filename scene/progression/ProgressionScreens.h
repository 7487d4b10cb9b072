#pragma once
// The progression screens of the arena scene: the games service's
// achievement and leaderboard screens, the fortune wheel, the daily calendar,
// their menu buttons, and the achievement checks bound to the match flow.
namespace zk {

class GameManager;
class Scene;
struct SceneConfig;

void BuildProgressionScreens(Scene& scene, const SceneConfig& config, GameManager& game);

}  // namespace zk
