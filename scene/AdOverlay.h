#pragma once
// The local advertising stand-in on screen: whatever advert it shows now as a
// full-screen panel of the game's own, with its countdown and, when the advert
// allows it, a close button (AdCloseButton) that closes it. A rewarded video
// closed before its countdown ran out earns nothing.
#include "engine/scene/Component.h"

namespace zk {

class Button;
class LocalAdService;
class SceneObject;
class Text;
class UIImage;

class AdOverlay : public Component {
 public:
  Ref<SceneObject> content;      // everything shown; hidden while no advert runs
  Ref<Text> title;
  Ref<Text> line;                // what the player gets, or the note that closing loses it
  Ref<Text> countdown;
  Ref<UIImage> progress;         // fills as the advert runs
  Ref<SceneObject> closeButton;
  Ref<Text> closeLabel;           // SKIP while a reward is still to be earned, CLOSE after
  Ref<SceneObject> loadingPanel;  // the short loading screen's own look
  Ref<SceneObject> advertPanel;
  Ref<SceneObject> noVideoNotice;  // a small card, not the full screen: the game goes on under it

  void Update() override;
  // The click of the close button.
  void CloseAdvert();

 private:
  LocalAdService* Service();
};

// Builds the overlay's canvas at the top of every screen.
AdOverlay* BuildAdOverlay(Scene& scene);

}  // namespace zk
