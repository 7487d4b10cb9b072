// The snake's own pictures: head, body piece, glow, pattern layers, eyes, crown.
#include "scene/art/Drawings.h"
#include "scene/art/Style.h"

namespace zk::art::draw {
namespace {

// The glow's disc has radius 1, so at equal scale the body sits a little inside it.
constexpr float kBodyRadius = 0.94f;

// A white ball: the tint becomes a body lit from the upper left with a darker rim.
void WhiteBall(Canvas& cv, float radius, float rimShade, float centreShade) {
  const Circle disc{{0.0f, 0.0f}, radius};
  cv.Fill(disc, Rgba{rimShade, rimShade, rimShade, 1.0f});
  // The smaller disc leaves a ring of the rim shade uncovered. For a head that is 0.94 against
  // 0.87, a band 0.07 wide.
  const Circle inner{{0.0f, 0.0f}, radius - 0.07f};
  // The gradient's centre is moved up and left, which puts white there and the centre shade toward
  // the lower right. Everything stays grey, so a tint multiplies in evenly.
  cv.Fill(inner, Radial{{-0.22f, 0.26f}, radius * 1.25f, kWhite,
                        Rgba{centreShade, centreShade, centreShade, 1.0f}, 1.4f});
}

// A tilted highlight at the upper left, fading downward from alpha 0.7 to 0.08. It must be drawn
// after what it should shine on.
void Gloss(Canvas& cv) {
  const Ellipse spot{{-0.3f, 0.42f}, {0.34f, 0.17f}, 0.5f};
  cv.Fill(spot, Linear{{-0.3f, 0.6f}, {-0.3f, 0.25f}, WithAlpha(kWhite, 0.7f), WithAlpha(kWhite, 0.08f)});
}

}  // namespace

Image Head(int size) {
  Canvas cv(size);
  WhiteBall(cv, kBodyRadius, 0.56f, 0.72f);
  // A faint brow line so a bare head reads as a head even without eyes.
  cv.Fill(Arc{{0.0f, -0.1f}, 0.72f, 0.55f, 2.59f, 0.05f}, WithAlpha(kWhite, 0.35f));
  Gloss(cv);
  cv.Fill(Circle{{0.38f, -0.46f}, 0.07f}, WithAlpha(kWhite, 0.35f));
  return cv.ToImage();
}

// No gloss here, unlike the head: the pattern layer drawn over a piece brings its own, and a
// second one would double the highlight.
Image Piece(int size) {
  Canvas cv(size);
  WhiteBall(cv, kBodyRadius, 0.6f, 0.78f);
  return cv.ToImage();
}

Image PieceGlow(int size) {
  Canvas cv(size);
  // Only alpha falls, from 1 at the centre to 0 at the disc's edge. The colour stays white
  // throughout, so the tint holds and no hard rim shows.
  cv.Fill(Circle{{0.0f, 0.0f}, 1.0f}, Radial{{0.0f, 0.0f}, 1.0f, WithAlpha(kWhite, 1.0f), WithAlpha(kWhite, 0.0f), 0.7f});
  return cv.ToImage();
}

Image SteeringArrow(int size) {
  // A chevron pointing forward (up in the picture) over a soft glow, white so the tint decides.
  Canvas cv(size);
  cv.Fill(Circle{{0.0f, 0.1f}, 0.95f}, Radial{{0.0f, 0.1f}, 0.95f, WithAlpha(kWhite, 0.35f), WithAlpha(kWhite, 0.0f), 0.2f});
  const Polygon chevron{{{0.0f, 0.78f}, {0.7f, 0.02f}, {0.42f, -0.2f}, {0.0f, 0.26f}, {-0.42f, -0.2f}, {-0.7f, 0.02f}}};
  // The shadow takes the same rounded shape as the fill and goes first, since later fills cover
  // earlier ones.
  Shadow(cv, RoundPolygon{chevron, 0.06f}, 0.2f);
  cv.Fill(RoundPolygon{chevron, 0.06f}, Linear{{0.0f, 0.8f}, {0.0f, -0.25f}, kWhite, Hex(0xD8E4F2)});
  return cv.ToImage();
}

Image PiecePattern(int size) {
  Canvas cv(size);
  Gloss(cv);
  return cv.ToImage();
}

Image Pattern(int kind, int size) {
  Canvas cv(size);
  // The marks are translucent so that one picture suits any body colour: black at 0.34 leaves
  // about 66% of the colour beneath.
  const Rgba mark{0.0f, 0.0f, 0.0f, 0.34f};
  const Rgba light = WithAlpha(kWhite, 0.5f);
  // Equal to the inner disc of the body ball, 0.94 - 0.07 = 0.87. Marks clipped to it leave the
  // darker rim bare.
  const Circle body{{0.0f, 0.0f}, kBodyRadius - 0.07f};
  switch (kind) {
    case 0:  // stripes across the body
      cv.Fill(Meet(body, RoundRect{{0.0f, 0.0f}, {1.0f, 0.26f}, 0.0f}), mark);
      cv.Fill(Meet(body, RoundRect{{0.0f, 0.3f}, {1.0f, 0.04f}, 0.0f}), light);
      break;
    case 1:  // dots
      cv.Fill(Circle{{0.0f, 0.05f}, 0.28f}, mark);
      cv.Fill(Circle{{-0.52f, -0.3f}, 0.16f}, mark);
      cv.Fill(Circle{{0.52f, -0.3f}, 0.16f}, mark);
      // The light dot lies wholly inside the large dark one, so it must come after it.
      cv.Fill(Circle{{-0.06f, 0.13f}, 0.08f}, light);
      break;
    case 2: {  // a chevron pointing forward
      // The arms reach x = 0.95, beyond the clip radius of 0.87, so their ends follow the round
      // outline instead of stopping short of it.
      Polygon v{{{-0.95f, -0.35f}, {0.0f, 0.45f}, {0.95f, -0.35f}, {0.95f, 0.05f}, {0.0f, 0.85f}, {-0.95f, 0.05f}}};
      cv.Fill(Meet(body, v), mark);
      cv.Fill(Meet(body, Stroke(v, 0.05f)), WithAlpha(kWhite, 0.3f));
      break;
    }
    // Being the default, this also serves any kind outside 0 to 2.
    default: {  // a diamond with a light heart
      const RoundPolygon d{Regular({0.0f, 0.0f}, 0.55f, 4), 0.06f};
      cv.Fill(d, mark);
      cv.Fill(RoundPolygon{Regular({0.0f, 0.0f}, 0.22f, 4), 0.04f}, light);
      break;
    }
  }
  // Drawn last, so the marks appear to lie under the shine.
  Gloss(cv);
  return cv.ToImage();
}

Image Eyes(int size) {
  Canvas cv(size);
  for (float side : {-1.0f, 1.0f}) {
    const vec2 at{side * 0.36f, 0.3f};
    Shadow(cv, Circle{at, 0.25f}, 0.25f);
    cv.Fill(Circle{at, 0.27f}, kInk);
    // The white is 0.235 over ink of 0.27, which leaves an outline 0.035 wide.
    cv.Fill(Circle{at, 0.235f}, Linear{{0.0f, at.y + 0.2f}, {0.0f, at.y - 0.2f}, kWhite, Hex(0xDDE6F0)});
    // The pupils look forward: up in the picture.
    const vec2 pupil = at + vec2(side * 0.01f, 0.085f);
    // The pupil is shifted by about 0.086 and has radius 0.135. Their sum, 0.221, stays below
    // 0.235, so it keeps within the white; a larger shift would cover the outline.
    cv.Fill(Circle{pupil, 0.135f}, Radial{pupil, 0.135f, Hex(0x2A1A12), Hex(0x120A06)});
    // The highlights are not mirrored by side, so both eyes look lit from the same direction.
    cv.Fill(Circle{pupil + vec2(-0.045f, 0.05f), 0.045f}, kWhite);
    cv.Fill(Circle{pupil + vec2(0.05f, -0.04f), 0.02f}, WithAlpha(kWhite, 0.8f));
  }
  return cv.ToImage();
}

Image Crown(int size) {
  Canvas cv(size);
  const Rgba gold = Hex(0xFFC928);
  const RoundPolygon body{{{{-0.78f, -0.5f},
                            {-0.86f, 0.42f},
                            {-0.42f, 0.02f},
                            {0.0f, 0.62f},
                            {0.42f, 0.02f},
                            {0.86f, 0.42f},
                            {0.78f, -0.5f}}},
                          0.05f};
  Shadow(cv, body);
  for (vec2 tip : {vec2(-0.86f, 0.46f), vec2(0.0f, 0.68f), vec2(0.86f, 0.46f)}) {
    // The balls on the points come before the body, which then covers their lower parts.
    Glossy(cv, Circle{tip, 0.12f}, gold, 0.035f, 0.5f);
  }
  Glossy(cv, body, gold, 0.06f, 0.5f);
  // The band goes over the body and the three jewels over the band, so this order matters.
  const RoundRect band{{0.0f, -0.38f}, {0.8f, 0.14f}, 0.06f};
  Glossy(cv, band, Hex(0xF5A623), 0.04f, 0.3f);
  Glossy(cv, RoundPolygon{Regular({0.0f, -0.37f}, 0.13f, 4), 0.02f}, Hex(0xFF3B5C), 0.03f, 0.6f);
  Glossy(cv, Circle{{-0.46f, -0.37f}, 0.08f}, Hex(0x2FB5FF), 0.025f, 0.6f);
  Glossy(cv, Circle{{0.46f, -0.37f}, 0.08f}, Hex(0x3BE07A), 0.025f, 0.6f);
  return cv.ToImage();
}

Image SmileyBase(int size) {
  Canvas cv(size);
  WhiteBall(cv, 0.92f, 0.62f, 0.8f);
  Gloss(cv);
  return cv.ToImage();
}

Image NoMask(int size) {
  Canvas cv(size);
  // A plain head with its eyes, struck through: "wear nothing".
  WhiteBall(cv, 0.8f, 0.7f, 0.86f);
  for (float side : {-1.0f, 1.0f}) {
    cv.Fill(Circle{{side * 0.3f, 0.2f}, 0.17f}, kInk);
    cv.Fill(Circle{{side * 0.3f, 0.2f}, 0.14f}, kWhite);
    cv.Fill(Circle{{side * 0.3f, 0.27f}, 0.08f}, kInk);
  }
  const Circle ring{{0.0f, 0.0f}, 0.86f};
  const Rgba red = Hex(0xFF4D5E);
  cv.Fill(Stroke(ring, 0.13f), red);
  // The bar's ends lie about 0.85 from the centre, so its rounded caps would pass the ring's
  // radius of 0.86. Clipping to the ring cuts them off.
  cv.Fill(Meet(Capsule{{-0.6f, 0.6f}, {0.6f, -0.6f}, 0.13f}, ring), red);
  return cv.ToImage();
}

}  // namespace zk::art::draw
