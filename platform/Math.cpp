/*
 * Converts between Euler degrees and quaternions and builds rotations from an axis or a facing
 * direction. Degrees become radians on the way into glm, and ToEulerDegrees folds its results
 * through NormalizeDegrees on the way out.
 */
#include "platform/Math.h"

#include <cmath>

namespace fh {
namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;
}  // namespace

float NormalizeDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // Adding 360 to a tiny negative remainder such as -1e-6 rounds to exactly 360 in float, which
  // must become 0 to stay in the half-open range.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  const float len = glm::length(axis);
  if (len <= 0.0f) return kIdentity;
  return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quat FromEulerDegrees(const Vec3& degrees) {
  const Quat yaw = glm::angleAxis(degrees.y * kDegToRad, kUp);
  const Quat pitch = glm::angleAxis(degrees.x * kDegToRad, kRight);
  const Quat roll = glm::angleAxis(degrees.z * kDegToRad, kForward);
  return yaw * pitch * roll;
}

Vec3 ToEulerDegrees(const Quat& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float r12 = m[2][1];
  // Rounding can push the element slightly past 1, where asin would return NaN.
  const float sx = glm::clamp(-r12, -1.0f, 1.0f);
  float pitch = std::asin(sx);
  float yaw = 0.0f;
  float roll = 0.0f;
  if (std::fabs(sx) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near a pitch of +-90 degrees both atan2 arguments above approach zero, so roll stays 0 and
    // yaw carries the whole turn.
    yaw = std::atan2(-m[0][2], m[0][0]);
  }
  return {NormalizeDegrees(pitch * kRadToDeg), NormalizeDegrees(yaw * kRadToDeg),
          NormalizeDegrees(roll * kRadToDeg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len <= 0.0f) return kIdentity;
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight along up: any right axis will do.
    r = glm::cross(std::fabs(f.x) < 0.9f ? kRight : kForward, f);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace fh
