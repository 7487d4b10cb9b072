#pragma once
// The start-up loading screen: the game's title over a slowly scrolling
// pattern, a bar that fills once and a spinner; the spinner's component loads
// the game scene when the screen has been up long enough.
namespace zk {

class Scene;
struct MenuConfig;

void BuildLoadingScreen(Scene& scene, const MenuConfig& config);

}  // namespace zk
