/*
 * Keeps the shop's buttons and marks in step with the preference store, where a lock status of 1
 * means owned. Start restores the worn face and OnEnable refreshes later showings. SelectPlayer
 * and BuyCurrentPlayer put a face on by passing it to the store, GameManager, PlayerSelection and
 * the preview. An offer is set before the shop is shown and used up by ShowOffer. currentIndex
 * serves both the worn face and the carousel position.
 */
#include "game/customization/FaceSelection.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/customization/LooknFeelDisplay.h"
#include "game/customization/MaskManager.h"
#include "game/customization/PlayerSelection.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"

namespace zk {
namespace {

void ShowAt(const std::vector<Ref<SceneObject>>& list, int i, bool shown) {
  // Out-of-range indices are ignored, so callers may pass -1 and a list may be shorter than
  // faceCount().
  if (i < 0 || i >= static_cast<int>(list.size())) return;
  if (SceneObject* o = list[static_cast<size_t>(i)].get()) o->SetActive(shown);
}

}  // namespace

void FaceSelection::ShowOnPreview(int face) {
  LooknFeelDisplay* preview = LooknFeelDisplay::instance.get();
  const MaskManager* catalogue = MaskManager::instance.get();
  // Checked against the catalogue's own length, which need not equal faceCount().
  if (!preview || !catalogue || face < 0 || face >= catalogue->length()) return;
  preview->SetSnakeMaskOnDisplay(catalogue->masks[static_cast<size_t>(face)]);
}

void FaceSelection::Say(std::string_view line) {
  if (Text* t = shopMessage.get()) t->text = std::string(line);
}

void FaceSelection::Start() {
  instance = this;
  PreferenceStore& store = scene().prefs();
  // Written before any lock status is read, so face 0 counts as owned even with a fresh store.
  Write(store, Keys::PlayerLockStatus(0), 1);
  currentIndex = Read(store, Keys::PlayerMask, Keys::kPlayerMaskAbsentOnScreens);
  // No mask (-1) or a number past the faces: nothing to mark, nothing to put on.
  if (currentIndex >= 0 && currentIndex < faceCount()) {
    SelectPlayer(currentIndex);
  } else {
    LoadPlayerLockStatus();
    for (int i = 0; i < faceCount(); ++i) ShowAt(SelectedButtons, i, false);
  }
  LoadPlayerLockStatus();
  UpdatePriceAndButtons();
  ShowOffer();
}

void FaceSelection::OnEnable() {
  if (!started()) return;  // Start does it the first time
  const PreferenceStore& store = scene().prefs();
  if (Has(store, Keys::PlayerMask)) currentIndex = Read(store, Keys::PlayerMask);
  // A stored -1 matches no face, so every mark goes off.
  for (int i = 0; i < faceCount(); ++i) ShowAt(SelectedButtons, i, i == currentIndex);
  // A face the daily rewards gave away meanwhile is owned now.
  LoadPlayerLockStatus();
  Say("");
  ShowOffer();
}

void FaceSelection::ShowOffer() {
  // With no offer, or a number past the faces, all offer marks go off and the back button gets the
  // default selection.
  const bool offer = offered_ >= 0 && offered_ < faceCount();
  for (int i = 0; i < faceCount(); ++i) {
    ShowAt(OfferMarks, i, offer && i == offered_);
    const SceneObject* buy = i < static_cast<int>(BuyButtons.size()) ? BuyButtons[static_cast<size_t>(i)].get() : nullptr;
    if (Button* b = buy ? buy->GetComponent<Button>() : nullptr) b->defaultSelected = offer && i == offered_;
  }
  if (Button* back = backButton.get()) back->defaultSelected = !offer;
  offered_ = -1;  // once: the next showing from the menu is a plain one
  // The return screen moves to returnTo_ for this showing and from_ is emptied, so a later showing
  // without an offer falls back to the menu.
  returnTo_ = from_;
  from_ = {};
}

void FaceSelection::Back() {
  // Chosen before returnTo_ is cleared on the next line, which would lose the target.
  SceneObject* to = returnTo_.get() ? returnTo_.get() : menuCanvas.get();
  returnTo_ = {};
  gameObject().SetActive(false);
  if (to) to->SetActive(true);
}

void FaceSelection::SelectPlayer(int select) {
  if (select < 0 || select >= faceCount()) {
    Log::Warning("Face {} is not one of the {} faces; nothing is selected", select, faceCount());
    return;
  }
  for (int i = 0; i < faceCount(); ++i) {
    ShowAt(SelectButtons, i, false);
    ShowAt(SelectedButtons, i, false);
  }
  ShowAt(SelectedButtons, select, true);
  // Brings back the select buttons of owned faces, which the loop above has hidden.
  LoadPlayerLockStatus();
  currentIndex = select;
  if (GameManager* game = GameManager::instance.get()) game->playerMaskNo = select;
  Write(scene().prefs(), Keys::PlayerMask, select);
  if (PlayerSelection* characters = PlayerSelection::instance.get()) characters->SelectSnakeFace(select);
  ShowOnPreview(select);
}

void FaceSelection::LoadPlayerLockStatus() {
  const PreferenceStore& store = scene().prefs();
  for (int i = 0; i < faceCount(); ++i) {
    // Any status other than 1 counts as not owned. Each face shows either its buy button or its
    // select button.
    const bool owned = Read(store, Keys::PlayerLockStatus(i)) == 1;
    ShowAt(BuyButtons, i, !owned);
    ShowAt(SelectButtons, i, owned);
  }
}

void FaceSelection::UpdatePriceAndButtons() {
  for (size_t i = 0; i < PlayerPriceText.size(); ++i) {
    Text* t = PlayerPriceText[i].get();
    // A face without a price entry shows 0, the same price BuyCurrentPlayer charges for it.
    if (t) t->text = std::to_string(i < playerPrices.size() ? playerPrices[i] : 0);
  }
}

void FaceSelection::BuyCurrentPlayer(int currentBtnClick) {
  const int n = currentBtnClick;
  if (n < 0 || n >= faceCount()) {
    Log::Warning("Face {} is not one of the {} faces; nothing is bought", n, faceCount());
    return;
  }
  PreferenceStore& store = scene().prefs();
  const auto i = static_cast<size_t>(n);
  const int price = i < playerPrices.size() ? playerPrices[i] : 0;
  const int32_t balance = Read(store, Keys::PlayerCoins);
  // A face owned from an earlier run is not for sale again either.
  const bool forSale = playerLockStatus[i] && Read(store, Keys::PlayerLockStatus(n)) != 1;
  // A balance equal to the price is enough: 100 coins buy a face costing 100 and leave 0.
  if (balance < price || !forSale) {
    Log::Error("Not Enough Coins");
    // The coin message appears only for a face that could be bought; one already owned is turned
    // down without it.
    if (forSale) Say(kTooFewCoins);
    return;
  }
  Say("");
  Write(store, Keys::PlayerCoins, balance - price);
  scene().effects().Raise(Effect::Coins, static_cast<float>(price));
  GameManager* game = GameManager::instance.get();
  if (game) game->ShowCoin();
  playerLockStatus[i] = false;
  ShowAt(BuyButtons, n, false);
  ShowAt(SelectButtons, n, true);
  Write(store, Keys::PlayerLockStatus(n), 1);
  if (game) game->playerMaskNo = n;
  Write(store, Keys::PlayerMask, n);
  // One flush after the balance, the ownership and the worn mask are all written, so the store is
  // never flushed here with only some of them.
  store.Flush();
  if (PlayerSelection* characters = PlayerSelection::instance.get()) characters->SelectSnakeFace(n);
  ShowOnPreview(n);
  currentIndex = n;
  for (int k = 0; k < faceCount(); ++k) ShowAt(SelectedButtons, k, k == n);
  UpdatePriceAndButtons();
}

void FaceSelection::ShowCarousel(int index, bool shown) { ShowAt(playerDisplays, index, shown); }

void FaceSelection::NextPlayer() {
  const int n = static_cast<int>(playerDisplays.size());
  if (n == 0) return;
  ShowCarousel(currentIndex, false);
  // C++ keeps the sign of a remainder, so n is added before the second one. With 5 displays, 4
  // goes to 0, and -1 (no mask) also goes to 0.
  currentIndex = ((currentIndex + 1) % n + n) % n;
  // Kept under its own key, so browsing leaves the stored PlayerMask as it was.
  Write(scene().prefs(), Keys::SelectedPlayerIndex, currentIndex);
  ShowCarousel(currentIndex, true);
  UpdatePriceAndButtons();
}

void FaceSelection::PreviousPlayer() {
  const int n = static_cast<int>(playerDisplays.size());
  if (n == 0) return;
  ShowCarousel(currentIndex, false);
  // Adding n first keeps the step back from going below zero: with 5 displays, 0 gives 4.
  currentIndex = ((currentIndex + n - 1) % n + n) % n;
  Write(scene().prefs(), Keys::SelectedPlayerIndex, currentIndex);
  ShowCarousel(currentIndex, true);
  UpdatePriceAndButtons();
}

void FaceSelection::FinalizeSelection() {
  PreferenceStore& store = scene().prefs();
  // Stores the index without putting the face on; PlayerMask is not written here.
  Write(store, Keys::SelectedPlayerIndex, currentIndex);
  Log::Error("Current player in finalize button is {}", Read(store, Keys::SelectedPlayerIndex));
}

}  // namespace zk
