#pragma once
// The REPLAYS screen of the menu and its operations.

namespace zk {

class Binder;
class GameManager;
class Scene;

void BuildReplaysScreen(Scene& scene, GameManager& game);
void BindReplayOperations(Binder& b);

}  // namespace zk
