#include "engine/core/MathUtil.h"

#include <cmath>

namespace zk {

namespace {

// The shortcuts below skip a library call only where its result is exact and
// known (fmod(x, y) = x for |x| < |y|; sin, asin, atan2(·, y > 0) keep ±0;
// cos(±0) = 1), so every result is bit for bit that of the full call.
float Fmod360(float degrees) { return std::abs(degrees) < 360.0f ? degrees : std::fmod(degrees, 360.0f); }

quat AngleAxis(float radians, const vec3& axis) {
  const float half = radians * 0.5f;
  if (half == 0.0f) return quat(1.0f, axis * half);
  return quat(std::cos(half), axis * std::sin(half));
}

float Asin(float x) { return x == 0.0f ? x : std::asin(x); }
float Atan2(float y, float x) { return y == 0.0f && x > 0.0f ? y : std::atan2(y, x); }

}  // namespace

float WrapAngle360(float degrees) {
  float wrapped = Fmod360(degrees);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 360.0f) wrapped = 0.0f;  // fmod of a tiny negative can round up to 360
  return wrapped;
}

quat QuatFromEuler(const vec3& degrees) {
  const quat qx = AngleAxis(degrees.x * kDegToRad, vec3(1, 0, 0));
  const quat qy = AngleAxis(degrees.y * kDegToRad, vec3(0, 1, 0));
  const quat qz = AngleAxis(degrees.z * kDegToRad, vec3(0, 0, 1));
  return qy * qx * qz;
}

vec3 EulerFromQuat(const quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // glm is column-major: m[col][row]. For R = Ry·Rx·Rz, R(1,2) = −sin x.
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = Asin(sinX);
  float y;
  float z;
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = Atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold the roll into the yaw
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {WrapAngle360(x * kRadToDeg), WrapAngle360(y * kRadToDeg), WrapAngle360(z * kRadToDeg)};
}

quat LookRotation(const vec3& forward, const vec3& up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return quat(1, 0, 0, 0);
  const vec3 f = forward / length;
  vec3 right = glm::cross(up, f);
  if (glm::length(right) < 1e-6f) right = glm::cross(vec3(0, 0, 1), f);  // looking straight up or down
  right = glm::normalize(right);
  const vec3 u = glm::cross(f, right);
  return glm::quat_cast(glm::mat3(right, u, f));
}

float YawOf(const vec3& direction) { return WrapAngle360(std::atan2(direction.x, direction.z) * kRadToDeg); }

vec3 ForwardOfYaw(float yawDegrees) {
  const float r = yawDegrees * kDegToRad;
  return {std::sin(r), 0.0f, std::cos(r)};
}

float ShareForFrame(float share, float deltaTime, float frameRate) {
  if (!(share > 0.0f) || !(deltaTime > 0.0f) || !(frameRate > 0.0f)) return 0.0f;
  if (share >= 1.0f) return 1.0f;
  const float frames = deltaTime * frameRate;
  // The tuned rate itself, within a timer's jitter, keeps the tuned share bit for bit.
  constexpr float kSameRate = 1e-4f;
  if (std::abs(frames - 1.0f) < kSameRate) return share;
  // Behind a steady leader the gap settles at (1 - s) / s of one frame's travel: the same
  // distance at every rate when the share grows with the frames' worth of time.
  const float moved = frames * share;
  return moved / (moved + 1.0f - share);
}

}  // namespace zk
