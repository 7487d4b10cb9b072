#pragma once
// The face shop: every face (a mask number) with its price, buy button,
// select button and selected mark. Buying a face also puts it on. Face 0 is
// always owned.
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace zk {

class Button;
class SceneObject;
class Text;

class FaceSelection : public Component {
 public:
  static inline Ref<FaceSelection> instance;
  static constexpr const char* kTooFewCoins = "Not enough coins";

  // Parallel, one entry per face; index = mask number.
  std::vector<int> playerPrices;
  std::vector<bool> playerLockStatus;  // still for sale in this run
  std::vector<Ref<SceneObject>> BuyButtons, SelectButtons, SelectedButtons;
  std::vector<Ref<Text>> PlayerPriceText;
  std::vector<Ref<SceneObject>> playerDisplays;  // a carousel, one shown at a time
  int currentIndex = 0;
  // Tells the player why a purchase did not go through.
  Ref<Text> shopMessage;
  // Per face: the ring around its card while the mask screen sent the player to it.
  std::vector<Ref<SceneObject>> OfferMarks;
  Ref<Button> backButton;
  // Where BACK goes when the shop was opened from the menu.
  Ref<SceneObject> menuCanvas;

  void Start() override;
  void OnEnable() override;

  void SelectPlayer(int select);
  void BuyCurrentPlayer(int currentBtnClick);
  void LoadPlayerLockStatus();
  void UpdatePriceAndButtons();
  void NextPlayer();
  void PreviousPlayer();
  void FinalizeSelection();
  // The next showing of the shop marks face n, puts the focus on its buy button and
  // has BACK return to `from` (the screen that sent the player here).
  void Offer(int face, const Ref<SceneObject>& from) {
    offered_ = face;
    from_ = from;
  }
  // Leaves the shop for the screen it was opened from: the menu unless an offer said otherwise.
  void Back();

  int faceCount() const { return static_cast<int>(playerLockStatus.size()); }

 private:
  void ShowCarousel(int index, bool shown);
  void Say(std::string_view line);
  // The worn face shows on the look-and-feel preview at once.
  void ShowOnPreview(int face);
  void ShowOffer();
  int offered_ = -1;
  Ref<SceneObject> from_, returnTo_;
};

}  // namespace zk
