#pragma once
// Angles in degrees; yaw is measured from +z towards +x about +y, so the
// forward vector of yaw θ is (sin θ, 0, cos θ).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zk {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

// Wraps an angle into [0, 360).
float WrapAngle360(float degrees);
// Rotation of the given Euler angles, applied z first, then x, then y.
quat QuatFromEuler(const vec3& degrees);
// Euler angles of a rotation, each in [0, 360).
vec3 EulerFromQuat(const quat& rotation);
// Rotation whose forward (+z) points along `forward` with +y kept up where possible.
quat LookRotation(const vec3& forward, const vec3& up = vec3(0, 1, 0));
// Yaw of a direction on the play field, in [0, 360).
float YawOf(const vec3& direction);
vec3 ForwardOfYaw(float yawDegrees);

// The share of a gap to close in a frame of `deltaTime` seconds for a follower
// tuned to close `share` per frame at `frameRate`: exactly `share` at that
// rate, and at any rate the same trailing distance behind a leader moving
// straight on (that is what sets a body's length).
float ShareForFrame(float share, float deltaTime, float frameRate);

}  // namespace zk
