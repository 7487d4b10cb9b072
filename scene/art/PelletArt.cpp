// Food pellets: small bright things with a halo, each look its own shape and colour.
#include <array>

#include "scene/art/Drawings.h"
#include "scene/art/Style.h"

namespace zk::art::draw {
namespace {

// Paints a food pellet on a fresh canvas: the look number is wrapped, picks a colour from this
// table and a shape from the switch in Pellet, and the shape goes over a halo of that colour.
// Table order and case order must therefore match, with the last entry belonging to the default
// case. Gems go through Faceted, orbs through Orb, and the other shapes through the shared Glossy
// style. PelletShadow makes a separate soft dark ellipse.
constexpr std::array<uint32_t, kPelletLooks> kColours = {
    0x35E8FF,  // cyan orb
    0xFF4FB8,  // pink gem
    0xFFD62E,  // yellow star
    0x7CFF4F,  // lime orb with a ring
    0x4F7BFF,  // blue hexagon gem
    0xFF4A4A,  // red heart
    0xB45CFF,  // violet sparkle
    0xFF9A2E,  // orange drop
};

void Halo(Canvas& cv, const Rgba& c) {
  // The colour fades to zero alpha at radius 1, so the halo shows no hard edge there.
  cv.Fill(Circle{{0.0f, 0.0f}, 1.0f}, Radial{{0.0f, 0.0f}, 1.0f, WithAlpha(Shade(c, 0.3f), 0.7f), WithAlpha(c, 0.0f), 0.6f});
}

// Facets: the polygon split into wedges from its centre, lit by how much each faces the upper left.
void Faceted(Canvas& cv, const Polygon& outline, vec2 centre, const Rgba& c) {
  cv.Fill(Inflate(outline, 0.05f), Shade(c, -0.45f));
  const size_t n = outline.v.size();
  for (size_t i = 0; i < n; ++i) {
    const vec2 a = outline.v[i];
    const vec2 b = outline.v[(i + 1) % n];
    // The tiny offset keeps normalize from dividing by zero when an edge's midpoint falls exactly
    // on the centre.
    const vec2 mid = glm::normalize((a + b) * 0.5f - centre + vec2(1e-4f));
    // The dot product of two unit vectors runs from -1 to 1, so shading goes from -0.45 for a
    // wedge facing lower right to 0.45 for one facing upper left.
    const float light = glm::dot(mid, glm::normalize(vec2(-0.6f, 0.8f)));
    cv.Fill(Polygon{{centre, a, b}}, Shade(c, light * 0.45f));
  }
  cv.Fill(Inflate(Regular(centre, 0.16f, static_cast<int>(n)), 0.0f), Shade(c, 0.55f));
}

void Orb(Canvas& cv, float r, const Rgba& c) {
  const Circle ball{{0.0f, 0.0f}, r};
  Glossy(cv, ball, c, 0.06f, 0.7f);
  cv.Fill(Circle{{0.0f, 0.0f}, r * 0.5f}, Radial{{0.0f, 0.0f}, r * 0.5f, WithAlpha(kWhite, 0.55f), WithAlpha(kWhite, 0.0f)});
}

}  // namespace

Image Pellet(int look, int size) {
  Canvas cv(size);
  // Wrapping also keeps the table index valid for negative numbers: -1 picks the last look.
  const int i = ((look % kPelletLooks) + kPelletLooks) % kPelletLooks;
  const Rgba c = Hex(kColours[static_cast<size_t>(i)]);
  Halo(cv, c);
  switch (i) {
    case 0:
      Orb(cv, 0.5f, c);
      break;
    case 1: {
      const Polygon gem{{{0.0f, 0.62f}, {0.5f, 0.12f}, {0.0f, -0.62f}, {-0.5f, 0.12f}}};
      Faceted(cv, gem, {0.0f, 0.08f}, c);
      break;
    }
    case 2: {
      const RoundPolygon star{Star({0.0f, 0.0f}, 0.66f, 0.3f, 5), 0.05f};
      Glossy(cv, star, c, 0.06f, 0.6f);
      cv.Fill(Circle{{-0.1f, 0.05f}, 0.06f}, kInk);
      cv.Fill(Circle{{0.1f, 0.05f}, 0.06f}, kInk);
      break;
    }
    case 3:
      Orb(cv, 0.42f, c);
      // The cut removes the ring where it lies both in the upper half and within 0.44 of the
      // centre, just over the orb's 0.42. The ring so seems to pass behind the orb at the top and
      // in front of it below.
      cv.Fill(Meet(Stroke(Ellipse{{0.0f, 0.0f}, {0.7f, 0.2f}, -0.35f}, 0.09f),
                   Cut(Circle{{0.0f, 0.0f}, 1.0f}, Intersect<Circle, RoundRect>{Circle{{0.0f, 0.0f}, 0.44f},
                                                                                RoundRect{{0.0f, 0.5f}, {1.0f, 0.5f}}})),
              Shade(c, 0.5f));
      break;
    case 4:
      Faceted(cv, Regular({0.0f, 0.0f}, 0.58f, 6, 0.52f), {0.0f, 0.0f}, c);
      break;
    case 5:
      Glossy(cv, Heart{{0.0f, 0.0f}, 1.05f}, c, 0.06f, 0.6f);
      break;
    case 6: {
      const RoundPolygon sparkle{Star({0.0f, 0.0f}, 0.72f, 0.2f, 4), 0.03f};
      Glossy(cv, sparkle, c, 0.05f, 0.5f);
      cv.Fill(Circle{{0.0f, 0.0f}, 0.16f}, WithAlpha(kWhite, 0.85f));
      cv.Fill(RoundPolygon{Star({0.55f, 0.55f}, 0.2f, 0.05f, 4), 0.01f}, WithAlpha(kWhite, 0.9f));
      break;
    }
    default: {
      // At y = 0.06 the circle is about 0.37 wide to each side, the same as the triangle's base,
      // so the tip joins the round part without a step.
      const auto drop = Join(Circle{{0.0f, -0.14f}, 0.42f}, Polygon{{{0.0f, 0.7f}, {0.37f, 0.06f}, {-0.37f, 0.06f}}});
      Glossy(cv, drop, c, 0.06f, 0.6f);
      break;
    }
  }
  return cv.ToImage();
}

Image PelletShadow(int size) {
  Canvas cv(size);
  cv.Fill(Ellipse{{0.0f, 0.0f}, {0.6f, 0.42f}}, Rgba{0.0f, 0.0f, 0.0f, 0.4f}, 1.0f, 0.35f);
  return cv.ToImage();
}

}  // namespace zk::art::draw
