/*
 * Turns a pose into bone and skinning matrices in one walk from parent to child, and blends two
 * poses.
 */
#include "art/Skeleton.h"

#include <glm/gtc/matrix_transform.hpp>

namespace fh::art {

void ComposePose(const Skeleton& s, const Pose& pose, std::span<glm::mat4, kBoneCount> out) {
  for (int b = 0; b < kBoneCount; ++b) {
    const Vec3 offset = b == kPelvis ? s.restOffset[b] + pose.rootShift : s.restOffset[b];
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(pose.rotation[b]);
    out[b] = b == kPelvis ? local : out[s.parent[b]] * local;
  }
}

void SkinMatrices(const Skeleton& s, const Pose& pose, std::span<glm::mat4, kBoneCount> out) {
  ComposePose(s, pose, out);
  // Rest rotations are identity, so the inverse rest matrix is just a shift by minus the joint.
  for (int b = 0; b < kBoneCount; ++b) out[b] = out[b] * glm::translate(glm::mat4(1.0f), -s.restJoint[b]);
}

Pose BlendPoses(const Pose& a, const Pose& b, float w) {
  Pose p;
  for (int i = 0; i < kBoneCount; ++i) {
    Quat qb = b.rotation[i];
    // q and -q are the same rotation; the flip keeps the blend on the shorter arc.
    if (glm::dot(a.rotation[i], qb) < 0.0f) qb = -qb;
    p.rotation[i] = glm::normalize(a.rotation[i] * (1.0f - w) + qb * w);
  }
  p.rootShift = glm::mix(a.rootShift, b.rootShift, w);
  return p;
}

}  // namespace fh::art
