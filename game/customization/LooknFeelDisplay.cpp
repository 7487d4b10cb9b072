/*
 * Keeps a flat picture of the snake in step with the stored look. Start reads colours,
 * transparency and mask number from the preferences; afterwards other screens push single changes
 * through the public setters, which repaint only the layers concerned. The body is painted by
 * PaintBody and the head by ShowPlainHead, both asking WornCharacter whether the ring colours
 * apply. Two private fields tie the calls together: opacity_ is applied again at later repaints,
 * and plainHead_ tells the colour and transparency setters whether the mask layer may be repainted
 * as a bare head or holds a mask picture to leave alone.
 */
#include "game/customization/LooknFeelDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIImage.h"
#include "game/customization/MaskManager.h"
#include "game/customization/PlayerSelection.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/menus/Floater.h"
#include "game/snakes/ColorTemplate.h"

namespace zk {
namespace {

void Show(const Ref<SceneObject>& o, bool shown) {
  if (SceneObject* object = o.get()) object->SetActive(shown);
}

void Tint(const Ref<UIImage>& image, const Color& c) {
  if (UIImage* i = image.get()) i->color = c;
}

}  // namespace

// An entry is null where its reference yields no image, so callers test each one. The order
// matters: it decides which colour a segment gets in PaintBody and its turn in the bobbing wave.
std::array<UIImage*, 6> LooknFeelDisplay::Segments() const {
  return {firstColorRenderer.get(),  secondColorRenderer.get(), thirdColorRenderer.get(),
          fourthColorRenderer.get(), fifthColorRenderer.get(),  sixthColorRenderer.get()};
}

// The index is not checked, so it must be 0 to 5. Callers must expect null, since a segment may
// lack its image or its Floater.
Floater* LooknFeelDisplay::Bob(int segment) const {
  UIImage* image = Segments()[static_cast<size_t>(segment)];
  return image ? image->gameObject().GetComponent<Floater>() : nullptr;
}

std::string LooknFeelDisplay::LookText(const Color& a, const Color& b, const Color& c) {
  return ColorToText(a) + ColorToText(b) + ColorToText(c);
}

// The order of restoring matters: colours first, then transparency, then the mask, because the
// head and smiley tints are built from color1 and opacity_.
void LooknFeelDisplay::Start() {
  PreferenceStore& store = scene().prefs();
  // The board goes to its home place. The menu itself is shown by the snake
  // factory once the arena is ready, so it is not shown from here under the loading screen.
  if (GameManager* game = GameManager::instance.get()) {
    const SceneObject* menu = game->mainMenuCanvas.get();
    if (menu && menu->activeSelf()) {
      game->GoToHome();
    } else if (SceneObject* board = game->snakeLooknFellBoard.get()) {
      board->transform().SetLocalPosition(game->snakeLooknFeel_DefaultPos);
      board->transform().SetLocalScale(game->snakeLooknFeel_DefaultScale);
    }
  }

  // Ring 1 has to be restored before rings 2 and 3, since it overwrites all three colours and ring
  // 2 resets the third. With A, B and C stored and both extra rings available, the colours go A A
  // A, then A B A, then A B C.
  if (Has(store, Keys::First_ColorValue)) {
    const std::string first = store.GetString(Keys::First_ColorValue.name);
    // A tampered text shows the default colour; ExtractColor says so once.
    if (!ColorFromText(first)) color1 = color2 = color3 = defaultSkinColor;
    ExtractColor(first, 1);
  } else {
    color1 = color2 = color3 = defaultSkinColor;
    Write(store, Keys::First_ColorValue, defaultSkinColor);
    Write(store, Keys::PREFS_INITIAL_SNAKE_COLOUR, LookText(defaultSkinColor, defaultSkinColor, defaultSkinColor));
    store.Flush();
  }
  if (Has(store, Keys::Second_ColorValue)) {
    ExtractColor(store.GetString(Keys::Second_ColorValue.name), 2);
    // A stored third colour counts only when a second one is stored too.
    if (Has(store, Keys::Third_ColorValue)) ExtractColor(store.GetString(Keys::Third_ColorValue.name), 3);
  }
  if (!Has(store, Keys::PlayerTransparency)) Write(store, Keys::PlayerTransparency, 0.0f);
  SetSnakeColorInDisplay(color1, color2, color3);
  // The preference holds transparency while the setter takes opacity, hence the subtraction: a
  // stored 0.25 gives an opacity of 0.75.
  SetTransparency(1.0f - Read(store, Keys::PlayerTransparency));

  if (!Has(store, Keys::PlayerMask)) {
    Write(store, Keys::PlayerMask, -1);
    store.Flush();
  }
  ShowStoredMask();
  Log::Info("Got mask number ========================== #############: {}", Read(store, Keys::PlayerMask));
}

// Draws the head from the stored number alone, so it can be called again whenever that number may
// have changed elsewhere. Without a catalogue, a number of 0 or more leaves the head as it is.
void LooknFeelDisplay::ShowStoredMask() {
  PreferenceStore& store = scene().prefs();
  int mask = Read(store, Keys::PlayerMask, Keys::kPlayerMaskAbsentOnScreens);
  const MaskManager* catalogue = MaskManager::instance.get();
  if (mask < 0) {
    if (mask != -1) Log::Warning("Stored mask {} is not a mask number; showing no mask", mask);
    ShowPlainHead();
    Show(eyes, true);
    Show(smiley, false);
    return;
  }
  if (catalogue && mask >= catalogue->length()) {
    Log::Warning("Stored mask {} is beyond the catalogue of {}; wearing mask 0", mask, catalogue->length());
    // The corrected number must be stored before the call below, because SetSnakeMaskOnDisplay
    // reads the number from the store and takes only the picture as its argument. With 73 masks, a
    // stored 73 is already too large and becomes 0.
    Write(store, Keys::PlayerMask, 0);
    mask = 0;
  }
  // The range is tested again because an empty catalogue has no mask 0 to fall back on.
  if (catalogue && mask < catalogue->length()) SetSnakeMaskOnDisplay(catalogue->masks[static_cast<size_t>(mask)]);
}

// A non-null result comes with a promise the painters rely on: its sprites are not empty if
// SpriteChange is set, and its colors are not empty otherwise. That is why they can take element 0
// or a remainder by the size without a check. A template with an empty list counts as none, so the
// ring colours are used.
const ColorTemplate* LooknFeelDisplay::WornCharacter() const {
  const PlayerSelection* characters = PlayerSelection::instance.get();
  if (!characters || characters->SnakeTemplates.empty()) return nullptr;
  int n = Read(scene().prefs(), Keys::CurrentSnake);
  if (n < 0 || n >= characters->characterCount()) n = 0;  // the character screen says so
  const ColorTemplate* look = characters->SnakeTemplates[static_cast<size_t>(n)].get();
  if (!look || look == selectedColorTemplate.get()) return nullptr;
  if (look->SpriteChange ? look->sprites.empty() : look->colors.empty()) return nullptr;
  return look;
}

void LooknFeelDisplay::PaintBody() {
  const ColorTemplate* worn = WornCharacter();
  const std::array<Color, 3> rings{color1, color2, color3};
  const std::array<UIImage*, 6> segments = Segments();
  for (size_t i = 0; i < segments.size(); ++i) {
    UIImage* segment = segments[i];
    if (!segment) continue;
    if (worn && worn->SpriteChange) {
      // Pattern pictures stay opaque, as they do in play.
      segment->sprite = worn->sprites[i % worn->sprites.size()];
      segment->color = Color::white;
      continue;
    }
    // Puts the plain picture back; without this a segment would keep the pattern of a character
    // worn earlier.
    if (bodySprite) segment->sprite = bodySprite;
    // Colours repeat along the body: the rings give 1 2 3 1 2 3, and a worn character with two
    // colours gives 1 2 1 2 1 2.
    const Color c = worn ? worn->colors[i % worn->colors.size()] : rings[i % 3];
    segment->color = c.WithAlpha(opacity_);
  }
}

SpriteRef LooknFeelDisplay::PlainHead() const {
  const ColorTemplate* worn = WornCharacter();
  if (worn && worn->SpriteChange) return worn->sprites[0];
  return defaultSkin;
}

Color LooknFeelDisplay::PlainHeadTint() const {
  const ColorTemplate* worn = WornCharacter();
  if (worn && worn->SpriteChange) return Color::white;
  return (worn ? worn->colors[0] : color1).WithAlpha(opacity_);
}

void LooknFeelDisplay::ShowPlainHead() {
  plainHead_ = true;
  if (UIImage* mask = maskRenderer.get()) {
    // With no head picture available the layer keeps the one it has and only its tint changes.
    if (SpriteRef head = PlainHead()) mask->sprite = std::move(head);
    mask->color = PlainHeadTint();
  }
}

void LooknFeelDisplay::ShowCharacter() {
  PaintBody();
  if (plainHead_) ShowPlainHead();
}

void LooknFeelDisplay::ExtractColor(std::string_view colorCode, int colorNumber) {
  Log::Info("################: {}", colorCode);
  const PreferenceStore& store = scene().prefs();
  const std::optional<Color> parsed = ColorFromText(colorCode);
  // A text that can't be parsed changes no colour, but the current ones are still repainted and
  // stored below.
  if (!parsed) {
    Log::Warning("Stored colour '{}' of ring {} is not a colour; it is ignored", colorCode, colorNumber);
  } else if (colorNumber == 1) {
    color1 = color2 = color3 = *parsed;
  } else if (colorNumber == 2) {
    if (Read(store, Keys::SecondColorAvailability) == 1) {
      color2 = *parsed;
      color3 = color1;
    }
  } else if (colorNumber == 3) {
    if (Read(store, Keys::ThirdColorAvailability) == 1) color3 = *parsed;
  }
  SetSnakeColorInDisplay(color1, color2, color3);
}

void LooknFeelDisplay::SetSnakeColorInDisplay(Color firstColor, Color secondColor, Color thirdColor) {
  color1 = firstColor;
  color2 = secondColor;
  color3 = thirdColor;
  // PaintBody reads the colour members, not the arguments, so it has to follow the three
  // assignments.
  PaintBody();
  if (SceneObject* s = smiley.get()) {
    if (UIImage* base = s->GetComponent<UIImage>()) base->color = firstColor.WithAlpha(opacity_);
  }
  if (ColorTemplate* look = selectedColorTemplate.get()) {
    // The list only ever grows here, so entries after the third survive.
    if (look->colors.size() < 3) look->colors.resize(3, firstColor);
    look->colors[0] = firstColor;
    look->colors[1] = secondColor;
    look->colors[2] = thirdColor;
  }
  PreferenceStore& store = scene().prefs();
  // No mask or a hat: the plain head, in the worn character's colour.
  if (plainHead_) ShowPlainHead();
  Write(store, Keys::PREFS_CURRENT_SNAKE_COLOUR, LookText(firstColor, secondColor, thirdColor));
  store.Flush();
}

void LooknFeelDisplay::SetTransparency(float transparencyValue) {
  // Values outside the range are pulled in, so 1.3 becomes 1. A NaN would slip through the clamp's
  // comparisons, so non-finite input is caught first and means fully opaque.
  opacity_ = std::isfinite(transparencyValue) ? std::clamp(transparencyValue, 0.0f, 1.0f) : 1.0f;
  if (plainHead_) {
    ShowPlainHead();
  } else if (UIImage* mask = maskRenderer.get()) {
    // Only the alpha changes, so the mask keeps whatever tint it has.
    mask->color = mask->color.WithAlpha(opacity_);
  }
  PaintBody();
  if (SceneObject* s = smiley.get()) {
    if (UIImage* base = s->GetComponent<UIImage>()) base->color = color1.WithAlpha(opacity_);
  }
}

// The picture comes from the caller but the number comes from the store, and the number decides
// between bare head, face mask, smiley and hat. Callers must therefore write PlayerMask before
// calling.
void LooknFeelDisplay::SetSnakeMaskOnDisplay(SpriteRef maskImage) {
  PreferenceStore& store = scene().prefs();
  const int m = Read(store, Keys::PlayerMask, Keys::kPlayerMaskAbsentOnScreens);
  const GameManager* game = GameManager::instance.get();
  if (game && m != game->playerMaskNo) {
    Write(store, Keys::PREFS_MASK_CHANGED, 1);
    store.Flush();
  }
  Show(eyes, false);
  Log::Info("Called in SetSnakeMaskOnDisplay {}", m);
  const MaskManager* catalogue = MaskManager::instance.get();
  const bool hat = catalogue && catalogue->IsHat(m);
  if (m < 0) {
    // No mask is the plain head with its eyes, never the no-mask button's picture.
    ShowPlainHead();
    Show(eyes, true);
  } else if (!hat) {
    plainHead_ = false;
    if (UIImage* mask = maskRenderer.get()) {
      // Copied, not moved, because a smiley needs the same picture again for its own layer below.
      mask->sprite = maskImage;
      mask->color = Color::white.WithAlpha(opacity_);
    }
    Log::Info(" not Coming to change hat {}", m);
  } else {
    Log::Info("Coming to change hat {}", m);
    ShowHat(maskImage);
  }
  // The hat test wins, so a number that is both a hat and in the smiley range gets no smiley
  // layer.
  if (!hat && catalogue && catalogue->IsSmiley(m)) {
    Show(smiley, true);
    if (SceneObject* s = smiley.get()) {
      if (UIImage* base = s->GetComponent<UIImage>()) base->color = color1.WithAlpha(opacity_);
    }
    if (UIImage* face = smiley_image.get()) face->sprite = std::move(maskImage);
  } else {
    Show(smiley, false);
  }
}

void LooknFeelDisplay::ChangeMaskColorAsFirstColor() {
  Tint(maskRenderer, plainHead_ ? PlainHeadTint() : color1.WithAlpha(opacity_));
}

void LooknFeelDisplay::ShowHat(SpriteRef hatImage) {
  ShowPlainHead();
  Show(eyes, true);
  if (UIImage* hat = hatRenderer.get()) {
    // A null picture leaves the hat's present one in place.
    if (hatImage) hat->sprite = std::move(hatImage);
    // Held back at activation only for want of a picture: a won duel shows it now.
    if (hat->sprite && !hat->gameObject().activeSelf() && Read(scene().prefs(), Keys::PlayerWon) == 1) {
      hat->gameObject().SetActive(true);
    }
  }
}

void LooknFeelDisplay::DeactivateAllAnimationComponent() {
  for (int i = 0; i < 6; ++i) {
    if (Floater* f = Bob(i)) f->SetEnabled(false);
  }
}

void LooknFeelDisplay::OnEnable() {
  // Stops all segments first, so that the wave started below begins from rest each time the board
  // appears.
  DeactivateAllAnimationComponent();
  // After a won duel; a layer with no picture would draw a blank box over the head.
  if (UIImage* hat = hatRenderer.get()) {
    hat->gameObject().SetActive(Read(scene().prefs(), Keys::PlayerWon) == 1 && hat->sprite);
  }
  // The other screens and the daily rewards change the look while the board is away.
  if (started()) {
    // Before Start has run the stored colours are not loaded yet, and Start does this painting
    // itself.
    ShowCharacter();
    ShowStoredMask();
  }
  StartCoroutine("StartAnimation", StartAnimation());
}

void LooknFeelDisplay::OnDisable() { DeactivateAllAnimationComponent(); }

// The first segment starts at once and the others follow 0.2 seconds apart, so the sixth starts
// after about one second. Each Floater is looked up after its wait, so one that has gone by then
// is skipped.
Routine LooknFeelDisplay::StartAnimation() {
  for (int i = 0; i < 6; ++i) {
    if (i > 0) co_await WaitForSeconds(kWaveStep);
    if (Floater* f = Bob(i)) f->SetEnabled(true);
  }
}

}  // namespace zk
