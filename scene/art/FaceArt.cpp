// The 64 face masks: sixteen kinds of face, each in four looks. A look
// changes the colours, the eyes, the mouth and one extra (blush, glasses,
// moustache, ...), so no two masks are the same picture.
#include <array>

#include "scene/art/Drawings.h"
#include "scene/art/Style.h"

namespace zk::art::draw {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kKinds = 16;
constexpr int kLooks = kFaceMasks / kKinds;
// Fails the build if the division above leaves a remainder, since some mask indices would then
// have no row and column in kColours.
static_assert(kKinds * kLooks == kFaceMasks);

// The order is that of the rows in kColours, and Face casts index % 16 straight to a Kind, so
// moving an entry changes which mask shows which animal.
enum Kind { Cat, Bear, Bunny, Frog, Pig, Panda, Fox, Mouse, Owl, Monster, Robot, Alien, Kid, Clown, Devil, Lion };

// Main colour and accent colour of each kind in each of its looks.
constexpr std::array<std::array<std::array<uint32_t, 2>, kLooks>, kKinds> kColours = {{
    {{{0xFFA94D, 0xFFD1DC}, {0x9AA5B1, 0xFFC2D1}, {0x4A4459, 0xFF9EB5}, {0xFFF4E6, 0xFFB3C6}}},  // cat
    {{{0xB07A4F, 0xE8C9A0}, {0xF2B84B, 0xFFE7B0}, {0xF4F7FA, 0xFFFFFF}, {0xFF9EC4, 0xFFE0EC}}},  // bear
    {{{0xF6F1EE, 0xFFB3C6}, {0xC9A27E, 0xFFD9C2}, {0xB8B2C8, 0xFFC8DA}, {0xFFE066, 0xFFB070}}},  // bunny
    {{{0x6BD45F, 0xD8F5A2}, {0x3FC9B0, 0xC8FFF0}, {0xFFB23F, 0xFFE8A8}, {0xA070FF, 0xE2D0FF}}},  // frog
    {{{0xFFA7C4, 0xFF7FA8}, {0xFFC6A8, 0xFF9E80}, {0xE8A0FF, 0xC06AE0}, {0xFFB0B0, 0xE07878}}},  // pig
    {{{0xFAFAFA, 0x262230}, {0xFFF0F5, 0x4A2C3A}, {0xEAF6FF, 0x1F3A5A}, {0xFFF7E0, 0x5A3A1F}}},  // panda
    {{{0xFF7A2E, 0xFFF4E8}, {0xE05A3A, 0xFFE6D8}, {0xC9CED6, 0xFFFFFF}, {0x8A5CFF, 0xF0E6FF}}},  // fox
    {{{0xB9C0C9, 0xFFB8C8}, {0xE8D6C0, 0xFFA8B8}, {0x8C7B70, 0xFFC0CB}, {0xFFFFFF, 0xFF9EB5}}},  // mouse
    {{{0x9B6B45, 0xF5D8A8}, {0x6F7FA0, 0xDDE6F5}, {0xD9B07A, 0xFFF0D0}, {0x4FA3A5, 0xD8F5F0}}},  // owl
    {{{0x7FD94A, 0xFFE14D}, {0xFF6FA8, 0xFFF06A}, {0x4FC3FF, 0xFF8A4D}, {0xFFB02E, 0x9B5CFF}}},  // monster
    {{{0xB8C4D0, 0xFF4D5E}, {0x7FD0FF, 0xFFD62E}, {0xFFCF5C, 0x3FD47A}, {0xE0A0FF, 0x35E8FF}}},  // robot
    {{{0x8CEB6E, 0x2A1A3A}, {0x9FD8FF, 0x1A2A4A}, {0xFF9EDB, 0x3A1A2A}, {0xCFC2FF, 0x201A40}}},  // alien
    {{{0xFFD7B5, 0x5A3A22}, {0xE8B48C, 0x1E1A18}, {0xC98E62, 0xFFCF40}, {0xFFE2CC, 0xFF6B3D}}},  // kid: skin, hair
    {{{0xFFFFFF, 0xFF4D5E}, {0xFFF6E6, 0x3FA9FF}, {0xFFF0F8, 0x7CDF4F}, {0xF8FFFF, 0xB45CFF}}},  // clown: face, hair
    {{{0xFF4A4A, 0xFFE0B0}, {0xC23BFF, 0xFFE8A0}, {0xFF7A2E, 0xFFF0C0}, {0x3A3A5A, 0xFF5A5A}}},  // devil: face, horns
    {{{0xFFC94A, 0xC9742E}, {0xFFE08A, 0xA0522D}, {0xF5F0E6, 0xC0C0D0}, {0xFFB07A, 0x8A3A2E}}},  // lion: face, mane
}};

// kExtras comes last so that it equals the number of entries, 8, and Face uses it as a modulus. An
// added entry belongs before it and reshuffles the extras of existing masks.
enum Extra { None, Blush, Glasses, Shades, Moustache, Freckles, Bow, Brows, kExtras };

// What Face picks for one mask: two colours from kColours and the style numbers that DrawEyes,
// DrawMouth and DrawExtra switch on.
struct Look {
  Rgba main;
  Rgba accent;
  int eyes;
  int mouth;
  int extra;
};

// How DrawKind tells Face where the shared features go. eyeGap is the distance from the middle to
// each eye, and 0 means a single eye; eyeSize 0 means the kind has painted its own eyes; mouth =
// false leaves the mouth out. The defaults suit kFace.
struct Layout {
  float eyeY = 0.06f;
  float eyeGap = 0.27f;
  float eyeSize = 0.13f;
  float mouthY = -0.36f;
  float mouthW = 0.26f;
  bool mouth = true;
};

// Spans y from -0.78 to 0.62, which leaves room above for ears and horns. The fox's cheeks and the
// kid's hair are derived from it, so a change here moves them too.
const Circle kFace{{0.0f, -0.08f}, 0.7f};

template <typename S>
void Base(Canvas& cv, const S& shape, const Rgba& c) {
  // The shadow goes down first so that the body is painted over it.
  Shadow(cv, shape);
  Glossy(cv, shape, c, 0.055f, 0.35f);
}

void Whiskers(Canvas& cv, float y) {
  for (float side : {-1.0f, 1.0f}) {
    for (int k = 0; k < 3; ++k) {
      // dy is -0.06, 0 or 0.06. The inner end uses half of it and the outer end 1.8 times as much,
      // 0.03 against 0.108, so the three lines fan out.
      const float dy = 0.06f * static_cast<float>(k - 1);
      cv.Fill(Capsule{{side * 0.3f, y + dy * 0.5f}, {side * 0.78f, y + dy * 1.8f}, 0.028f}, WithAlpha(kInk, 0.85f));
    }
  }
}

void Nose(Canvas& cv, vec2 at, float r, const Rgba& c) {
  // The triangle points down. Rounding adds 0.3 r on every side, so the nose reaches 1.3 r to the
  // left and right.
  const RoundPolygon n{Polygon{{at + vec2(-r, r * 0.4f), at + vec2(r, r * 0.4f), at + vec2(0.0f, -r * 0.7f)}}, r * 0.3f};
  cv.Fill(n, c);
  cv.Fill(Ellipse{at + vec2(-r * 0.25f, r * 0.15f), {r * 0.3f, r * 0.15f}}, WithAlpha(kWhite, 0.6f));
}

void Cheeks(Canvas& cv, const Layout& l) {
  for (float side : {-1.0f, 1.0f}) {
    // Placed relative to the eyes, so the cheeks follow each kind's layout; with a single eye they
    // sit at x = -0.16 and 0.16.
    cv.Fill(Ellipse{{side * (l.eyeGap + 0.16f), l.eyeY - 0.2f}, {0.12f, 0.07f}}, kBlush, 1.0f, 0.03f);
  }
}

void DrawExtra(Canvas& cv, int extra, const Layout& l, const Look& look) {
  const vec2 left{-l.eyeGap, l.eyeY};
  const vec2 right{l.eyeGap, l.eyeY};
  const float r = l.eyeSize > 0.0f ? l.eyeSize : 0.13f;  // painted-on eyes have no size of their own
  switch (extra) {
    case Blush:
      Cheeks(cv, l);
      break;
    case Glasses:
      for (vec2 at : {left, right}) {
        // The tint is only a quarter opaque because the eyes are already painted and must show
        // through.
        cv.Fill(Circle{at, r * 1.75f}, WithAlpha(Hex(0xBFE8FF), 0.25f));
        cv.Fill(Stroke(Circle{at, r * 1.75f}, r * 0.32f), Hex(0x2A2A3A));
      }
      // The radius is half the space between the two rims: 0.27 - 0.13 * 1.75 = 0.0425 with the
      // default layout. The sweep from 27 to 153 degrees arches the bridge upwards.
      cv.Fill(Arc{{0.0f, l.eyeY - r * 0.2f}, l.eyeGap - r * 1.75f, kPi * 0.15f, kPi * 0.85f, r * 0.3f}, Hex(0x2A2A3A));
      break;
    case Shades: {
      for (vec2 at : {left, right}) {
        const RoundRect lens{at + vec2(0.0f, -r * 0.1f), {r * 1.7f, r * 1.15f}, r * 0.7f};
        // The frame is the same lens grown by 0.15 r and painted first, so the lens leaves only a
        // rim of it visible.
        cv.Fill(Inflate(lens, r * 0.15f), Hex(0x15151F));
        cv.Fill(lens, Linear{{0.0f, at.y + r}, {0.0f, at.y - r}, Hex(0x3A3A5A), Hex(0x0A0A12)});
        cv.Fill(Capsule{at + vec2(-r * 0.9f, r * 0.5f), at + vec2(-r * 0.2f, r * 0.5f), r * 0.3f}, WithAlpha(kWhite, 0.6f));
      }
      cv.Fill(Capsule{left, right, r * 0.35f}, Hex(0x15151F));
      break;
    }
    case Moustache:
      for (float side : {-1.0f, 1.0f}) {
        // The height depends on the mouth's width, so a wider mouth gets more room: by default
        // -0.36 + 0.26 * 0.55 = -0.217.
        const vec2 at{side * 0.15f, l.mouthY + l.mouthW * 0.55f};
        cv.Fill(Ellipse{at, {0.16f, 0.07f}, side * 0.25f}, Hex(0x3A2416));
        cv.Fill(Circle{at + vec2(side * 0.17f, 0.04f), 0.05f}, Hex(0x3A2416));
      }
      break;
    case Freckles:
      for (float side : {-1.0f, 1.0f}) {
        for (vec2 d : {vec2(0.0f, 0.0f), vec2(0.07f, 0.05f), vec2(0.1f, -0.04f), vec2(-0.04f, -0.06f)}) {
          // Multiplying x by `side` mirrors the pattern. The colour is a darker shade of the face,
          // so the freckles match every look; the blush then goes over them.
          cv.Fill(Circle{vec2(side * (l.eyeGap + 0.1f + d.x), l.eyeY - 0.2f + d.y), 0.022f}, Shade(look.main, -0.4f));
        }
      }
      Cheeks(cv, l);
      break;
    case Bow: {
      const vec2 at{0.38f, 0.5f};
      const Rgba c = Hex(0xFF4F9A);
      for (float side : {-1.0f, 1.0f}) {
        // Both loops start at the point `at`, and the knot painted after them hides where they
        // meet. The position is fixed and does not follow the layout.
        Glossy(cv, RoundPolygon{Polygon{{at, at + vec2(side * 0.24f, 0.15f), at + vec2(side * 0.24f, -0.15f)}}, 0.04f},
               c, 0.035f, 0.4f);
      }
      Glossy(cv, Circle{at, 0.075f}, Shade(c, -0.1f), 0.03f, 0.4f);
      break;
    }
    case Brows:
      for (float side : {-1.0f, 1.0f}) {
        const vec2 at{side * l.eyeGap, l.eyeY + r * 2.2f};
        // The opposite tilts lower the outer end of each brow and raise the inner one.
        cv.Fill(Ellipse{at, {r * 1.25f, r * 0.42f}, side * -0.18f}, Shade(look.main, -0.65f));
      }
      break;
    default:
      break;
  }
}

// Draws what lies behind the face (ears, horns, mane), the face itself and the
// kind's own features; returns where the shared eyes and mouth go.
Layout DrawKind(Canvas& cv, Kind kind, const Look& look, int variant) {
  // Later fills cover earlier ones, so each case runs from back to front: ears or horns, head,
  // then features. Layout fields that a case leaves alone keep their defaults.
  Layout l;
  const Rgba& m = look.main;
  const Rgba& a = look.accent;
  switch (kind) {
    case Cat:
      for (float side : {-1.0f, 1.0f}) {
        // `side` mirrors one set of points into both ears. This reverses the winding on one side,
        // which Polygon::Dist accepts.
        const RoundPolygon ear{Polygon{{{side * 0.18f, 0.45f}, {side * 0.68f, 0.95f}, {side * 0.7f, 0.22f}}}, 0.06f};
        Base(cv, ear, m);
        cv.Fill(Polygon{{{side * 0.35f, 0.45f}, {side * 0.62f, 0.78f}, {side * 0.62f, 0.36f}}}, a);
      }
      Base(cv, kFace, m);
      // `variant` is the look, 0 to 3; only the second cat has these forehead stripes.
      if (variant == 1) {
        for (float x : {-0.12f, 0.12f}) cv.Fill(Capsule{{x, 0.58f}, {x * 0.7f, 0.4f}, 0.05f}, Shade(m, -0.3f));
      }
      Nose(cv, {0.0f, -0.14f}, 0.07f, Hex(0xFF7FA0));
      Whiskers(cv, -0.2f);
      l.mouthY = -0.3f;
      break;
    case Bear:
      for (float side : {-1.0f, 1.0f}) {
        Base(cv, Circle{{side * 0.5f, 0.45f}, 0.24f}, m);
        cv.Fill(Circle{{side * 0.5f, 0.45f}, 0.12f}, Shade(a, -0.05f));
      }
      Base(cv, kFace, m);
      cv.Fill(Ellipse{{0.0f, -0.3f}, {0.34f, 0.25f}}, a);
      cv.Fill(Ellipse{{0.0f, -0.19f}, {0.1f, 0.07f}}, kInk);
      l.mouthY = -0.36f;
      l.mouthW = 0.2f;
      break;
    case Bunny:
      for (float side : {-1.0f, 1.0f}) {
        // The negative tilt leans each ear outwards. The inner ear below repeats the centre and
        // angle so that it stays in the middle.
        const Ellipse ear{{side * 0.26f, 0.62f}, {0.15f, 0.38f}, side * -0.18f};
        Base(cv, ear, m);
        cv.Fill(Ellipse{{side * 0.26f, 0.62f}, {0.07f, 0.27f}, side * -0.18f}, a);
      }
      Base(cv, Ellipse{{0.0f, -0.16f}, {0.72f, 0.64f}}, m);
      cv.Fill(Ellipse{{0.0f, -0.22f}, {0.07f, 0.05f}}, Hex(0xFF7FA0));
      Inked(cv, RoundRect{{0.0f, -0.5f}, {0.08f, 0.07f}, 0.02f}, kWhite, 0.025f);
      // The dark line splits the single white plate above into two front teeth.
      cv.Fill(Capsule{{0.0f, -0.44f}, {0.0f, -0.56f}, 0.02f}, kInk);
      l.eyeY = -0.02f;
      l.mouthY = -0.33f;
      l.mouthW = 0.2f;
      break;
    case Frog:
      for (float side : {-1.0f, 1.0f}) Base(cv, Circle{{side * 0.38f, 0.36f}, 0.27f}, m);
      Base(cv, Ellipse{{0.0f, -0.14f}, {0.84f, 0.6f}}, m);
      // The head has just covered the lower part of the eye bumps, so these lighter discs go on
      // after it. Their x of 0.38 matches eyeGap below, which puts the eyes on the bumps.
      for (float side : {-1.0f, 1.0f}) cv.Fill(Circle{{side * 0.38f, 0.38f}, 0.22f}, Shade(m, 0.12f));
      cv.Fill(Ellipse{{0.0f, -0.42f}, {0.45f, 0.2f}}, WithAlpha(a, 0.7f));
      for (float side : {-1.0f, 1.0f}) cv.Fill(Circle{{side * 0.07f, -0.06f}, 0.025f}, Shade(m, -0.55f));
      l.eyeY = 0.4f;
      l.eyeGap = 0.38f;
      l.eyeSize = 0.14f;
      l.mouthY = -0.22f;
      l.mouthW = 0.36f;
      break;
    case Pig:
      for (float side : {-1.0f, 1.0f}) {
        const RoundPolygon ear{Polygon{{{side * 0.22f, 0.48f}, {side * 0.78f, 0.78f}, {side * 0.62f, 0.2f}}}, 0.07f};
        Base(cv, ear, m);
      }
      Base(cv, kFace, m);
      // The snout covers y from -0.41 to -0.03, which is why the mouth moves down to -0.5.
      Glossy(cv, Ellipse{{0.0f, -0.22f}, {0.27f, 0.19f}}, a, 0.035f, 0.3f);
      for (float side : {-1.0f, 1.0f}) cv.Fill(Ellipse{{side * 0.1f, -0.22f}, {0.05f, 0.08f}}, Shade(a, -0.55f));
      l.eyeY = 0.14f;
      l.mouthY = -0.5f;
      l.mouthW = 0.18f;
      break;
    case Panda:
      for (float side : {-1.0f, 1.0f}) Base(cv, Circle{{side * 0.52f, 0.44f}, 0.23f}, a);
      Base(cv, kFace, m);
      // The patches sit at the default eyeGap of 0.27, so the eyes land on them; the two must
      // change together.
      for (float side : {-1.0f, 1.0f}) cv.Fill(Ellipse{{side * 0.27f, 0.0f}, {0.19f, 0.24f}, side * 0.6f}, a);
      cv.Fill(Ellipse{{0.0f, -0.24f}, {0.09f, 0.06f}}, a);
      l.eyeY = 0.04f;
      l.eyeSize = 0.115f;
      l.mouthY = -0.38f;
      l.mouthW = 0.2f;
      break;
    case Fox:
      for (float side : {-1.0f, 1.0f}) {
        const RoundPolygon ear{Polygon{{{side * 0.15f, 0.42f}, {side * 0.62f, 1.0f}, {side * 0.72f, 0.18f}}}, 0.04f};
        Base(cv, ear, m);
        cv.Fill(Polygon{{{side * 0.33f, 0.42f}, {side * 0.6f, 0.8f}, {side * 0.64f, 0.32f}}}, Shade(m, -0.45f));
      }
      Base(cv, kFace, m);
      // Clipping to the face shrunk by 0.06 keeps a rim of the main colour around the pale cheeks.
      cv.Fill(Meet(Inflate(kFace, -0.06f), Join(Ellipse{{-0.36f, -0.38f}, {0.42f, 0.34f}, 0.4f},
                                                 Ellipse{{0.36f, -0.38f}, {0.42f, 0.34f}, -0.4f})),
              a);
      cv.Fill(Ellipse{{0.0f, -0.18f}, {0.09f, 0.07f}}, kInk);
      l.mouthY = -0.32f;
      l.mouthW = 0.2f;
      break;
    case Mouse:
      for (float side : {-1.0f, 1.0f}) {
        Base(cv, Circle{{side * 0.56f, 0.46f}, 0.34f}, m);
        cv.Fill(Circle{{side * 0.56f, 0.46f}, 0.22f}, a);
      }
      Base(cv, Ellipse{{0.0f, -0.14f}, {0.62f, 0.64f}}, m);
      cv.Fill(Circle{{0.0f, -0.17f}, 0.07f}, Hex(0xFF7FA0));
      Whiskers(cv, -0.22f);
      l.eyeGap = 0.24f;
      l.mouthY = -0.36f;
      l.mouthW = 0.18f;
      break;
    case Owl:
      for (float side : {-1.0f, 1.0f}) {
        Base(cv, RoundPolygon{Polygon{{{side * 0.2f, 0.5f}, {side * 0.62f, 0.9f}, {side * 0.68f, 0.3f}}}, 0.04f}, m);
      }
      Base(cv, kFace, m);
      // The discs share their centres with eyeGap and eyeY below, so the eyes sit in the middle of
      // them.
      for (float side : {-1.0f, 1.0f}) Glossy(cv, Circle{{side * 0.28f, 0.08f}, 0.27f}, a, 0.03f, 0.2f);
      for (float y : {-0.45f, -0.58f}) {
        for (float x : {-0.15f, 0.0f, 0.15f}) {
          // The sweep from 198 to 342 degrees draws only the bottom of each circle, as a row of
          // hanging feathers.
          cv.Fill(Arc{{x, y + 0.06f}, 0.07f, kPi * 1.1f, kPi * 1.9f, 0.03f}, Shade(m, -0.35f));
        }
      }
      // The beak takes the mouth's place, hence l.mouth = false.
      Glossy(cv, RoundPolygon{Polygon{{{-0.09f, -0.12f}, {0.09f, -0.12f}, {0.0f, -0.32f}}}, 0.03f}, Hex(0xFFA62E), 0.03f, 0.4f);
      l.eyeY = 0.08f;
      l.eyeGap = 0.28f;
      l.eyeSize = 0.15f;
      l.mouth = false;
      break;
    case Monster:
      for (float side : {-1.0f, 1.0f}) {
        const RoundPolygon horn{Polygon{{{side * 0.22f, 0.5f}, {side * 0.5f, 0.98f}, {side * 0.5f, 0.42f}}}, 0.04f};
        Base(cv, horn, a);
      }
      Base(cv, RoundRect{{0.0f, -0.1f}, {0.68f, 0.66f}, 0.42f}, m);
      for (vec2 spot : {vec2(-0.45f, -0.35f), vec2(0.5f, 0.15f), vec2(0.38f, -0.5f)}) {
        cv.Fill(Circle{spot, 0.07f}, Shade(m, -0.2f));
      }
      // An eyeGap of 0 makes Face treat the mask as one-eyed.
      if (variant % 2 == 0) {  // a single big eye
        l.eyeGap = 0.0f;
        l.eyeSize = 0.22f;
        l.eyeY = 0.12f;
      }
      l.mouthY = -0.38f;
      l.mouthW = 0.3f;
      break;
    case Robot: {
      // The rod starts at y = 0.5, below the head's top edge at 0.58, so the head painted later
      // hides its lower end.
      cv.Fill(Capsule{{0.0f, 0.5f}, {0.0f, 0.82f}, 0.06f}, Hex(0x5A6270));
      Glossy(cv, Circle{{0.0f, 0.86f}, 0.1f}, a, 0.03f, 0.6f);
      for (float side : {-1.0f, 1.0f}) Base(cv, RoundRect{{side * 0.72f, 0.0f}, {0.1f, 0.2f}, 0.05f}, Shade(m, -0.2f));
      const RoundRect head{{0.0f, -0.02f}, {0.68f, 0.6f}, 0.16f};
      Base(cv, head, m);
      const RoundRect visor{{0.0f, 0.1f}, {0.5f, 0.22f}, 0.12f};
      cv.Fill(Inflate(visor, 0.03f), Shade(m, -0.5f));
      cv.Fill(visor, Hex(0x1A2030));
      for (vec2 bolt : {vec2(-0.56f, 0.48f), vec2(0.56f, 0.48f), vec2(-0.56f, -0.52f), vec2(0.56f, -0.52f)}) {
        cv.Fill(Circle{bolt, 0.045f}, Shade(m, -0.4f));
      }
      l.eyeY = 0.1f;
      l.eyeGap = 0.26f;
      l.eyeSize = 0.11f;
      l.mouthY = -0.34f;
      break;
    }
    case Alien:
      for (float side : {-1.0f, 1.0f}) {
        cv.Fill(Capsule{{side * 0.2f, 0.5f}, {side * 0.42f, 0.86f}, 0.05f}, Shade(m, -0.3f));
        Glossy(cv, Circle{{side * 0.42f, 0.88f}, 0.09f}, Shade(m, 0.2f), 0.03f, 0.6f);
      }
      // Joined into one shape so that the skull and the narrower chin share one outline for shadow
      // and gloss.
      Base(cv, Join(Ellipse{{0.0f, 0.02f}, {0.66f, 0.58f}}, Ellipse{{0.0f, -0.34f}, {0.36f, 0.42f}}), m);
      if (variant < 2) {  // the classic big black eyes
        for (float side : {-1.0f, 1.0f}) {
          cv.Fill(Ellipse{{side * 0.28f, 0.04f}, {0.2f, 0.13f}, side * -0.5f}, a);
          cv.Fill(Ellipse{{side * 0.24f, 0.09f}, {0.06f, 0.035f}, side * -0.5f}, WithAlpha(kWhite, 0.8f));
        }
        // Tells Face to skip DrawEyes, as the eyes are already there. DrawExtra then falls back to
        // a size of 0.13.
        l.eyeSize = 0.0f;
      }
      l.eyeY = 0.06f;
      l.mouthY = -0.4f;
      l.mouthW = 0.18f;
      break;
    case Kid: {
      for (float side : {-1.0f, 1.0f}) Base(cv, Circle{{side * 0.68f, -0.1f}, 0.13f}, m);
      Base(cv, kFace, m);
      // Hair: a cap over the top of the head and a fringe.
      const auto cap = Meet(Inflate(kFace, 0.05f), RoundRect{{0.0f, 0.55f}, {0.9f, 0.38f}});
      // The hair is the head grown by 0.05 and cut off below y = 0.55 - 0.38 = 0.17; the fringe
      // circles then break up that straight edge.
      Glossy(cv, cap, a, 0.05f, 0.35f);
      for (float x : {-0.3f, 0.0f, 0.3f}) Glossy(cv, Circle{{x + (variant % 2 ? 0.08f : -0.08f), 0.25f}, 0.17f}, a, 0.04f, 0.0f);
      if (variant == 3) {
        for (float side : {-1.0f, 1.0f}) Glossy(cv, Circle{{side * 0.7f, 0.35f}, 0.16f}, a, 0.04f, 0.3f);
      }
      l.eyeY = -0.02f;
      l.mouthY = -0.38f;
      l.mouthW = 0.22f;
      break;
    }
    case Clown:
      for (float side : {-1.0f, 1.0f}) {
        for (vec2 tuft : {vec2(0.62f, 0.3f), vec2(0.78f, 0.02f), vec2(0.66f, -0.25f)}) {
          Base(cv, Circle{{side * tuft.x, tuft.y}, 0.19f}, a);
        }
      }
      Base(cv, kFace, m);
      for (float side : {-1.0f, 1.0f}) {
        // Regular puts its first corner at the top, so four sides give a diamond rather than an
        // upright square.
        cv.Fill(RoundPolygon{Regular({side * 0.27f, 0.06f}, 0.2f, 4), 0.02f}, WithAlpha(Hex(0x4FA3FF), 0.55f));
      }
      cv.Fill(Ellipse{{0.0f, -0.44f}, {0.34f, 0.16f}}, WithAlpha(Hex(0xFF4D5E), 0.5f));
      l.eyeY = 0.06f;
      l.mouthY = -0.42f;
      l.mouthW = 0.28f;
      break;
    case Devil:
      for (float side : {-1.0f, 1.0f}) {
        const RoundPolygon horn{
            Polygon{{{side * 0.18f, 0.5f}, {side * 0.42f, 0.62f}, {side * 0.62f, 0.98f}, {side * 0.5f, 0.42f}}}, 0.03f};
        Base(cv, horn, a);
      }
      Base(cv, kFace, m);
      cv.Fill(Polygon{{{-0.1f, -0.66f}, {0.1f, -0.66f}, {0.0f, -0.9f}}}, Shade(m, -0.5f));
      for (float side : {-1.0f, 1.0f}) {
        // The inner ends lie at 0.26 and the outer ends at 0.38, which gives the brows a scowl.
        cv.Fill(Capsule{{side * 0.08f, 0.26f}, {side * 0.42f, 0.38f}, 0.07f}, Shade(m, -0.6f));
      }
      l.mouthY = -0.36f;
      break;
    case Lion: {
      // Even the notches of the mane, at radius 0.8, lie outside the head's 0.62, so the mane
      // shows all the way round.
      const RoundPolygon mane{Star({0.0f, -0.05f}, 0.98f, 0.8f, 14), 0.05f};
      Base(cv, mane, a);
      Base(cv, Circle{{0.0f, -0.08f}, 0.62f}, m);
      for (float side : {-1.0f, 1.0f}) Base(cv, Circle{{side * 0.42f, 0.4f}, 0.13f}, m);
      // Centres at 0.13 with a half-width of 0.16 make the two pads overlap in the middle and read
      // as one muzzle.
      for (float side : {-1.0f, 1.0f}) cv.Fill(Ellipse{{side * 0.13f, -0.3f}, {0.16f, 0.13f}}, Shade(m, 0.55f));
      Nose(cv, {0.0f, -0.17f}, 0.08f, Hex(0x6B3A2A));
      for (float side : {-1.0f, 1.0f}) {
        for (vec2 d : {vec2(0.12f, -0.27f), vec2(0.2f, -0.32f), vec2(0.14f, -0.36f)}) {
          cv.Fill(Circle{{side * d.x, d.y}, 0.018f}, Shade(m, -0.5f));
        }
      }
      l.eyeY = 0.08f;
      l.eyeGap = 0.24f;
      l.eyeSize = 0.12f;
      l.mouthY = -0.46f;
      l.mouthW = 0.2f;
      break;
    }
  }
  return l;
}

}  // namespace

// Chooses the look, lets DrawKind paint the head, then adds eyes, mouth, clown nose and extra at
// the places in the returned Layout. This is also the painting order, so moving a step changes
// what covers what.
Image Face(int index, int size) {
  Canvas cv(size);
  // In C++ the remainder of a negative number is negative, so it is shifted and reduced again: -1
  // gives 63, and 64 gives 0.
  const int i = ((index % kFaceMasks) + kFaceMasks) % kFaceMasks;
  // Index 37 gives kind 5, Panda, and look 37 / 16 = 2.
  const auto kind = static_cast<Kind>(i % kKinds);
  const int variant = i / kKinds;
  const auto& colours = kColours[static_cast<size_t>(kind)][static_cast<size_t>(variant)];
  Look look{Hex(colours[0]), Hex(colours[1]), 0, 0, None};
  // Spread the eyes, mouths and extras so that neighbours differ in all three.
  look.eyes = (i * 3 + variant) % kEyeStyles;
  // For index 37 the eyes are (111 + 2) % 10 = 3 and the mouth is (185 + 4) % 9 = 0.
  look.mouth = (i * 5 + variant * 2) % kMouthStyles;
  // 16 is a multiple of 8, so i alone would give all four looks of a kind the same extra. The
  // variant term shifts them by 0, 3, 6 and 1: the pandas get Freckles, None, Shades and Bow.
  look.extra = (i + variant * 3) % kExtras;
  // Mask 26 is such a case: (26 + 3) % 8 = 5, Freckles, becomes Blush.
  if (kind == Robot) look.extra = look.extra == Moustache || look.extra == Freckles ? Blush : look.extra;

  const Layout l = DrawKind(cv, kind, look, variant);
  // The exact comparison works because DrawKind assigns a literal 0. Mask 41, for example, would
  // get Brows, as 47 % 8 = 7, but both brows would land on the same spot, so it gets Blush.
  const bool single = l.eyeGap == 0.0f;
  // Glasses and brows want two eyes.
  if (single && (look.extra == Glasses || look.extra == Shades || look.extra == Brows)) look.extra = Blush;
  if (l.eyeSize > 0.0f && look.extra != Shades) {
    const vec2 left{-l.eyeGap, l.eyeY};
    const vec2 right{l.eyeGap, l.eyeY};
    // With a single eye, left and right are the same point and only styles 0 and 1 are used.
    DrawEyes(cv, single ? look.eyes % 2 : look.eyes, left, right, l.eyeSize, look.main);
  }
  if (l.mouth) DrawMouth(cv, look.mouth, {0.0f, l.mouthY}, l.mouthW);
  // Painted after the mouth to lie on top of it, but before the extra, so that the shades of mask
  // 45 cross the nose.
  if (kind == Clown) Glossy(cv, Circle{{0.0f, -0.16f}, 0.13f}, Hex(0xFF3B3B), 0.03f, 0.6f);
  DrawExtra(cv, look.extra, l, look);
  return cv.ToImage();
}

}  // namespace zk::art::draw
