// Eyes and mouths, shared by the face masks and the smileys.
#include "scene/art/Drawings.h"
#include "scene/art/Style.h"

namespace zk::art::draw {
namespace {

// Draws cartoon eyes and mouths as layers of filled shapes, where a later fill covers an earlier
// one, so the order of the fills decides what is seen. DrawEyes and DrawMouth pick a look by
// number, wrapping numbers outside the range, and express offsets and thicknesses as fractions of
// one size, so a feature scales without changing its proportions. Positions have y pointing up.
// RoundEye and ClosedEye hold the parts that several eye looks share. No state is kept between
// calls; the canvas is the only thing changed.
constexpr float kPi = 3.14159265358979f;

void RoundEye(Canvas& cv, vec2 at, float r, float pupil, const Rgba& iris) {
  // The ink disc is 1.16 times the eye's radius, so the white laid over it leaves a rim of 0.16 r.
  cv.Fill(Circle{at, r + r * 0.16f}, kInk);
  cv.Fill(Circle{at, r}, Linear{{0.0f, at.y + r}, {0.0f, at.y - r}, kWhite, Hex(0xDCE4EE)});
  // Pupil and highlights hang on this raised point. A pupil of 0.72 then tops out at 0.2 + 0.72 =
  // 0.92 r, still inside the white; a fraction above 0.8 would cross the rim.
  const vec2 p = at + vec2(0.0f, r * 0.2f);
  cv.Fill(Circle{p, r * pupil}, Radial{p, r * pupil, Shade(iris, 0.15f), Shade(iris, -0.35f)});
  // Only a coloured iris needs a dark centre of its own. The test is strict, so the 0.6 used with
  // the cross brows gets none, while 0.72 does.
  if (pupil > 0.6f) cv.Fill(Circle{p, r * pupil * 0.5f}, kInk);
  cv.Fill(Circle{p + vec2(-r * 0.22f, r * 0.25f), r * 0.2f}, kWhite);
  cv.Fill(Circle{p + vec2(r * 0.22f, -r * 0.2f), r * 0.09f}, WithAlpha(kWhite, 0.8f));
}

void ClosedEye(Canvas& cv, vec2 at, float r, bool happy) {
  // Happy: an upturned arc (^); otherwise a calm downturned one.
  const float lift = happy ? -r * 0.45f : r * 0.45f;
  // The happy arc runs from 27 to 153 degrees, over the top of its circle; the calm one runs from
  // 207 to 333, under the bottom. The lift moves the circle the other way, so the stroke stays
  // near the eye's position: the happy peak lies at -0.45 + 0.85 = 0.4 r.
  const float a0 = happy ? kPi * 0.15f : kPi * 1.15f;
  const float a1 = happy ? kPi * 0.85f : kPi * 1.85f;
  cv.Fill(Arc{at + vec2(0.0f, lift), r * 0.85f, a0, a1, r * 0.38f}, kInk);
}

}  // namespace

// The size is the radius of a plain round eye, and some looks draw a little larger or smaller. The
// lid colour matters only to the sleepy look.
void DrawEyes(Canvas& cv, int style, vec2 left, vec2 right, float size, const Rgba& lid) {
  const float r = size;
  // In C++ -1 % n is -1, so n is added and the remainder taken again: -1 becomes the last style
  // instead of matching no case.
  switch (((style % kEyeStyles) + kEyeStyles) % kEyeStyles) {
    case 0:  // round, dark pupils
      RoundEye(cv, left, r, 0.55f, Hex(0x2A1A12));
      RoundEye(cv, right, r, 0.55f, Hex(0x2A1A12));
      break;
    case 1:  // big and shiny, coloured iris
      RoundEye(cv, left, r * 1.15f, 0.72f, Hex(0x3C8DFF));
      RoundEye(cv, right, r * 1.15f, 0.72f, Hex(0x3C8DFF));
      break;
    case 2:  // happy ^ ^
      ClosedEye(cv, left, r, true);
      ClosedEye(cv, right, r, true);
      break;
    case 3:  // sleepy: lids half down
      for (vec2 at : {left, right}) {
        RoundEye(cv, at, r, 0.55f, Hex(0x2A1A12));
        // The box reaches from -0.02 r to 1.22 r, which keeps the upper half of the circle. That
        // circle's 1.16 r equals the ink rim's radius, so the lid hides the rim as well.
        cv.Fill(Meet(Circle{at, r * 1.16f}, RoundRect{at + vec2(0.0f, r * 0.6f), {r * 1.3f, r * 0.62f}}), Shade(lid, -0.1f));
        // Drawn after the lid, to cover its straight lower edge with a lash line.
        cv.Fill(Capsule{at + vec2(-r * 1.05f, 0.0f), at + vec2(r * 1.05f, 0.0f), r * 0.28f}, kInk);
      }
      break;
    case 4:  // wink
      RoundEye(cv, left, r, 0.55f, Hex(0x2A1A12));
      ClosedEye(cv, right, r, true);
      break;
    case 5:  // cross brows
      RoundEye(cv, left, r * 0.9f, 0.6f, Hex(0x2A1A12));
      RoundEye(cv, right, r * 0.9f, 0.6f, Hex(0x2A1A12));
      // The outer end sits at 1.55 r and the inner one at 1.05 r, which gives the frown. The eye
      // is shrunk to 0.9 r, so its rim ends at 0.9 * 1.16 = 1.04 r, just under the brow's inner
      // end. The right brow mirrors the x offsets.
      cv.Fill(Capsule{left + vec2(-r * 1.1f, r * 1.55f), left + vec2(r * 0.9f, r * 1.05f), r * 0.4f}, kInk);
      cv.Fill(Capsule{right + vec2(r * 1.1f, r * 1.55f), right + vec2(-r * 0.9f, r * 1.05f), r * 0.4f}, kInk);
      break;
    case 6:  // stars
      for (vec2 at : {left, right}) {
        const RoundPolygon star{Star(at, r * 1.35f, r * 0.6f, 5), r * 0.08f};
        Inked(cv, star, Hex(0xFFD62E), r * 0.18f);
        cv.Fill(Circle{at + vec2(-r * 0.25f, r * 0.3f), r * 0.2f}, kWhite);
      }
      break;
    case 7:  // hearts
      for (vec2 at : {left, right}) {
        Inked(cv, Heart{at, r * 2.1f}, Hex(0xFF3B6B), r * 0.18f);
        cv.Fill(Circle{at + vec2(-r * 0.35f, r * 0.3f), r * 0.2f}, WithAlpha(kWhite, 0.85f));
      }
      break;
    case 8:  // small shiny beads
      for (vec2 at : {left, right}) {
        cv.Fill(Ellipse{at, {r * 0.55f, r * 0.72f}}, kInk);
        cv.Fill(Circle{at + vec2(-r * 0.18f, r * 0.28f), r * 0.2f}, kWhite);
      }
      break;
    default:  // tall eyes with lashes
      for (float side : {-1.0f, 1.0f}) {
        const vec2 at = side < 0.0f ? left : right;
        cv.Fill(Ellipse{at, {r * 0.82f, r * 1.12f}}, kInk);
        cv.Fill(Ellipse{at, {r * 0.66f, r * 0.95f}}, kWhite);
        cv.Fill(Ellipse{at + vec2(0.0f, r * 0.2f), {r * 0.45f, r * 0.62f}}, Hex(0x5B3A29));
        cv.Fill(Circle{at + vec2(-r * 0.12f, r * 0.42f), r * 0.17f}, kWhite);
        for (int k = 0; k < 3; ++k) {
          // The three lashes stand at about 99, 130 and 160 degrees. The cosine is negative there,
          // so negating it and multiplying by side makes them lean left on the left eye and right
          // on the right one.
          const float a = kPi * (0.55f + 0.17f * static_cast<float>(k));
          const vec2 dir{side * std::cos(a) * -1.0f, std::sin(a)};
          // Starts slightly inside the ink ellipse (0.8 against 0.82, 1.05 against 1.12), so no
          // gap shows at the root.
          const vec2 from = at + vec2(dir.x * r * 0.8f, dir.y * r * 1.05f);
          cv.Fill(Capsule{from, from + dir * r * 0.5f, r * 0.2f}, kInk);
        }
      }
      break;
  }
}

void DrawMouth(Canvas& cv, int style, vec2 at, float w) {
  const Rgba inside = Hex(0x8E1F2F);
  const Rgba tongue = Hex(0xFF6F8E);
  switch (((style % kMouthStyles) + kMouthStyles) % kMouthStyles) {
    case 0:  // smile
      // The circle's centre lies above the mouth, so its lower part makes the smile: lowest at
      // 0.55 - 0.8 = -0.25 w, with ends near x = 0.62 w. The mouth is therefore wider than w.
      cv.Fill(Arc{at + vec2(0.0f, w * 0.55f), w * 0.8f, kPi * 1.22f, kPi * 1.78f, w * 0.2f}, kInk);
      break;
    case 1: {  // open grin with teeth and tongue
      // The circle spans -0.5 w to 1.0 w in height and the box stops at 0.25 w, leaving a bowl
      // with a flat top. Tongue and teeth are cut by this same shape, so they cannot spill over
      // the outline.
      const auto mouth = Meet(Circle{at + vec2(0.0f, w * 0.25f), w * 0.75f}, RoundRect{at + vec2(0.0f, -w * 0.5f), {w, w * 0.75f}});
      cv.Fill(Inflate(mouth, w * 0.1f), kInk);
      cv.Fill(mouth, inside);
      cv.Fill(Meet(mouth, Circle{at + vec2(0.0f, -w * 0.62f), w * 0.42f}), tongue);
      cv.Fill(Meet(mouth, RoundRect{at + vec2(0.0f, w * 0.18f), {w, w * 0.12f}}), kWhite);
      break;
    }
    case 2:  // small o
      cv.Fill(Ellipse{at, {w * 0.3f, w * 0.36f}}, kInk);
      cv.Fill(Ellipse{at + vec2(0.0f, -w * 0.05f), {w * 0.17f, w * 0.2f}}, inside);
      break;
    case 3:  // tongue out
      cv.Fill(Meet(RoundRect{at + vec2(0.0f, -w * 0.45f), {w * 0.26f, w * 0.36f}, w * 0.26f},
                   RoundRect{at + vec2(0.0f, -w * 0.6f), {w, w * 0.6f}}),
              kInk);
      cv.Fill(RoundRect{at + vec2(0.0f, -w * 0.42f), {w * 0.19f, w * 0.3f}, w * 0.19f}, tongue);
      cv.Fill(Capsule{at + vec2(0.0f, -w * 0.25f), at + vec2(0.0f, -w * 0.55f), w * 0.05f}, Shade(tongue, -0.25f));
      // The same arc as the plain smile, drawn last so the lip line crosses over the tongue.
      cv.Fill(Arc{at + vec2(0.0f, w * 0.55f), w * 0.8f, kPi * 1.22f, kPi * 1.78f, w * 0.2f}, kInk);
      break;
    case 4:  // cat mouth
      // Two lower half circles of radius 0.27 w, centred 0.26 w to each side, so they overlap
      // slightly in the middle and read as one line.
      cv.Fill(Arc{at + vec2(-w * 0.26f, 0.0f), w * 0.27f, kPi * 1.0f, kPi * 2.0f, w * 0.17f}, kInk);
      cv.Fill(Arc{at + vec2(w * 0.26f, 0.0f), w * 0.27f, kPi * 1.0f, kPi * 2.0f, w * 0.17f}, kInk);
      break;
    case 5:  // fangs
      cv.Fill(Arc{at + vec2(0.0f, w * 0.55f), w * 0.8f, kPi * 1.2f, kPi * 1.8f, w * 0.2f}, kInk);
      for (float side : {-1.0f, 1.0f}) {
        // At x = 0.3 w the arc above passes at about -0.19 w, so a root at -0.2 w puts the fang on
        // the lip line. Moving the arc means moving this too.
        const vec2 root = at + vec2(side * w * 0.3f, -w * 0.2f);
        Inked(cv, Polygon{{root + vec2(-w * 0.12f, 0.0f), root + vec2(w * 0.12f, 0.0f), root + vec2(0.0f, -w * 0.3f)}},
              kWhite, w * 0.06f);
      }
      break;
    case 6:  // smirk
      // Shifting the circle right and ending the arc at 324 degrees lifts the right corner to
      // about 0.16 w, while the left end stays near 0. The capsule then extends the left side
      // almost flat.
      cv.Fill(Arc{at + vec2(w * 0.15f, w * 0.6f), w * 0.75f, kPi * 1.3f, kPi * 1.8f, w * 0.2f}, kInk);
      cv.Fill(Capsule{at + vec2(-w * 0.5f, -w * 0.08f), at + vec2(-w * 0.2f, -w * 0.14f), w * 0.2f}, kInk);
      break;
    case 7: {  // big laugh
      const Ellipse mouth{at + vec2(0.0f, -w * 0.15f), {w * 0.55f, w * 0.45f}};
      cv.Fill(Inflate(mouth, w * 0.1f), kInk);
      cv.Fill(mouth, inside);
      cv.Fill(Meet(mouth, Circle{at + vec2(0.0f, -w * 0.55f), w * 0.38f}), tongue);
      break;
    }
    default: {  // toothy grin
      const RoundRect teeth{at + vec2(0.0f, -w * 0.1f), {w * 0.62f, w * 0.25f}, w * 0.22f};
      cv.Fill(Inflate(teeth, w * 0.09f), kInk);
      cv.Fill(teeth, kWhite);
      // The gaps run from 0.1 w down to -0.3 w, inside the teeth's -0.35 w to 0.15 w, so they stay
      // off the ink outline.
      for (float x : {-0.3f, 0.0f, 0.3f}) {
        cv.Fill(Capsule{at + vec2(w * x, w * 0.1f), at + vec2(w * x, -w * 0.3f), w * 0.05f}, Hex(0xB8AFA8));
      }
      cv.Fill(Capsule{at + vec2(-w * 0.6f, -w * 0.1f), at + vec2(w * 0.6f, -w * 0.1f), w * 0.05f}, Hex(0xB8AFA8));
      break;
    }
  }
}

}  // namespace zk::art::draw
