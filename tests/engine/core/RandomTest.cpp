/*
 * Checks the ranges and repeatability of seeded random draws, and the rounding of halves to the
 * even neighbour. Fixed seeds make each run see the same draws.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Rounding.h"

namespace zk::test {
namespace {

TEST(Random, IntegerDrawNeverYieldsTheUpperBound) {
  Random random(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int n = random.Range(3, 7);
    ASSERT_GE(n, 3);
    ASSERT_LE(n, 6);
    seen.insert(n);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  // An empty or reversed range gives its first argument back.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(-3, -2), -3);
}

TEST(Random, FloatDrawStaysWithinBothEnds) {
  Random random(2);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 200000; ++i) {
    const float x = random.Range(-2.0f, 3.0f);
    ASSERT_GE(x, -2.0f);
    ASSERT_LE(x, 3.0f);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  // Staying in range is not enough: over 200000 draws the results must also come close to both
  // ends.
  EXPECT_LT(lo, -1.999f);
  EXPECT_GT(hi, 2.999f);
  EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Random, GeometricDraws) {
  Random random(3);
  for (int i = 0; i < 1000; ++i) {
    // The small margin allows for float error in the length.
    ASSERT_LE(glm::length(random.insideUnitSphere()), 1.0f + 1e-6f);
    ASSERT_NEAR(glm::length(random.onUnitSphere()), 1.0f, 1e-5f);
    ASSERT_LE(glm::length(random.insideUnitCircle()), 1.0f + 1e-6f);
  }
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, double> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2},
                                             {3.5, 4}, {66.5, 66}, {26.5, 26}, {2.49, 2}, {2.51, 3}, {-2.6, -3}};
  for (auto [x, expected] : cases) EXPECT_EQ(RoundHalfEven(x), expected) << x;
  // A pellet's gain rounds the single-precision product, widened. 5 x 5.3f and
  // 5 x 13.3f come out as exact halves and go to the even neighbour;
  // 2.5f x 5.3f and 2.5f x 13.3f are exactly 13.25 and 33.25.
  struct Product {
    float value, factor;
    int rounded;
  };
  const Product products[] = {{5.0f, 5.3f, 26}, {5.0f, 13.3f, 66}, {2.5f, 5.3f, 13}, {2.5f, 13.3f, 33}};
  for (const Product& p : products) {
    // The product must be rounded to float before it is widened. 5.3f is really about 5.3000002,
    // so a product taken in double would be about 26.500001 and round to 27, while the float
    // product is exactly 26.5 and gives 26.
    const float product = p.value * p.factor;
    EXPECT_EQ(RoundToInt(static_cast<double>(product)), p.rounded) << p.value << " x " << p.factor;
  }
  EXPECT_EQ(2.5f * 5.3f, 13.25f);
  EXPECT_EQ(5.0f * 5.3f, 26.5f);
}

}  // namespace
}  // namespace zk::test
