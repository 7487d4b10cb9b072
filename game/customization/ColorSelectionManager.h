#pragma once
// The colour screen: three ring swatches, two ring toggles, a palette and the
// transparency slider. Every change is stored at once (the transparency when
// the screen closes) and shown on the look-and-feel preview.
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace zk {

class RingColorSelector;
class SceneObject;
class Slider;
class Text;
class UIImage;

class ColorSelectionManager : public Component {
 public:
  static inline Ref<ColorSelectionManager> instance;
  static constexpr const char* kSelectRingText = "Select Color Ring from Right Box";
  static constexpr const char* kPickColorText = "Tap/Drag to select color";

  Ref<SceneObject> mainMenuCanvas;
  Ref<Slider> transparencySlider;
  Ref<Text> transparencyValueHolder;
  bool canUseColorOfFirstRing = true;
  bool canUseColorOfSecondRing = false;
  bool canUseColorOfThirdRing = false;
  Ref<UIImage> firstAssignedColor, secondAssignedColor, thirdAssignedColor;
  Ref<RingColorSelector> firstRing, secondRing, thirdRing;
  Ref<UIImage> selectedColorRing;
  Ref<SceneObject> ring1, ring2, ring3;
  SpriteRef toggleOffButtonSprite, toggleOnButtonSprite;
  Ref<UIImage> secondRingToggleButton, thirdRingToggleButton;
  Ref<Text> messageToUser;

  void Awake() override { instance = this; }
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void SetColorToRing(Color selectedColor);
  void SetSelectorColor(Color selector1Color, Color selector2Color, Color selector3Color);
  void SetColorRingAvailability();
  void ResetHighlighter(int highlightedRingNumber);
  void SetSelectedColorRing(int colorRingNumber);
  void SecondColorRingToggleButtonClicked();
  void ThirdColorRingToggleButtonClicked();
  void SliderValueChangeCheck();
  void onBackClick();

  // "12%" for 0.125: whole percent, halves to even.
  static std::string PercentText(float value);

 private:
  float SliderValue() const;
  void ShowToggle(const Ref<UIImage>& toggle, bool on) const;
  int SelectedRingNumber() const;
};

}  // namespace zk
