// The duel's operations: the menu's DUEL button and a new duel from a result screen.
#include "game/flow/GameManager.h"
#include "scene/OperationBinder.h"

namespace zk {

// Specialised with the match flow's bindings.
template <>
GameManager* Instance<GameManager>();

void BindDuelOperations(Binder& b) {
  ZK_OP(GameManager, EnableDuelObject);
  ZK_OP(GameManager, Restart_Duel);
  ZK_OP(GameManager, DuelModeRestart);
}

}  // namespace zk
