/*
 * Checks bilinear sampling on a 2 x 2 picture small enough for each expected colour to be worked
 * out by hand. A table runs points that must yield a colour under clamp, repeat and border
 * wrapping, and a second test covers points that must yield none. Both build the same picture, and
 * colours are compared channel by channel.
 */
#include "engine/render/Sampling.h"

#include <gtest/gtest.h>

#include <limits>

namespace zk {
namespace {

// 2 x 2: red, green on top; blue, white below.
Image Quad() {
  Image image(2, 2);
  // Red is the lowest byte and alpha the highest, so 0xff0000ff samples as {1, 0, 0, 1}.
  image.at(0, 0) = 0xff0000ffu;
  image.at(1, 0) = 0xff00ff00u;
  image.at(0, 1) = 0xffff0000u;
  image.at(1, 1) = 0xffffffffu;
  return image;
}

void ExpectNear(const Color& got, const Color& want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
  EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

TEST(Sampling, BilinearBlendsThePixelCentresAroundThePoint) {
  const Image image = Quad();
  struct Case {
    const char* what;
    float u, v;
    WrapMode wrap;
    Color want;
  };
  // Pixel centres lie at 0.25 and 0.75 on each axis, so u = 0.5 takes half of each column. Under
  // repeat, u = 0 is midway between the right column's centre, wrapped to -0.25, and the left
  // one's at 0.25.
  const Case cases[] = {
      {"a pixel's centre is that pixel", 0.25f, 0.25f, WrapMode::Clamp, {1, 0, 0, 1}},
      {"midway along the top row", 0.5f, 0.25f, WrapMode::Clamp, {0.5f, 0.5f, 0, 1}},
      {"the middle of all four", 0.5f, 0.5f, WrapMode::Clamp, {0.5f, 0.5f, 0.5f, 1}},
      {"the top-left corner clamps to its pixel", 0.0f, 0.0f, WrapMode::Clamp, {1, 0, 0, 1}},
      {"far right clamps to the edge column", 7.0f, 0.25f, WrapMode::Clamp, {0, 1, 0, 1}},
      {"repeat: one picture further is the same point", 1.25f, 1.25f, WrapMode::Repeat, {1, 0, 0, 1}},
      {"repeat: the left edge blends with the right column", 0.0f, 0.25f, WrapMode::Repeat, {0.5f, 0.5f, 0, 1}},
      {"border: inside reads as clamp does", 1.0f, 1.0f, WrapMode::Border, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    const std::optional<Color> got = SampleBilinear(image, c.u, c.v, c.wrap);
    // Stops the test before an empty result is dereferenced.
    ASSERT_TRUE(got.has_value()) << c.what;
    ExpectNear(*got, c.want, c.what);
  }
}

TEST(Sampling, NothingOffABorderPictureOrAtANonFinitePoint) {
  const Image image = Quad();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(SampleBilinear(image, -0.01f, 0.5f, WrapMode::Border));
  EXPECT_FALSE(SampleBilinear(image, 0.5f, 1.01f, WrapMode::Border));
  EXPECT_FALSE(SampleBilinear(image, nan, 0.5f, WrapMode::Repeat));
  EXPECT_FALSE(SampleBilinear(image, std::numeric_limits<float>::infinity(), 0.5f, WrapMode::Clamp));
  EXPECT_FALSE(SampleBilinear(Image{}, 0.5f, 0.5f, WrapMode::Clamp)) << "an empty picture";
}

}  // namespace
}  // namespace zk
