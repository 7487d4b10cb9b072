#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zk::test
