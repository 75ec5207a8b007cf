#pragma once
// Vectors, rotations and the engine's axis conventions.
//
// Axes: +Y is up, +Z is an object's forward, +X its right. A positive yaw (rotation about +Y)
// turns forward from +Z toward +X, so a yaw of 90 degrees faces +X. Euler angles are in degrees,
// (x = pitch, y = yaw, z = roll), applied roll first, then pitch, then yaw: q = yaw * pitch * roll.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace fh {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

// The smallest float step above zero that the game compares against (the stick's dead centre).
inline constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Euler degrees (pitch, yaw, roll) to a rotation, and back. The way back gives each angle in
// [0, 360); a pitch of exactly +-90 degrees folds the roll into the yaw.
Quat FromEulerDegrees(const Vec3& degrees);
Vec3 ToEulerDegrees(const Quat& q);

// Rotation by an angle in degrees about an axis (need not be normalised; zero axis gives identity).
Quat AngleAxis(float degrees, const Vec3& axis);

// The rotation whose forward points along `forward` with its up as close to `up` as possible.
// A zero forward keeps the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);

// glm::inverse(q) to the bit, leaving out its four divisions when q's squared length is exactly
// one (a division by one changes nothing): the usual case of a rotation that has been normalised.
inline Quat InverseRotation(const Quat& q) {
  const float lengthSquared = glm::dot(q, q);
  return lengthSquared == 1.0f ? glm::conjugate(q) : glm::conjugate(q) / lengthSquared;
}

// An angle in degrees folded into [0, 360).
float NormalizeDegrees(float degrees);

}  // namespace fh
