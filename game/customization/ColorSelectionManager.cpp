/*
 * Runs the colour screen on top of the preference store. OnEnable loads the stored state into the
 * slider and toggles, and ring colour and toggle changes are written to the store before
 * SetColorRingAvailability reads it again and rebuilds the usable rings, toggle sprites and
 * preview. The third ring is usable only while the second is. Transparency takes its own path:
 * slider changes update the label and preview, and OnDisable stores the value. selectedColorRing
 * is the swatch that SetColorToRing paints, and it is cleared when its ring is found switched off.
 */
#include "game/customization/ColorSelectionManager.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Rounding.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/customization/LooknFeelDisplay.h"
#include "game/customization/RingColorSelector.h"
#include "game/flow/PrefKeys.h"

namespace zk {
namespace {

void Show(const Ref<SceneObject>& o, bool shown) {
  if (SceneObject* object = o.get()) object->SetActive(shown);
}

Color TintOf(const Ref<UIImage>& image) {
  const UIImage* i = image.get();
  return i ? i->color : Color::white;
}

}  // namespace

std::string ColorSelectionManager::PercentText(float value) {
  const float percent = value * 100.0f;
  // NaN and infinity show as 0% instead of reaching the integer rounding.
  return std::to_string(std::isfinite(percent) ? RoundToInt(percent) : 0) + "%";
}

float ColorSelectionManager::SliderValue() const {
  const Slider* s = transparencySlider.get();
  return s ? s->value() : 0.0f;
}

void ColorSelectionManager::ShowToggle(const Ref<UIImage>& toggle, bool on) const {
  if (UIImage* t = toggle.get()) t->sprite = on ? toggleOnButtonSprite : toggleOffButtonSprite;
}

// The number comes from the RingColorSelector on the swatch's own object. 0 stands for no
// selection or no selector; ResetHighlighter then lights nothing and SetColorToRing stores
// nothing.
int ColorSelectionManager::SelectedRingNumber() const {
  const UIImage* selected = selectedColorRing.get();
  if (!selected) return 0;
  const RingColorSelector* selector = selected->gameObject().GetComponent<RingColorSelector>();
  return selector ? selector->ringNumber : 0;
}

void ColorSelectionManager::OnEnable() {
  PreferenceStore& store = scene().prefs();
  if (Text* m = messageToUser.get()) m->text = kSelectRingText;
  if (!Has(store, Keys::SecondColorAvailability)) {
    Write(store, Keys::SecondColorAvailability, 0);
    store.Flush();
  }
  if (!Has(store, Keys::ThirdColorAvailability)) {
    Write(store, Keys::ThirdColorAvailability, 0);
    store.Flush();
  }
  if (Slider* s = transparencySlider.get()) {
    s->SetEnabled(true);
    if (Has(store, Keys::PlayerTransparency)) {
      const float stored = Read(store, Keys::PlayerTransparency);
      // Checked before the slider takes it, because the slider's value is what OnDisable writes
      // back.
      if (std::isfinite(stored)) {
        s->SetValue(stored);
      } else {
        Log::Warning("Stored transparency {} is not a number; the slider keeps {}", stored, s->value());
      }
    }
  }
  // The swatches must be filled before SetColorRingAvailability, which sends their tints back to
  // the preview; the other way round, stale tints would replace the preview's colours.
  if (const LooknFeelDisplay* preview = LooknFeelDisplay::instance.get()) {
    SetSelectorColor(preview->color1, preview->color2, preview->color3);
  }
  // Has to come before the default selection, since it may drop a ring that is no longer
  // available, and ring 1 can then take its place.
  SetColorRingAvailability();
  // Ring 1 is ready for the first press on the palette; an earlier choice still stands.
  if (!selectedColorRing.get() && canUseColorOfFirstRing) SetSelectedColorRing(1);
  ResetHighlighter(SelectedRingNumber());
}

void ColorSelectionManager::Start() {
  if (Slider* s = transparencySlider.get()) {
    // The listener checks a Ref on each call instead of capturing this, so it does nothing once
    // the Ref no longer resolves.
    Ref<ColorSelectionManager> self(this);
    s->onValueChanged.AddListener([self](float) {
      if (ColorSelectionManager* screen = self.get()) screen->SliderValueChangeCheck();
    });
  }
  // Run once by hand so that the label and preview agree with the slider before it is first moved.
  SliderValueChangeCheck();
}

void ColorSelectionManager::Update() {
  Text* m = messageToUser.get();
  if (!m) return;
  const char* line = selectedColorRing.get() ? kPickColorText : kSelectRingText;
  // Assigned only on a difference, as this runs every frame.
  if (m->text != line) m->text = line;
}

void ColorSelectionManager::OnDisable() {
  PreferenceStore& store = scene().prefs();
  Write(store, Keys::PlayerTransparency, SliderValue());
  store.Flush();
}

void ColorSelectionManager::SliderValueChangeCheck() {
  const float value = SliderValue();
  if (Text* label = transparencyValueHolder.get()) label->text = PercentText(value);
  // The preview is given the complement: a slider at 0.25 passes 0.75.
  if (LooknFeelDisplay* preview = LooknFeelDisplay::instance.get()) preview->SetTransparency(1.0f - value);
}

void ColorSelectionManager::SetSelectorColor(Color selector1Color, Color selector2Color, Color selector3Color) {
  if (UIImage* i = firstAssignedColor.get()) i->color = selector1Color;
  if (UIImage* i = secondAssignedColor.get()) i->color = selector2Color;
  if (UIImage* i = thirdAssignedColor.get()) i->color = selector3Color;
}

// Treats the store as the source of truth, so callers write their change first and then call this.
// It may clear selectedColorRing, so anything needed from the selection must be read beforehand.
void ColorSelectionManager::SetColorRingAvailability() {
  PreferenceStore& store = scene().prefs();
  if (Read(store, Keys::SecondColorAvailability) != 0) {
    canUseColorOfSecondRing = true;
    ShowToggle(secondRingToggleButton, true);
    // Brings any other nonzero value down to 1.
    Write(store, Keys::SecondColorAvailability, 1);
  } else {
    canUseColorOfSecondRing = false;
    if (RingColorSelector* r = secondRing.get()) r->DeactivateHighlighter();
    // Deselecting keeps the palette from painting a ring that is off.
    if (selectedColorRing.get() && selectedColorRing.get() == secondAssignedColor.get()) selectedColorRing = nullptr;
    ShowToggle(secondRingToggleButton, false);
    Write(store, Keys::SecondColorAvailability, 0);
    // Must be written before the third key is read below; that read then sees 0 and switches ring
    // 3 off in the same call.
    Write(store, Keys::ThirdColorAvailability, 0);
  }
  store.Flush();

  const bool third = Read(store, Keys::ThirdColorAvailability) != 0;
  canUseColorOfThirdRing = third;
  if (!third) {
    if (RingColorSelector* r = thirdRing.get()) r->DeactivateHighlighter();
    if (selectedColorRing.get() && selectedColorRing.get() == thirdAssignedColor.get()) selectedColorRing = nullptr;
  }
  ShowToggle(thirdRingToggleButton, third);
  Write(store, Keys::ThirdColorAvailability, third ? 1 : 0);
  store.Flush();

  const Color first = TintOf(firstAssignedColor);
  // A ring that is off borrows the first colour: with red, green and blue swatches and only ring 2
  // enabled, the preview gets red, green, red.
  const Color second = canUseColorOfSecondRing ? TintOf(secondAssignedColor) : first;
  const Color thirdColor = canUseColorOfThirdRing ? TintOf(thirdAssignedColor) : first;
  if (LooknFeelDisplay* preview = LooknFeelDisplay::instance.get()) {
    preview->SetSnakeColorInDisplay(first, second, thirdColor);
    // The slider holds the value shown now; the store has it only once the screen closes.
    float value = transparencySlider.get() ? SliderValue() : Read(store, Keys::PlayerTransparency);
    // Falls back to 0, so the preview is handed 1 and never a NaN.
    if (!std::isfinite(value)) value = 0.0f;
    preview->SetTransparency(1.0f - value);
  }
}

void ColorSelectionManager::ResetHighlighter(int highlightedRingNumber) {
  RingColorSelector* rings[] = {firstRing.get(), secondRing.get(), thirdRing.get()};
  // Clearing all three first leaves at most one lit; a number outside 1 to 3 leaves none.
  for (RingColorSelector* r : rings) {
    if (r) r->DeactivateHighlighter();
  }
  if (highlightedRingNumber >= 1 && highlightedRingNumber <= 3) {
    if (RingColorSelector* r = rings[highlightedRingNumber - 1]) r->ActivateHighlighter();
  }
}

// A number outside 1 to 3 keeps the current selection. The canUse flags are not consulted here, so
// that check belongs to the caller, as OnEnable does for ring 1. Highlighting is separate too and
// needs ResetHighlighter.
void ColorSelectionManager::SetSelectedColorRing(int colorRingNumber) {
  if (colorRingNumber < 1 || colorRingNumber > 3) return;
  const Ref<UIImage>* swatches[] = {&firstAssignedColor, &secondAssignedColor, &thirdAssignedColor};
  selectedColorRing = *swatches[colorRingNumber - 1];
  Show(ring1, colorRingNumber == 1);
  Show(ring2, colorRingNumber == 2);
  Show(ring3, colorRingNumber == 3);
}

void ColorSelectionManager::SetColorToRing(Color selectedColor) {
  UIImage* selected = selectedColorRing.get();
  if (!selected) return;
  selected->color = selectedColor;
  PreferenceStore& store = scene().prefs();
  // Taken while the selection still stands, since the refresh at the end may clear it.
  const int ring = SelectedRingNumber();
  const ColorKey* keys[] = {&Keys::First_ColorValue, &Keys::Second_ColorValue, &Keys::Third_ColorValue};
  if (ring >= 1 && ring <= 3) {
    Write(store, *keys[ring - 1], selectedColor);
    store.Flush();
  }
  SetColorRingAvailability();
}

void ColorSelectionManager::SecondColorRingToggleButtonClicked() {
  PreferenceStore& store = scene().prefs();
  if (Read(store, Keys::SecondColorAvailability) != 0) {
    // The third ring goes off while the second still reads as on, because its handler leaves the
    // store alone once the second is off.
    if (Read(store, Keys::ThirdColorAvailability) != 0) ThirdColorRingToggleButtonClicked();
    ShowToggle(secondRingToggleButton, false);
    Write(store, Keys::SecondColorAvailability, 0);
  } else {
    ShowToggle(secondRingToggleButton, true);
    Write(store, Keys::SecondColorAvailability, 1);
  }
  store.Flush();
  SetColorRingAvailability();
}

// With the second ring off, a click changes no toggle and only refreshes the screen from the
// store.
void ColorSelectionManager::ThirdColorRingToggleButtonClicked() {
  PreferenceStore& store = scene().prefs();
  if (Read(store, Keys::SecondColorAvailability) != 0) {
    const bool on = Read(store, Keys::ThirdColorAvailability) != 0;
    ShowToggle(thirdRingToggleButton, !on);
    Write(store, Keys::ThirdColorAvailability, on ? 0 : 1);
    store.Flush();
  }
  SetColorRingAvailability();
}

void ColorSelectionManager::onBackClick() {
  Show(mainMenuCanvas, true);
  // Deactivating the object brings on OnDisable, which stores the transparency.
  gameObject().SetActive(false);
}

}  // namespace zk
