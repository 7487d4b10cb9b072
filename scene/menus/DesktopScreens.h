#pragma once
// What a desktop player expects around the phone-style screens: a way back on
// every screen (Escape, the gamepad's back button), the pause overlay and its
// button, the question before quitting, and the notice of a link that could
// not be opened. Built after every other screen, whose buttons it marks.
namespace zk {

class GameManager;
class Scene;

void BuildDesktopScreens(Scene& scene, GameManager& game);

}  // namespace zk
