#pragma once
// The screens on a phone held sideways, where the UI is drawn larger (see
// Canvas): the menu's controls in two columns on the right, the name and PLAY
// in the middle, the banner and the statistics on the left; the screens laid
// out to the reference's full height drawn a little smaller to fit; the few
// controls that would touch a neighbour once a finger wide moved clear. The
// snake's board stays off the phone's menu (there is no room beside PLAY for
// it); the character screen shows it.
namespace zk {

class GameManager;
class Scene;

void PlaceScreensForPhones(Scene& scene, GameManager& game);

}  // namespace zk
