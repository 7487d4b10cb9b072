#pragma once
// The look-and-feel preview: a flat picture of the player's snake on a board
// beside the menu. It restores the stored look on start, shows every change
// of the colour and mask screens at once, keeps the three effective ring
// colours (smiley masks on every snake are tinted with color1) and copies
// them into `selectedColorTemplate`, whose first colour tints the touch arrow.
// The body and the plain head show the character worn: the ring colours while
// it is the one that wears them, its own colours or pattern pictures otherwise.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace zk {

class ColorTemplate;
class Floater;
class SceneObject;
class UIImage;

class LooknFeelDisplay : public Component {
 public:
  static inline Ref<LooknFeelDisplay> instance;
  static constexpr float kWaveStep = 0.2f;  // seconds between two segments starting to bob

  Ref<UIImage> firstColorRenderer, secondColorRenderer, thirdColorRenderer;
  Ref<UIImage> fourthColorRenderer, fifthColorRenderer, sixthColorRenderer;
  Ref<UIImage> maskRenderer;
  Ref<UIImage> hatRenderer;
  SpriteRef defaultSkin;
  SpriteRef bodySprite;  // a plain segment, for characters drawn in colours
  Ref<SceneObject> eyes;
  Ref<SceneObject> smiley;  // carries the UIImage of the tinted base
  Ref<UIImage> smiley_image;
  Color defaultSkinColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color color1{1.0f, 1.0f, 1.0f, 1.0f};
  Color color2{1.0f, 1.0f, 1.0f, 1.0f};
  Color color3{1.0f, 1.0f, 1.0f, 1.0f};
  Ref<ColorTemplate> selectedColorTemplate;

  void Awake() override { instance = this; }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void ExtractColor(std::string_view colorCode, int colorNumber);
  void SetSnakeColorInDisplay(Color firstColor, Color secondColor, Color thirdColor);
  void SetTransparency(float transparencyValue);
  void SetSnakeMaskOnDisplay(SpriteRef maskImage);
  void ChangeMaskColorAsFirstColor();
  void ShowHat(SpriteRef hatImage);
  void DeactivateAllAnimationComponent();
  // Repaints the body and the plain head for the character worn now.
  void ShowCharacter();
  // The worn character when it is not the one in the ring colours; null otherwise.
  const ColorTemplate* WornCharacter() const;
  float opacity() const { return opacity_; }
  Routine StartAnimation();

  // The look text: the three colours' texts one after another.
  static std::string LookText(const Color& a, const Color& b, const Color& c);

 private:
  std::array<UIImage*, 6> Segments() const;
  Floater* Bob(int segment) const;
  void PaintBody();
  SpriteRef PlainHead() const;
  Color PlainHeadTint() const;
  void ShowPlainHead();
  void ShowStoredMask();
  float opacity_ = 1.0f;  // the last SetTransparency, kept through repaints
  bool plainHead_ = true;  // the mask layer shows the plain head (no mask, or a hat)
};

}  // namespace zk
