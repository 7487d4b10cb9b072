#pragma once
// The REPLAYS screen of the menu and its operations.

namespace zk {

class Binder;
class Scene;

void BuildReplaysScreen(Scene& scene);
void BindReplayOperations(Binder& b);

}  // namespace zk
