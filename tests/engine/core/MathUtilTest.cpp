#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "engine/core/MathUtil.h"
#include "engine/scene/Scene.h"

namespace zk::test {
namespace {

TEST(MathUtil, YawForwardAndEulerReadBack) {
  const std::pair<float, vec3> cases[] = {
      {0.0f, {0, 0, 1}}, {90.0f, {1, 0, 0}}, {180.0f, {0, 0, -1}}, {270.0f, {-1, 0, 0}}};
  for (auto [yaw, forward] : cases) {
    const vec3 f = QuatFromEuler({0, yaw, 0}) * vec3(0, 0, 1);
    EXPECT_NEAR(glm::distance(f, forward), 0.0f, 1e-5f) << yaw;
    EXPECT_NEAR(glm::distance(ForwardOfYaw(yaw), forward), 0.0f, 1e-5f) << yaw;
    EXPECT_NEAR(YawOf(forward), yaw, 1e-3f);
  }
  // Negative and large angles read back in [0, 360).
  const vec3 e = EulerFromQuat(QuatFromEuler({10, -30, 400}));
  EXPECT_NEAR(e.x, 10.0f, 1e-3f);
  EXPECT_NEAR(e.y, 330.0f, 1e-3f);
  EXPECT_NEAR(e.z, 40.0f, 1e-3f);
  EXPECT_EQ(WrapAngle360(-1e-8f), 0.0f);
}

template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The library calls in full, as the shortcuts must reproduce them.
quat PlainQuatFromEuler(const vec3& d) {
  return glm::angleAxis(d.y * kDegToRad, vec3(0, 1, 0)) * glm::angleAxis(d.x * kDegToRad, vec3(1, 0, 0)) *
         glm::angleAxis(d.z * kDegToRad, vec3(0, 0, 1));
}
float PlainWrap(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  if (w < 0.0f) w += 360.0f;
  if (w >= 360.0f) w = 0.0f;
  return w;
}
vec3 PlainEulerFromQuat(const quat& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sinX);
  float y = std::atan2(-m[0][2], m[0][0]);
  float z = 0.0f;
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  }
  return {PlainWrap(x * kRadToDeg), PlainWrap(y * kRadToDeg), PlainWrap(z * kRadToDeg)};
}

TEST(MathUtil, AngleShortcutsGiveTheLibraryResultsToTheBit) {
  // Pure yaws (the zero shortcuts), signed zeros, tilts and large angles: the
  // seeded game replays only while these agree to the bit.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
  const float specials[] = {0.0f, -0.0f, 1e-30f, 359.99997f, 360.0f, -360.0f, 180.0f, 90.0f};
  for (int i = 0; i < 20000; ++i) {
    vec3 d{angle(rng), angle(rng), angle(rng)};
    if (i % 3 == 0) d.x = specials[static_cast<size_t>(i / 3) % std::size(specials)];
    if (i % 2 == 0) d.z = specials[static_cast<size_t>(i / 2) % std::size(specials)];
    if (i % 5 == 0) d.y = specials[static_cast<size_t>(i / 5) % std::size(specials)];
    const quat q = QuatFromEuler(d);
    ASSERT_TRUE(SameBits(q, PlainQuatFromEuler(d))) << d.x << " " << d.y << " " << d.z;
    ASSERT_TRUE(SameBits(EulerFromQuat(q), PlainEulerFromQuat(q))) << d.x << " " << d.y << " " << d.z;
    ASSERT_TRUE(SameBits(WrapAngle360(d.y), PlainWrap(d.y))) << d.y;
  }
}

TEST(MathUtil, LookRotationPointsForwardAlongTheDirection) {
  const vec3 dirs[] = {{1, 0, 1}, {0, 0, -1}, {-3, 0, 0.5f}, {0, 1, 0}};
  for (vec3 d : dirs) {
    const vec3 f = LookRotation(d) * vec3(0, 0, 1);
    EXPECT_NEAR(glm::distance(f, glm::normalize(d)), 0.0f, 1e-5f);
  }
}

TEST(Transform, WorldAndLocalThroughAParent) {
  Scene scene;
  SceneObject* parent = scene.CreateObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale(vec3(2.0f));
  SceneObject* child = scene.CreateObject("child", parent);
  child->transform().SetLocalPosition({0, 0, 1});
  EXPECT_NEAR(glm::distance(child->transform().position(), vec3(12, 0, 0)), 0.0f, 1e-5f);
  child->transform().SetPosition({10, 0, -4});
  EXPECT_NEAR(glm::distance(child->transform().localPosition(), vec3(2, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(child->transform().eulerAngles().y, 90.0f, 1e-3f);
  // Reparenting keeps the world pose.
  child->SetParent(nullptr);
  EXPECT_NEAR(glm::distance(child->transform().position(), vec3(10, 0, -4)), 0.0f, 1e-5f);
  EXPECT_NEAR(child->transform().lossyScale().x, 2.0f, 1e-5f);
}

// World values worked out from the local ones alone, nothing kept.
vec3 FreshPosition(const Transform& t) { return t.parent() ? t.parent()->TransformPoint(t.localPosition()) : t.localPosition(); }
quat FreshRotation(const Transform& t) { return t.parent() ? FreshRotation(*t.parent()) * t.localRotation() : t.localRotation(); }
vec3 FreshScale(const Transform& t) { return t.parent() ? FreshScale(*t.parent()) * t.localScale() : t.localScale(); }

TEST(Transform, KeptWorldValuesMatchFreshOnesAfterAnyChange) {
  // Three copies of a three-level tree get the same changes; the first is
  // read after each change (its kept values are reused), the second only at
  // the end, the third turns by Euler angles where the others set a yaw.
  // Moves keep rotations and scales, turns and scales keep the object's own
  // position, a set position under an identity root is kept at once, a yaw
  // given again is not worked out again: a stale value would show here, at
  // each step against the local values and the third tree.
  Scene scene;
  SceneObject* nodes[3][4];
  for (auto& tree : nodes) {
    tree[0] = scene.CreateObject("root");
    tree[1] = scene.CreateObject("a", tree[0]);
    tree[2] = scene.CreateObject("b", tree[1]);
    tree[3] = scene.CreateObject("c", tree[0]);
  }
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> v(-5.0f, 5.0f);
  std::uniform_int_distribution<int> pick(0, 3), op(0, 8);
  float lastYaw = 0.0f;  // given again now and then: the same yaw must still read fresh
  for (int step = 0; step < 3000; ++step) {
    const int n = pick(rng);
    const int what = op(rng);
    const vec3 value{v(rng), v(rng), v(rng)};
    for (auto& tree : nodes) {
      Transform& t = tree[n]->transform();
      switch (what) {
        case 0: t.SetPosition(value); break;
        case 1: t.SetLocalPosition(value); break;
        case 2: t.SetEulerAngles({0.0f, value.y * 36.0f, 0.0f}); break;
        case 3: t.SetLocalEulerAngles(value * 36.0f); break;
        case 4: t.SetLocalScale(glm::abs(value) + 0.5f); break;
        case 5:
        case 7: {
          if (what == 5) lastYaw = value.y * 36.0f;
          if (&tree == &nodes[2]) {
            t.SetEulerAngles({0.0f, lastYaw, 0.0f});
          } else {
            t.SetYaw(lastYaw);
          }
          break;
        }
        case 6:  // back to an identity root, whose children's points are the world's
          tree[0]->transform().SetLocalPosition(vec3(0.0f));
          tree[0]->transform().SetLocalRotation(quat(1, 0, 0, 0));
          tree[0]->transform().SetLocalScale(vec3(1.0f));
          break;
        default: t.SetRotation(QuatFromEuler(value * 10.0f)); break;
      }
    }
    const Transform& read = nodes[0][pick(rng)]->transform();
    switch (op(rng) % 4) {
      case 0: read.position(); break;
      case 1: read.rotation(); break;
      case 2: read.lossyScale(); break;
      default: read.eulerAngles(); break;
    }
    for (int k = 0; k < 4; ++k) {
      const Transform& t = nodes[0][k]->transform();
      ASSERT_TRUE(SameBits(t.position(), FreshPosition(t))) << "step " << step << " node " << k;
      ASSERT_TRUE(SameBits(t.rotation(), FreshRotation(t))) << "step " << step << " node " << k;
      ASSERT_TRUE(SameBits(t.lossyScale(), FreshScale(t))) << "step " << step << " node " << k;
      const Transform& byEuler = nodes[2][k]->transform();
      ASSERT_TRUE(SameBits(t.rotation(), byEuler.rotation())) << "step " << step << " node " << k;
      ASSERT_TRUE(SameBits(t.position(), byEuler.position())) << "step " << step << " node " << k;
    }
  }
  for (int n = 0; n < 4; ++n) {
    const Transform& kept = nodes[0][n]->transform();
    const Transform& fresh = nodes[1][n]->transform();
    EXPECT_TRUE(SameBits(kept.position(), fresh.position())) << n;
    EXPECT_TRUE(SameBits(kept.rotation(), fresh.rotation())) << n;
    EXPECT_TRUE(SameBits(kept.lossyScale(), fresh.lossyScale())) << n;
    EXPECT_TRUE(SameBits(kept.eulerAngles(), fresh.eulerAngles())) << n;
  }
}

}  // namespace
}  // namespace zk::test
