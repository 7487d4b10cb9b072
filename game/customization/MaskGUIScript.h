#pragma once
// The mask screen: a paged grid of mask icons (rebuilt on every opening), a
// no-mask button, and a strip of four catalogue pictures paged by four.
// A choice is stored and shown on the preview at once; the player's snake
// wears it from its next match.
#include <array>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace zk {

class MaskSelector;
class SceneObject;
class ScrollView;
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

  void Awake() override { instance = this; }
  void OnEnable() override;

  void AnimalsMaskSelectionCategoryClicked();
  void AssignMasksToCategory();
  void OnSelectClick(int _maskNumber);
  void OnSelectNoMask();
  void onLeftClick();
  void onRightClick();
  void onBackClick();
  // Redraws the strip from currIndex.
  void ShowStrip();

  int pageCount() const { return pages_; }

 private:
  SceneObject* NewPage();
  int pages_ = 0;
};

}  // namespace zk
