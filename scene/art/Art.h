#pragma once
// The game's own pictures, drawn by code once at start-up and shared by name.
// Every picture is square, straight (not premultiplied) alpha, and the same
// for every run. The top of a picture (+y) is its object's forward.
//
// Names in use:
//   "head", "piece", "piece_glow", "eyes", "crown"  (the body ones are white:
//   a renderer's tint gives them their colour)
//   "piece_pattern" (the plain pattern layer: a gloss only) and the pattern
//   skins "pattern_stripes", "pattern_dots", "pattern_chevrons", "pattern_diamonds",
//   "pellet_0" ... "pellet_<PelletLookCount()-1>" (never tinted), "pellet_shadow",
//   "rim_barrier" (the arena's fence, laid tile after tile along the rim),
//   "mask_0" ... "mask_72" (faces 0-63, smileys 64-70 on a clear base,
//   hats 71 top hat and 72 party hat), "smiley_base" (white, tinted), "no_mask".
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace zk::art {

// The sprite of that name, one world unit wide; an unknown name logs an error
// and yields a plain white disc so the scene still draws.
SpriteRef Get(std::string_view name);
// The same picture (shared pixels) shown `worldWidth` world units wide.
SpriteRef Sized(std::string_view name, float worldWidth);
// A sprite of `image`, one world unit wide, for pictures drawn outside this catalogue.
SpriteRef MakeSprite(std::string name, Image image);
// Whether `name` is one of the pictures above.
bool Has(std::string_view name);
// Its width and height in pixels; 0 for an unknown name.
int PixelSize(std::string_view name);
// Every name, in the order of a contact sheet.
const std::vector<std::string>& Names();
// Draws every picture not drawn yet and logs how long it took.
void DrawAll();

int PelletLookCount();
int MaskCount();
int HatCount();
int SmileyFirst();
int SmileyCount();
std::string PelletName(int look);
std::string MaskName(int maskNo);
const std::vector<std::string>& PatternNames();

}  // namespace zk::art
