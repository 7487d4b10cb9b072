#pragma once
// The drawings behind the art names; each returns a fresh square picture.
#include <cstddef>  // before Image.h, which uses size_t without it

#include "engine/render/Image.h"
#include "scene/art/Canvas.h"

namespace zk::art::draw {

inline constexpr int kPelletLooks = 8;
inline constexpr int kFaceMasks = 64;     // mask_0 .. mask_63
inline constexpr int kSmileyFirst = 64;   // mask_64 .. mask_70
inline constexpr int kSmileys = 7;
inline constexpr int kHatFirst = 71;      // mask_71 top hat, mask_72 party hat
inline constexpr int kHats = 2;
inline constexpr int kMasks = kFaceMasks + kSmileys + kHats;
inline constexpr int kPatterns = 4;       // stripes, dots, chevrons, diamonds

// Snake body: white, so that a renderer's tint gives the colour.
Image Head(int size);
Image Piece(int size);
Image PieceGlow(int size);
Image SteeringArrow(int size);
Image PiecePattern(int size);         // the plain layer: only the gloss
Image Pattern(int kind, int size);    // markings plus the same gloss
Image Skin(int pattern, float r, float g, float b, int size);  // a coloured piece under a pattern
Image Eyes(int size);
Image Crown(int size);
// Pellets keep their own colours: the game never tints them.
Image Pellet(int look, int size);
Image PelletShadow(int size);
Image RimBarrier(int size);  // a fence tile, its top along the arena's side of the rim
Image Face(int index, int size);      // 0 .. kFaceMasks - 1
Image Smiley(int index, int size);    // 0 .. kSmileys - 1, features on a clear base
Image SmileyBase(int size);
Image Hat(int index, int size);       // 0 top hat, 1 party hat
Image NoMask(int size);

// Features shared by the faces and the smileys.
inline constexpr int kEyeStyles = 10;
inline constexpr int kMouthStyles = 9;
// `size` is an eye's radius; `lid` colours the lids of sleepy eyes.
void DrawEyes(Canvas& cv, int style, vec2 left, vec2 right, float size, const Rgba& lid);
void DrawMouth(Canvas& cv, int style, vec2 at, float width);

}  // namespace zk::art::draw
