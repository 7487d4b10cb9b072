#pragma once
// The mask screen: a paged grid of mask icons (rebuilt on every opening), a
// no-mask button, and a strip of four catalogue pictures paged by four.
// A choice is stored and shown on the preview at once; the player's snake
// wears it from its next match. A face the shop sells and the player does not
// own shows a padlock and its price, and a tap on it opens the shop on it.
#include <array>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace zk {

class FaceSelection;
class MaskSelector;
class SceneObject;
class ScrollView;
class Text;
class UIImage;

class MaskGUIScript : public Component {
 public:
  static inline Ref<MaskGUIScript> instance;
  static constexpr int kIconsPerPage = 4;
  static constexpr int kStripLength = 4;
  static constexpr double kSnapPause = 0.01;  // seconds the page snapping stays off after a rebuild

  Ref<SceneObject> mainMenuCanvas, maskCanvas;
  SpriteRef nomaskImage;
  std::array<Ref<UIImage>, kStripLength> showmasks;
  int currIndex = 0;
  Ref<SceneObject> herosUnselectedHighlight, animalUnselectedHighlight, characterUnselectedHighlight;
  Ref<ScrollView> scrollRect;
  int maskStartingIndex = 0;
  int maskEndingIndex = 7;
  Prefab maskSelectorIcon;
  Ref<SceneObject> maskSelectorIconHolder;
  Prefab pageTemplate;
  Ref<SceneObject> child;
  std::vector<Ref<MaskSelector>> allMaskSelector;
  // Where the copies go: each page one `pageStep` further along, the icons of
  // a page at `iconSlots` (reference pixels).
  vec2 pageStep{0.0f, 0.0f};
  std::array<vec2, kIconsPerPage> iconSlots{};
  // The face shop's prices (index = mask number) and the shop itself.
  std::vector<int> facePrices;
  Ref<FaceSelection> faceShop;
  // The strip's padlocks and prices, one per picture.
  std::array<Ref<SceneObject>, kStripLength> stripLocks;
  std::array<Ref<Text>, kStripLength> stripPrices;
  std::array<Ref<SceneObject>, kStripLength> stripWorn;

  void Awake() override { instance = this; }
  void OnEnable() override;

  void AnimalsMaskSelectionCategoryClicked();
  void AssignMasksToCategory();
  void OnSelectClick(int _maskNumber);
  void OnSelectNoMask();
  void onLeftClick();
  void onRightClick();
  void onBackClick();
  // A tap on picture `slot` of the strip: wears the mask shown there.
  void OnStripClick(int slot);
  // Sold in the face shop and not owned: not worn from here.
  bool FaceLocked(int maskNo) const;
  // Marks the icons and strip pictures of the mask worn now: a new choice
  // visibly takes the last one off.
  void ShowWorn();
  // Redraws the strip from currIndex.
  void ShowStrip();

  int pageCount() const { return pages_; }

 private:
  SceneObject* NewPage();
  void OpenFaceShop(int face);
  void ShowLock(SceneObject* badge, Text* price, int maskNo) const;
  int pages_ = 0;
};

}  // namespace zk
