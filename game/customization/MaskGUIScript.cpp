/*
 * Draws the mask catalogue twice, as a paged grid and as a strip, and turns a choice into the
 * stored mask number. Enabling the screen rebuilds the grid through the animal category and then
 * redraws the strip. The two views keep separate positions: maskStartingIndex and maskEndingIndex
 * bound the grid, currIndex is the strip's first mask. Strip taps go through OnSelectClick, which
 * either sends a locked face to the shop or stores the number, updates the preview and moves the
 * worn marks. PlayerMask must be written before the preview or ShowWorn is called, as both read it
 * back from the store.
 */
#include "game/customization/MaskGUIScript.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/customization/FaceSelection.h"
#include "game/customization/LooknFeelDisplay.h"
#include "game/customization/MaskManager.h"
#include "game/customization/MaskSelector.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"

namespace zk {
namespace {

void Show(const Ref<SceneObject>& o, bool shown) {
  if (SceneObject* object = o.get()) object->SetActive(shown);
}

// Destroyed at the end of the frame; hidden at once so that nothing presses or draws it meanwhile.
void Remove(Scene& scene, SceneObject* o) {
  // Objects already waiting for destruction are passed over, so a second rebuild in the same frame
  // does not queue the old pages twice.
  if (!o || o->destroyPending()) return;
  o->SetActive(false);
  scene.Destroy(o);
}

}  // namespace

// The grid goes back to its first range, but currIndex is left alone, so the strip reopens where
// the player left it.
void MaskGUIScript::OnEnable() {
  maskStartingIndex = 0;
  maskEndingIndex = 7;
  AnimalsMaskSelectionCategoryClicked();
  ShowStrip();
}

void MaskGUIScript::AnimalsMaskSelectionCategoryClicked() {
  Show(herosUnselectedHighlight, true);
  Show(animalUnselectedHighlight, true);
  Show(characterUnselectedHighlight, true);
  // Must come after the three calls above: all the unselected highlights go on, then the chosen
  // category's goes off.
  Show(animalUnselectedHighlight, false);
  maskStartingIndex = 0;
  maskEndingIndex = 7;
  AssignMasksToCategory();
}

// Each page is shifted by the number of pages made before it: the first by nothing, the second by
// one pageStep, the third by two. The shift is added to the template's own offset. Null means that
// there is no template or no holder, and the caller then builds no icons.
SceneObject* MaskGUIScript::NewPage() {
  SceneObject* holder = maskSelectorIconHolder.get();
  if (!pageTemplate.valid() || !holder) return nullptr;
  SceneObject* page = scene().Instantiate(pageTemplate, holder);
  if (UIRect* rect = page->GetComponent<UIRect>()) rect->offset += pageStep * static_cast<float>(pages_);
  ++pages_;
  child = page;
  return page;
}

void MaskGUIScript::AssignMasksToCategory() {
  Scene& s = scene();
  for (const Ref<MaskSelector>& icon : allMaskSelector) {
    if (MaskSelector* m = icon.get()) Remove(s, &m->gameObject());
  }
  if (SceneObject* holder = maskSelectorIconHolder.get()) {
    // Removed pages stay children of the holder until the frame ends, so counting upwards skips
    // none of them.
    for (size_t i = 0; i < holder->childCount(); ++i) Remove(s, holder->GetChild(i));
  }
  allMaskSelector.clear();
  // Has to be reset before NewPage, which places the first page by this count.
  pages_ = 0;

  SceneObject* page = NewPage();
  const MaskManager* catalogue = MaskManager::instance.get();
  const int length = catalogue ? catalogue->length() : 0;
  int count = 0;
  // Both ends are included. For 0 to 7 the fifth icon, mask 4, opens a second page, giving masks 0
  // to 3 on one and 4 to 7 on the other.
  for (int j = maskStartingIndex; j <= maskEndingIndex && page && maskSelectorIcon.valid(); ++j) {
    if (j < 0 || j >= length) {
      Log::Warning("Mask {} is not in the catalogue of {}; no icon for it", j, length);
      continue;
    }
    // Counted after the range test, so a number missing from the catalogue leaves no gap on the
    // page.
    ++count;
    if (count == kIconsPerPage + 1) {
      page = NewPage();
      count = 1;
    }
    SceneObject* icon = s.Instantiate(maskSelectorIcon, page);
    icon->SetName(icon->name() + std::to_string(j));  // "MaskIcon5": scripts click icons by name
    if (UIRect* rect = icon->GetComponent<UIRect>()) rect->offset = iconSlots[static_cast<size_t>(count - 1)];
    MaskSelector* selector = icon->GetComponentInChildren<MaskSelector>(true);
    if (!selector) continue;
    selector->maskID = j;
    // The catalogue can't be null here: without one the length is 0 and the range test has already
    // skipped every number.
    if (UIImage* image = selector->maskImageHolder.get()) image->sprite = catalogue->masks[static_cast<size_t>(j)];
    ShowLock(selector->lockBadge.get(), selector->lockPrice.get(), j);
    allMaskSelector.emplace_back(selector);
  }

  ShowWorn();
  if (ScrollView* view = scrollRect.get()) {
    view->pageCount = pages_;
    // Snapping is held off while the view is put on page 0 and comes back after kSnapPause. The
    // callback keeps a Ref and tests it, in case the view has gone by then.
    view->pageSnapping = false;
    Ref<ScrollView> ref(view);
    Invoke("EnablePageSnapping", kSnapPause, [ref] {
      if (ScrollView* v = ref.get()) v->pageSnapping = true;
    });
    view->SetPage(0, false);
  }
}

void MaskGUIScript::OnSelectClick(int _maskNumber) {
  const MaskManager* catalogue = MaskManager::instance.get();
  if (!catalogue || _maskNumber < 0 || _maskNumber >= catalogue->length()) {
    Log::Warning("Mask {} is not in the catalogue; the choice is ignored", _maskNumber);
    return;
  }
  // A locked face leaves the stored mask and the preview untouched; only the shop is opened.
  if (FaceLocked(_maskNumber)) {
    OpenFaceShop(_maskNumber);
    return;
  }
  if (GameManager* game = GameManager::instance.get()) game->playerMaskNo = _maskNumber;
  Write(scene().prefs(), Keys::PlayerMask, _maskNumber);
  if (LooknFeelDisplay* preview = LooknFeelDisplay::instance.get()) {
    // The eyes are hidden before the preview call, not after it, because that call shows them
    // again for a hat.
    Show(preview->eyes, false);
    preview->SetSnakeMaskOnDisplay(catalogue->masks[static_cast<size_t>(_maskNumber)]);
  }
  ShowWorn();
}

void MaskGUIScript::OnSelectNoMask() {
  if (GameManager* game = GameManager::instance.get()) game->playerMaskNo = -1;
  Write(scene().prefs(), Keys::PlayerMask, -1);
  if (LooknFeelDisplay* preview = LooknFeelDisplay::instance.get()) {
    // With -1 stored the preview draws the bare head, so this picture only fills the argument and
    // is not shown.
    preview->SetSnakeMaskOnDisplay(nomaskImage);
    Show(preview->eyes, true);
    preview->ChangeMaskColorAsFirstColor();
  }
  ShowWorn();
}

void MaskGUIScript::ShowStrip() {
  const MaskManager* catalogue = MaskManager::instance.get();
  const int length = catalogue ? catalogue->length() : 0;
  for (int i = 0; i < kStripLength; ++i) {
    UIImage* image = showmasks[static_cast<size_t>(i)].get();
    if (!image) continue;
    // Slots past the end turn clear instead of keeping an old picture. With 10 masks and currIndex
    // 8, slots 0 and 1 show masks 8 and 9, and slots 2 and 3 are blank.
    if (currIndex + i < length) {
      image->color = Color::white;
      image->sprite = catalogue->masks[static_cast<size_t>(currIndex + i)];
    } else {
      image->color = Color::clear;
    }
    // Past the catalogue there is nothing to lock.
    ShowLock(stripLocks[static_cast<size_t>(i)].get(), stripPrices[static_cast<size_t>(i)].get(),
             currIndex + i < length ? currIndex + i : -1);
  }
  ShowWorn();
}

// Compares each mark with the stored number, so it must run after a choice is written.
void MaskGUIScript::ShowWorn() {
  const int worn = Read(scene().prefs(), Keys::PlayerMask, Keys::kPlayerMaskAbsentOnScreens);
  for (const Ref<MaskSelector>& icon : allMaskSelector) {
    const MaskSelector* m = icon.get();
    if (SceneObject* mark = m ? m->wornMark.get() : nullptr) mark->SetActive(m->maskID == worn);
  }
  const MaskManager* catalogue = MaskManager::instance.get();
  const int length = catalogue ? catalogue->length() : 0;
  for (int i = 0; i < kStripLength; ++i) {
    if (SceneObject* mark = stripWorn[static_cast<size_t>(i)].get()) {
      // The length test keeps a blank slot unmarked even if the stored number lies past the
      // catalogue.
      mark->SetActive(currIndex + i < length && currIndex + i == worn);
    }
  }
}

// A mask with no entry in facePrices is not for sale and so is not locked: with five prices only
// masks 1 to 4 can be. A stored status other than 1 counts as not owned.
bool MaskGUIScript::FaceLocked(int maskNo) const {
  // Face 0 is always owned.
  if (maskNo <= 0 || maskNo >= static_cast<int>(facePrices.size())) return false;
  return Read(scene().prefs(), Keys::PlayerLockStatus(maskNo)) != 1;
}

void MaskGUIScript::ShowLock(SceneObject* badge, Text* price, int maskNo) const {
  const bool locked = FaceLocked(maskNo);
  if (badge) badge->SetActive(locked);
  // A locked face has an entry in facePrices by FaceLocked's own range test, so the index needs no
  // further check.
  if (price && locked) price->text = std::to_string(facePrices[static_cast<size_t>(maskNo)]);
}

void MaskGUIScript::OpenFaceShop(int face) {
  FaceSelection* shop = faceShop.get();
  if (!shop) {
    Log::Warning("Face {} is sold in the face shop, and there is none here", face);
    return;
  }
  // The offer is made before the shop is activated, so the shop knows its face when it appears.
  shop->Offer(face, maskCanvas);
  Show(maskCanvas, false);
  shop->gameObject().SetActive(true);
}

void MaskGUIScript::OnStripClick(int slot) {
  const MaskManager* catalogue = MaskManager::instance.get();
  const int maskNo = currIndex + slot;
  // A tap on a blank slot is ignored: with 10 masks and currIndex 8, slot 3 would be mask 11.
  if (slot < 0 || slot >= kStripLength || !catalogue || maskNo >= catalogue->length()) return;
  OnSelectClick(maskNo);
}

void MaskGUIScript::onRightClick() {
  const MaskManager* catalogue = MaskManager::instance.get();
  const int length = catalogue ? catalogue->length() : 0;
  // Moves on only if the next four slots hold at least one mask. With 10 masks currIndex goes 0,
  // 4, 8 and stays there, since 12 is past the last number, 9.
  if (currIndex + kStripLength > length - 1) return;
  currIndex += kStripLength;
  ShowStrip();
}

void MaskGUIScript::onLeftClick() {
  currIndex = std::max(0, currIndex - kStripLength);
  ShowStrip();
}

void MaskGUIScript::onBackClick() {
  Show(mainMenuCanvas, true);
  Show(maskCanvas, false);
}

}  // namespace zk
