#pragma once
// The small skeleton every quadruped shares: a pelvis at the root, the chest, neck, head and jaw
// in front of it, the tail behind, and two bones per leg. Bones are numbered as in QuadBone;
// a parent always comes before its children, so a pose is composed in one pass in order.
//
// The rest (bind) pose has every local rotation at identity, so a bone's rest offset from its
// parent is also its rest direction in the model's frame (metres; +z forward, +y up, +x to the
// animal's right, as the engine's frame is left-handed).
#include <array>
#include <cstdint>
#include <span>

#include "platform/Math.h"

namespace fh::art {

enum QuadBone : int {
  kPelvis, kChest, kNeck, kHead, kJaw, kTail,
  kFrontLeftUpper, kFrontLeftLower, kFrontRightUpper, kFrontRightLower,
  kBackLeftUpper, kBackLeftLower, kBackRightUpper, kBackRightLower,
  kBoneCount
};

// The four legs' upper bones (the lower bone is the next one), in the order FL, FR, BL, BR.
inline constexpr std::array<int, 4> kLegUpper = {kFrontLeftUpper, kFrontRightUpper, kBackLeftUpper, kBackRightUpper};

struct Skeleton {
  std::array<int, kBoneCount> parent{};
  std::array<Vec3, kBoneCount> restOffset{};  // from the parent's joint (the pelvis: from the model's origin)
  std::array<Vec3, kBoneCount> restJoint{};   // the joint in the model's frame at rest
  std::array<Vec3, 4> restFoot{};             // each leg's foot (the end of its lower bone) at rest
};

// A pose: each bone's rotation relative to its parent, and the pelvis moved from its rest place.
struct Pose {
  std::array<Quat, kBoneCount> rotation;
  Vec3 rootShift{0.0f};
  Pose() { rotation.fill(Quat(1.0f, 0.0f, 0.0f, 0.0f)); }
};

// Each bone's model-space matrix for `pose` (joint transform, not yet times the inverse bind).
void ComposePose(const Skeleton& skeleton, const Pose& pose, std::span<glm::mat4, kBoneCount> out);

// The skinning matrices of `pose`: model-space bone matrix times the inverse of its rest matrix,
// so a vertex at rest maps to itself under the rest pose.
void SkinMatrices(const Skeleton& skeleton, const Pose& pose, std::span<glm::mat4, kBoneCount> out);

// A pose between `a` (w = 0) and `b` (w = 1): rotations by shortest-path normalised lerp.
Pose BlendPoses(const Pose& a, const Pose& b, float w);

}  // namespace fh::art
