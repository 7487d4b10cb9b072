#pragma once
// The look screens' own pictures: the palette, the two faces of a ring toggle, the padlock.
#include "engine/render/Sprite.h"

namespace zk::art {

inline constexpr int kPaletteWidth = 256;
inline constexpr int kPaletteHeight = 128;
// The right-hand share of the palette that is the brightness strip.
inline constexpr int kPaletteStripWidth = 32;

// Hue runs left to right over the field, saturation from full at the top to
// a pale tint at the bottom; the strip on the right runs from white at the
// top to black. Sampled with Border wrap: a point off it picks nothing.
SpriteRef Palette();
SpriteRef ToggleOn();
SpriteRef ToggleOff();
// The ring that marks the palette's picked spot: white on a dark edge, clear inside.
SpriteRef PickMark();
// The mark of a face that is sold in the face shop and not owned yet.
SpriteRef Padlock();

// Hue 0..1 around the wheel, saturation and value 0..1; opaque.
Color HsvColor(float hue, float saturation, float value);

}  // namespace zk::art
