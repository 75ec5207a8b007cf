// The clips made in code: sampling is continuous and loops close, blending moves between two
// poses, walking feet stay put on the ground while the body covers ground, and the player
// cross-fades when the clip asked for changes.
#include <gtest/gtest.h>

#include <cmath>

#include "art/Clips.h"

namespace fh::art {
namespace {

// Where each foot is in the model's frame under `pose`.
std::array<Vec3, 4> Feet(const CreatureMesh& m, const Pose& pose) {
  std::array<glm::mat4, kBoneCount> skin;
  SkinMatrices(m.skeleton, pose, skin);
  std::array<Vec3, 4> feet;
  for (int leg = 0; leg < 4; ++leg)
    feet[static_cast<std::size_t>(leg)] =
        Vec3(skin[kLegUpper[static_cast<std::size_t>(leg)] + 1] * glm::vec4(m.skeleton.restFoot[static_cast<std::size_t>(leg)], 1.0f));
  return feet;
}

float PoseDistance(const Pose& a, const Pose& b) {
  float d = glm::length(a.rootShift - b.rootShift);
  for (int i = 0; i < kBoneCount; ++i) d += 1.0f - std::abs(glm::dot(a.rotation[i], b.rotation[i]));
  return d;
}

TEST(Clips, RestPoseSkinsToTheRestMesh) {
  const CreatureMesh m = BuildQuadruped(*FindQuadruped("deer"));
  std::array<glm::mat4, kBoneCount> skin;
  SkinMatrices(m.skeleton, Pose{}, skin);
  for (int b = 0; b < kBoneCount; ++b)
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(skin[b][c][r], c == r ? 1.0f : 0.0f, 1e-5f);
}

TEST(Clips, SamplingIsContinuousAndLoopsClose) {
  const CreatureMesh m = BuildQuadruped(*FindQuadruped("wolf"));
  const ClipSet clips = MakeClips(m);
  for (int c = 0; c < kClipCount; ++c) {
    SCOPED_TRACE(c);
    const ClipSamples& clip = clips.clips[static_cast<std::size_t>(c)];
    float worst = 0.0f;
    for (int i = 0; i < 400; ++i) {
      const float p = static_cast<float>(i) / 400.0f;
      worst = std::max(worst, PoseDistance(SampleClip(clip, p), SampleClip(clip, p + 0.0025f)));
    }
    EXPECT_LT(worst, 0.02f) << "a jump between neighbouring phases";
    if (clip.loop) {
      EXPECT_LT(PoseDistance(SampleClip(clip, 0.9999f), SampleClip(clip, 0.0f)), 0.01f);
    }
  }
  // A one-shot holds its ends.
  EXPECT_LT(PoseDistance(SampleClip(clips[Clip::Death], 3.0f), SampleClip(clips[Clip::Death], 1.0f)), 1e-6f);
}

TEST(Clips, BlendingGoesFromOnePoseToTheOther) {
  const CreatureMesh m = BuildQuadruped(*FindQuadruped("bear"));
  const ClipSet clips = MakeClips(m);
  const Pose a = SampleClip(clips[Clip::Idle], 0.3f), b = SampleClip(clips[Clip::Attack], 0.5f);
  EXPECT_LT(PoseDistance(BlendPoses(a, b, 0.0f), a), 1e-5f);
  EXPECT_LT(PoseDistance(BlendPoses(a, b, 1.0f), b), 1e-5f);
  const Pose mid = BlendPoses(a, b, 0.5f);
  EXPECT_GT(PoseDistance(mid, a), 0.2f * PoseDistance(a, b));
  EXPECT_GT(PoseDistance(mid, b), 0.2f * PoseDistance(a, b));

  // The one-pass skinning of a batch gives each request its own bones.
  const PoseRequest requests[] = {{Clip::Idle, 0.3f, Clip::Idle, 0.3f, 1.0f}, {Clip::Idle, 0.3f, Clip::Attack, 0.5f, 1.0f}};
  std::vector<glm::mat4> out(2 * kBoneCount);
  ComputeSkinning(m, clips, requests, out);
  std::array<glm::mat4, kBoneCount> expect;
  SkinMatrices(m.skeleton, b, expect);
  EXPECT_EQ(out[kBoneCount + kHead], expect[kHead]);
  EXPECT_NE(out[kHead], out[kBoneCount + kHead]);
}

// Where a joint of the skeleton is, in the model's frame, under `pose`.
Vec3 Joint(const CreatureMesh& m, const Pose& pose, int bone) {
  std::array<glm::mat4, kBoneCount> skin;
  SkinMatrices(m.skeleton, pose, skin);
  return Vec3(skin[bone] * glm::vec4(m.skeleton.restJoint[bone], 1.0f));
}

TEST(Clips, ABlowWindsUpBeforeItLandsAndTheWolfsBiteDipsAndSnaps) {
  for (const char* kind : {"bear", "deer", "fox"}) {
    SCOPED_TRACE(kind);
    const CreatureMesh m = BuildQuadruped(*FindQuadruped(kind));
    const ClipSet clips = MakeClips(m);
    const Vec3 restHead = Joint(m, Pose{}, kHead);
    const Pose windUp = SampleClip(clips[Clip::Attack], 0.35f), lands = SampleClip(clips[Clip::Attack], 0.5f);
    // Drawn back with the head low and the jaw open, well before the blow lands.
    EXPECT_LT(windUp.rootShift.z, 0.0f);
    EXPECT_LT(Joint(m, windUp, kHead).y, restHead.y - 0.1f * m.params.legLength);
    EXPECT_GT(1.0f - std::abs(glm::dot(windUp.rotation[kJaw], Quat{1, 0, 0, 0})), 0.02f);
    // Thrown forward where the blow lands, the jaw shut.
    EXPECT_GT(lands.rootShift.z, 0.1f * m.params.legLength);
    EXPECT_LT(1.0f - std::abs(glm::dot(lands.rotation[kJaw], Quat{1, 0, 0, 0})), 1e-4f);
  }
  const CreatureMesh wolf = BuildQuadruped(*FindQuadruped("wolf"));
  const ClipSet clips = MakeClips(wolf);
  const ClipSamples& bite = clips[Clip::Bite];
  EXPECT_FALSE(bite.loop);
  const Pose open = SampleClip(bite, 0.25f), snapped = SampleClip(bite, 0.4f), done = SampleClip(bite, 1.0f);
  EXPECT_LT(Joint(wolf, open, kHead).y, Joint(wolf, Pose{}, kHead).y - 0.05f * wolf.params.legLength) << "the head dips";
  EXPECT_GT(1.0f - std::abs(glm::dot(open.rotation[kJaw], Quat{1, 0, 0, 0})), 0.05f) << "the jaw wide";
  EXPECT_LT(1.0f - std::abs(glm::dot(snapped.rotation[kJaw], Quat{1, 0, 0, 0})), 1e-3f) << "and snapped shut";
  EXPECT_LT(PoseDistance(done, SampleClip(clips[Clip::Idle], 0.0f)), 0.1f) << "it ends back at a stand";
}

TEST(Clips, PlantedFeetDoNotSlideAtTheWalkAndRunSpeeds) {
  // The body moves at the table's speed while the player advances the stride by distance; a
  // foot on the ground must then keep still in the world. Speeds in model metres a second.
  struct Case { const char* kind; Clip clip; float speed; };
  const Case cases[] = {{"wolf", Clip::Walk, 3.5f}, {"wolf", Clip::Run, 8.0f}, {"rabbit", Clip::Run, 3.0f},
                        {"deer", Clip::Walk, 3.0f}, {"sheep", Clip::Walk, 1.8f}, {"bear", Clip::Run, 5.0f},
                        {"moose", Clip::Walk, 2.4f}, {"pig", Clip::Walk, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const CreatureMesh m = BuildQuadruped(*FindQuadruped(c.kind));
    const ClipSet clips = MakeClips(m);
    const ClipSamples& clip = clips[c.clip];
    ASSERT_GT(clip.cycleMetres, 0.0f);
    const float dt = 1.0f / 240.0f;
    float planted = 0.0f, slid = 0.0f;
    for (int i = 0; i < 240; ++i) {
      const float t = static_cast<float>(i) * dt;
      const float phase0 = c.speed * t / clip.cycleMetres, phase1 = c.speed * (t + dt) / clip.cycleMetres;
      const auto f0 = Feet(m, SampleClip(clip, phase0)), f1 = Feet(m, SampleClip(clip, phase1));
      for (int leg = 0; leg < 4; ++leg) {
        const std::size_t l = static_cast<std::size_t>(leg);
        if (f0[l].y > 0.01f * m.params.legLength || f1[l].y > 0.01f * m.params.legLength) continue;
        // World z = body z + foot z; the body moves speed * dt.
        const float worldSpeed = std::abs((f1[l].z + c.speed * (t + dt)) - (f0[l].z + c.speed * t)) / dt;
        planted += 1.0f;
        slid += worldSpeed;
      }
    }
    ASSERT_GT(planted, 100.0f) << "feet are on the ground for part of the cycle";
    EXPECT_LT(slid / planted, 0.05f * c.speed) << "planted feet slide";
  }
}

TEST(Clips, PlayerCrossFadesAndKeepsTheStrideBetweenWalkAndRun) {
  const CreatureMesh m = BuildQuadruped(*FindQuadruped("fox"));
  const ClipSet clips = MakeClips(m);
  ClipPlayer player;
  player.Advance(Clip::Walk, 0.5f, 0.8f, clips);
  EXPECT_EQ(player.Request().to, Clip::Walk);
  const float stride = player.Request().toPhase;
  EXPECT_NEAR(stride, std::fmod(0.8f / clips[Clip::Walk].cycleMetres, 1.0f), 1e-4f);
  player.Advance(Clip::Walk, 0.5f, 0.0f, clips);  // faded in, standing still: the stride waits
  EXPECT_FLOAT_EQ(player.Request().weight, 1.0f);
  EXPECT_FLOAT_EQ(player.Request().toPhase, stride);
  player.Advance(Clip::Run, 0.05f, 0.0f, clips);
  EXPECT_EQ(player.Request().from, Clip::Walk);
  EXPECT_EQ(player.Request().to, Clip::Run);
  EXPECT_NEAR(player.Request().weight, 0.05f / ClipPlayer::kFadeSeconds, 1e-4f);
  EXPECT_FLOAT_EQ(player.Request().toPhase, stride);
  player.Advance(Clip::Death, 0.6f, 0.0f, clips);
  player.Advance(Clip::Death, 5.0f, 0.0f, clips);
  EXPECT_FLOAT_EQ(player.Request().toPhase, 1.0f) << "a one-shot holds its end";
  EXPECT_FLOAT_EQ(player.Request().weight, 1.0f);
}

}  // namespace
}  // namespace fh::art
