#pragma once
// The game controller's screens and labels as scene objects, each named after
// the controller's field that holds it, shown or hidden as the menu state
// before the first frame has them, each with its look.
namespace zk {

class GameManager;
class Scene;
class SceneObject;

struct FactoryScreens {
  SceneObject* loading = nullptr;  // the factory's loading screen, shown at start-up
  SceneObject* menu = nullptr;     // what the factory shows when its copies are ready
};

// Creates every screen and fills the controller's fields with them.
FactoryScreens BuildScreens(Scene& scene, GameManager& game);
// Gives the scoreboard's rows, made by the population under the board, their places.
void LayOutScoreboardRows(Scene& scene, GameManager& game);
// Gives the praise texts of the kill effect a canvas and their look.
void LayOutPraiseTexts(Scene& scene);

}  // namespace zk
