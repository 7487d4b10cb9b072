#pragma once
// The duel's objects: the duel object with its controller and countdowns, the
// searching panel, the duel board with the player's marker, the duel result
// screen with its pictures and ways out, and the menu's DUEL button. Fills the
// game controller's duel fields and the population's duel board rows.
#include "scene/duel/DuelConfig.h"

namespace zk {

class GameManager;
class Population;
class Scene;

// Call after the screens, the player's snake and the population exist, before the first frame.
void BuildDuelObjects(Scene& scene, const DuelConfig& config, GameManager& game, Population* population);

}  // namespace zk
