// Smileys (features on a clear picture; the base under them is tinted on its
// own) and the two hats.
#include "scene/art/Drawings.h"
#include "scene/art/Style.h"

namespace zk::art::draw {
namespace {

// Composes smiley faces and hats, each on its own new canvas returned as an image. Smiley places
// two eyes and a mouth at fixed points and mostly leaves the drawing to DrawEyes and DrawMouth,
// adding extras such as glasses, brows or tears itself. Hat builds its pictures from back to front
// out of the shared Shadow and Glossy helpers, so the order of the parts matters. The style
// numbers passed on are positions in the switches of the eye and mouth drawing, and renumbering
// those changes these faces.
constexpr float kPi = 3.14159265358979f;

void Tear(Canvas& cv, vec2 at) {
  const auto drop = Join(Circle{at, 0.07f}, Polygon{{at + vec2(0.0f, 0.14f), at + vec2(0.065f, 0.02f), at + vec2(-0.065f, 0.02f)}});
  Glossy(cv, drop, Hex(0x5CC8FF), 0.02f, 0.6f);
}

}  // namespace

Image Smiley(int index, int size) {
  Canvas cv(size);
  const vec2 left{-0.3f, 0.18f};
  const vec2 right{0.3f, 0.18f};
  const vec2 mouth{0.0f, -0.3f};
  const Rgba cheeks = kBlush;
  switch (((index % kSmileys) + kSmileys) % kSmileys) {
    case 0:  // the classic
      // The last argument is a lid colour, which only eye style 3 reads; no smiley uses that
      // style, so white is just a filler.
      DrawEyes(cv, 8, left, right, 0.16f, kWhite);
      DrawMouth(cv, 0, mouth + vec2(0.0f, 0.05f), 0.42f);
      break;
    case 1:  // big grin
      DrawEyes(cv, 0, left, right, 0.14f, kWhite);
      DrawMouth(cv, 1, mouth, 0.42f);
      break;
    case 2:  // wink with a tongue
      DrawEyes(cv, 4, left, right, 0.14f, kWhite);
      DrawMouth(cv, 3, mouth + vec2(0.0f, 0.05f), 0.4f);
      break;
    case 3:  // in love
      DrawEyes(cv, 7, left, right, 0.15f, kWhite);
      DrawMouth(cv, 7, mouth, 0.36f);
      break;
    case 4: {  // cool
      for (vec2 at : {left, right}) {
        const RoundRect lens{at, {0.25f, 0.16f}, 0.1f};
        cv.Fill(Inflate(lens, 0.03f), Hex(0x15151F));
        // The gradient's ends repeat the lens's half height of 0.16 and must change along with it.
        cv.Fill(lens, Linear{{0.0f, at.y + 0.16f}, {0.0f, at.y - 0.16f}, Hex(0x40405F), Hex(0x0A0A12)});
        cv.Fill(Capsule{at + vec2(-0.14f, 0.07f), at + vec2(-0.03f, 0.07f), 0.045f}, WithAlpha(kWhite, 0.6f));
      }
      cv.Fill(Capsule{left, right, 0.06f}, Hex(0x15151F));
      DrawMouth(cv, 6, mouth + vec2(0.0f, 0.04f), 0.38f);
      break;
    }
    case 5:  // surprised
      DrawEyes(cv, 1, left, right, 0.15f, kWhite);
      // The eye's rim reaches 0.15 * 1.15 * 1.16 = 0.2 above its centre, while the brow's ends are
      // at about 0.28 and its middle at 0.32, so brow and eye stay apart.
      cv.Fill(Arc{left + vec2(0.0f, 0.1f), 0.22f, kPi * 0.3f, kPi * 0.7f, 0.05f}, kInk);
      cv.Fill(Arc{right + vec2(0.0f, 0.1f), 0.22f, kPi * 0.3f, kPi * 0.7f, 0.05f}, kInk);
      DrawMouth(cv, 2, mouth - vec2(0.0f, 0.04f), 0.5f);
      break;
    default:  // laughing to tears
      DrawEyes(cv, 2, left, right, 0.16f, kWhite);
      Tear(cv, left + vec2(-0.2f, -0.15f));
      Tear(cv, right + vec2(0.2f, -0.15f));
      DrawMouth(cv, 7, mouth, 0.44f);
      break;
  }
  if (index % kSmileys != 4) {
    for (float side : {-1.0f, 1.0f}) cv.Fill(Ellipse{{side * 0.52f, -0.08f}, {0.13f, 0.08f}}, cheeks, 1.0f, 0.03f);
  }
  return cv.ToImage();
}

Image Hat(int index, int size) {
  Canvas cv(size);
  // A remainder other than 0, negative ones included, gives the party hat.
  if (index % kHats == 0) {  // top hat
    const Rgba black = Hex(0x2E2A3A);
    const Ellipse brim{{0.0f, -0.42f}, {0.86f, 0.2f}};
    const RoundPolygon crown{Polygon{{{-0.46f, -0.4f}, {0.46f, -0.4f}, {0.52f, 0.7f}, {-0.52f, 0.7f}}}, 0.05f};
    Shadow(cv, brim);
    Glossy(cv, brim, black, 0.05f, 0.25f);
    // The crown comes after the brim so that its base, at -0.4, covers the brim's middle and seems
    // to stand on it.
    Shadow(cv, crown);
    Glossy(cv, crown, black, 0.05f, 0.4f);
    cv.Fill(Ellipse{{0.0f, 0.72f}, {0.5f, 0.1f}}, Shade(black, 0.15f));
    // Cutting the box by the crown makes the band follow the crown's slanting sides.
    const auto band = Meet(crown, RoundRect{{0.0f, -0.22f}, {1.0f, 0.12f}});
    Glossy(cv, band, Hex(0xFF3B5C), 0.03f, 0.35f);
    Glossy(cv, RoundPolygon{Star({0.3f, -0.22f}, 0.13f, 0.06f, 5), 0.01f}, Hex(0xFFD62E), 0.02f, 0.5f);
  } else {  // party hat
    const RoundPolygon cone{Polygon{{{-0.6f, -0.62f}, {0.6f, -0.62f}, {0.0f, 0.72f}}}, 0.05f};
    Shadow(cv, cone);
    Glossy(cv, cone, Hex(0x4FC3FF), 0.05f, 0.4f);
    const Rgba stripe = Hex(0xFF4FB8);
    for (float y : {-0.38f, 0.0f, 0.36f}) {
      // The cone is shrunk by 0.05, the same as its rim, so stripes leave the dark edge uncovered.
      // Each stripe climbs 0.24 from left to right.
      cv.Fill(Meet(Inflate(cone, -0.05f), Capsule{{-1.0f, y - 0.12f}, {1.0f, y + 0.12f}, 0.12f}), stripe);
    }
    for (vec2 dot : {vec2(-0.2f, -0.2f), vec2(0.22f, 0.18f), vec2(0.0f, -0.52f), vec2(0.05f, 0.5f)}) {
      cv.Fill(Circle{dot, 0.045f}, Hex(0xFFE14D));
    }
    for (int k = 0; k < 7; ++k) {
      // Seven balls from -0.6 to 0.6, spaced by 0.2 with radius 0.1, just touch one another and
      // hide the cone's lower edge.
      const float x = -0.6f + 0.2f * static_cast<float>(k);
      Glossy(cv, Circle{{x, -0.66f}, 0.1f}, k % 2 ? Hex(0xFFE14D) : Hex(0x7CFF4F), 0.03f, 0.4f);
    }
    Glossy(cv, Circle{{0.0f, 0.76f}, 0.16f}, Hex(0xFFE14D), 0.04f, 0.6f);
  }
  return cv.ToImage();
}

}  // namespace zk::art::draw
