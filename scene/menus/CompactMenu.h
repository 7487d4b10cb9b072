#pragma once
// The menu on a phone-size screen: the same controls in two columns on the
// right, the name and PLAY in the middle, the banner and the statistics on the
// left, every button a finger wide. The snake's board stays off the phone's
// menu (there is no room beside PLAY for it); the character screen shows it.
namespace zk {

class GameManager;
class Scene;

void PlaceMenuForPhones(Scene& scene, GameManager& game);

}  // namespace zk
