#include "art/Clips.h"

// Sections: [Legs] two-bone leg placement · [Clips] the seven clips · [Sampling] · [Player].
#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "art/ArtMath.h"

namespace fh::art {

namespace {

constexpr int kLoopFrames = 32;
constexpr int kOneShotFrames = 24;

Quat Pitch(float radians) { return glm::angleAxis(radians, kRight); }  // + turns the forward axis down
Quat Yaw(float radians) { return glm::angleAxis(radians, kUp); }

// ---- [Legs] ---------------------------------------------------------------------------------

// Bends leg `leg` so its foot reaches `foot` (model frame), the pelvis and chest having moved by
// `shift` without turning. Angles are in the leg's y-z plane, measured from straight down
// towards +z; front knees fold the foot back, hind hocks fold it forward.
void PlaceFoot(const Skeleton& s, int leg, const Vec3& shift, const Vec3& foot, Pose& pose) {
  const int upper = kLegUpper[static_cast<std::size_t>(leg)];
  const Vec3 hip = s.restJoint[upper] + shift;
  const float l1 = glm::length(s.restOffset[upper + 1]);
  const float l2 = glm::length(s.restFoot[static_cast<std::size_t>(leg)] - s.restJoint[upper + 1]);
  const Vec3 t = foot - hip;
  // The reach is kept between 5% and 99.9% of the leg's full length. The lower limit avoids
  // dividing by zero below, the upper one keeps the leg from locking straight. A foot placed
  // farther away is not reached; the leg only points towards it.
  const float d = std::clamp(std::sqrt(t.y * t.y + t.z * t.z), 0.05f * (l1 + l2), 0.999f * (l1 + l2));
  const float target = std::atan2(t.z, -t.y);
  // Law of cosines for the angle at the hip. With both bones 0.5 long and the foot 0.8 straight
  // below, the cosine is 0.64 / 0.8 = 0.8, so the bend is about 36.9 degrees. The clamp covers
  // bones of unequal length, where a very short reach gives no real triangle.
  const float bend = std::acos(std::clamp((l1 * l1 + d * d - l2 * l2) / (2.0f * l1 * d), -1.0f, 1.0f));
  // The two solutions mirror each other about the line from hip to foot; the sign picks the one
  // that puts a front knee ahead of it and a hind hock behind it.
  const float a1 = leg < 2 ? target + bend : target - bend;
  const Vec3 knee = Vec3(0.0f, -std::cos(a1), std::sin(a1)) * l1;
  const Vec3 rest = glm::normalize(Vec3(0.0f, t.y, t.z)) * d;
  const float a2 = std::atan2(rest.z - knee.z, -(rest.y - knee.y));
  // Negated because a positive pitch swings a hanging bone backwards, while a1 grows towards +z.
  pose.rotation[upper] = Pitch(-a1);
  // The lower bone inherits the upper one's turn, so that is taken off. In the example above a
  // front leg has a1 = 36.9 and a2 = -36.9 degrees, which gives the knee a pitch of about 73.7.
  pose.rotation[upper + 1] = Pitch(-(a2 - a1));
}

// Every foot where it stands at rest, however the body moved (`shift`).
void PlantFeet(const Skeleton& s, const Vec3& shift, Pose& pose) {
  for (int leg = 0; leg < 4; ++leg) PlaceFoot(s, leg, shift, s.restFoot[static_cast<std::size_t>(leg)], pose);
}

// ---- [Clips] --------------------------------------------------------------------------------

struct Gait {
  float duty;            // share of the cycle a foot is down
  float sweep;           // how far a foot travels back under the body while down, metres
  float lift;            // foot height at mid-swing
  float drop;            // how much the hips sit lower than at rest
  std::array<float, 4> offset;  // each leg's phase offset, FL FR BL BR
};

float LegLength(const CreatureMesh& c) { return c.params.legLength; }

Gait WalkGait(const CreatureMesh& c, bool run) {
  const QuadrupedParams& q = c.params;
  const float l = LegLength(c);
  Gait g;
  g.duty = run ? q.runDuty : q.walkDuty;
  // Short front legs shorten the stride of all four feet: a frontLegScale of 0.7 gives 0.8 of the
  // full sweep, and 0.9 or more gives all of it.
  g.sweep = (run ? 0.72f : 0.62f) * l * std::min(1.0f, q.frontLegScale + 0.1f);
  g.lift = (run ? 0.22f : 0.12f) * l;
  g.drop = (run ? 0.10f : 0.07f) * l;
  // Tested before run, so a bounding animal uses this pattern at both speeds: hind feet nearly
  // together, front feet half a cycle apart from them.
  if (q.bounds)
    g.offset = {0.5f, 0.55f, 0.0f, 0.05f};
  else if (run)
    g.offset = {0.0f, 0.5f, 0.5f, 0.0f};      // a trot: diagonal pairs together
  else
    g.offset = {0.25f, 0.75f, 0.0f, 0.5f};    // a walk: back left, front left, back right, front right
  return g;
}

Pose GaitPose(const CreatureMesh& c, const Gait& g, float phase) {
  const Skeleton& s = c.skeleton;
  const float l = LegLength(c);
  Pose pose;
  // Two bobs per cycle. Whole numbers of waves make the pose at phase 1 equal the one at phase 0,
  // which a looped clip needs.
  const float bob = 0.03f * l * std::cos(4.0f * kPi * phase);
  pose.rootShift = {0.0f, -g.drop + bob, 0.0f};
  for (int leg = 0; leg < 4; ++leg) {
    const float q = Frac(phase + g.offset[static_cast<std::size_t>(leg)]);
    Vec3 foot = s.restFoot[static_cast<std::size_t>(leg)];
    if (q < g.duty) {
      // On the ground the foot moves back at constant speed, to match a body advancing evenly.
      // With sweep 0.4 and duty 0.5 it is at +0.2 for q = 0, at 0 for q = 0.25 and nears -0.2 at q
      // = 0.5.
      foot.z += g.sweep * (0.5f - q / g.duty);
    } else {
      // In the air t runs from 0 to 1 and brings the foot from -sweep/2 back to +sweep/2. Lift is
      // zero at both ends, so the swing joins the ground phase without a jump.
      const float t = (q - g.duty) / (1.0f - g.duty);
      foot.z += g.sweep * (-0.5f + (0.5f - 0.5f * std::cos(kPi * t)));
      foot.y += g.lift * std::sin(kPi * t);
    }
    PlaceFoot(s, leg, pose.rootShift, foot, pose);
  }
  const float sway = std::sin(2.0f * kPi * phase);
  pose.rotation[kHead] = Pitch(Radians(4.0f) * std::cos(4.0f * kPi * phase));
  pose.rotation[kTail] = Yaw(Radians(14.0f) * sway) * Pitch(Radians(-6.0f));
  return pose;
}

Pose IdlePose(const CreatureMesh& c, float phase) {
  const float l = LegLength(c);
  const float w = 2.0f * kPi * phase;
  Pose pose;
  pose.rootShift = {0.0f, -0.03f * l + 0.008f * l * std::sin(2.0f * w), 0.0f};
  PlantFeet(c.skeleton, pose.rootShift, pose);
  pose.rotation[kNeck] = Pitch(Radians(5.0f) * std::sin(w));
  pose.rotation[kHead] = Yaw(Radians(18.0f) * std::sin(w + 0.6f)) * Pitch(Radians(-4.0f) * std::sin(2.0f * w));
  pose.rotation[kTail] = Yaw(Radians(12.0f) * std::sin(2.0f * w));
  return pose;
}

Pose AttackPose(const CreatureMesh& c, float phase) {
  // A blow in three beats, so the wolf sees it coming: up to 0.42 of the cycle the wind-up (the
  // body sinks back onto its haunches, the head goes down and the jaw opens), then the strike
  // forward, landing where the game lands the blow (0.5) with the jaw snapping shut, then back
  // to its stand by the end of the loop.
  constexpr float kStrikeFrom = 0.42f, kLands = 0.5f;
  const float l = LegLength(c);
  const float windUp = phase < kStrikeFrom ? Smooth(phase / kStrikeFrom)
                                           : phase < kLands ? 1.0f - Smooth((phase - kStrikeFrom) / (kLands - kStrikeFrom)) : 0.0f;
  const float strike = phase < kStrikeFrom ? 0.0f
                       : phase < kLands    ? Smooth((phase - kStrikeFrom) / (kLands - kStrikeFrom))
                                           : 1.0f - Smooth((phase - kLands) / (1.0f - kLands));
  const float open = phase < kLands ? windUp : 0.0f;
  Pose pose;
  pose.rootShift = {0.0f, -0.05f * l - 0.12f * l * windUp - 0.06f * l * strike, -0.14f * l * windUp + 0.16f * l * strike};
  PlantFeet(c.skeleton, pose.rootShift, pose);
  pose.rotation[kChest] = Pitch(Radians(-6.0f) * windUp + Radians(6.0f) * strike);
  pose.rotation[kNeck] = Pitch(Radians(34.0f) * windUp + Radians(22.0f) * strike);
  pose.rotation[kHead] = Pitch(Radians(10.0f) * windUp - Radians(8.0f) * strike);
  pose.rotation[kJaw] = Pitch(Radians(40.0f) * open);
  pose.rotation[kTail] = Pitch(Radians(20.0f) * windUp - Radians(15.0f) * strike);
  return pose;
}

Pose BitePose(const CreatureMesh& c, float phase) {
  // The wolf's bite, one shot: the head dips with the jaw wide over the first third, snaps shut
  // and forward at a third (where the bite's trigger meets the animal), then comes back up.
  constexpr float kSnap = 0.35f;
  const float l = LegLength(c);
  const float dip = phase < kSnap ? Smooth(phase / kSnap) : 1.0f - Smooth((phase - kSnap) / (1.0f - kSnap));
  const float open = phase < kSnap * 0.85f ? Smooth(phase / (kSnap * 0.85f)) : std::max(0.0f, 1.0f - (phase - kSnap * 0.85f) * 12.0f);
  Pose pose;
  pose.rootShift = {0.0f, -0.04f * l - 0.08f * l * dip, 0.14f * l * dip};
  PlantFeet(c.skeleton, pose.rootShift, pose);
  pose.rotation[kChest] = Pitch(Radians(8.0f) * dip);
  pose.rotation[kNeck] = Pitch(Radians(30.0f) * dip);
  pose.rotation[kHead] = Pitch(Radians(14.0f) * dip);
  pose.rotation[kJaw] = Pitch(Radians(45.0f) * open);
  pose.rotation[kTail] = Pitch(Radians(-25.0f) * dip);
  return pose;
}

Pose HitPose(const CreatureMesh& c, float phase) {
  const float l = LegLength(c);
  // Zero at both ends, so the recoil starts from and returns to the same slightly lowered stance.
  const float k = std::sin(kPi * std::clamp(phase, 0.0f, 1.0f));
  Pose pose;
  pose.rootShift = {0.0f, -0.03f * l - 0.05f * l * k, -0.1f * l * k};
  PlantFeet(c.skeleton, pose.rootShift, pose);
  pose.rotation[kNeck] = Pitch(Radians(-18.0f) * k);
  pose.rotation[kHead] = glm::angleAxis(Radians(12.0f) * k, kForward);
  pose.rotation[kTail] = Pitch(Radians(20.0f) * k);
  return pose;
}

Pose DeathPose(const CreatureMesh& c, float phase) {
  // Buckles, then rolls onto its side and lies with the legs loose.
  const QuadrupedParams& q = c.params;
  const Skeleton& s = c.skeleton;
  // The two stages overlap: the buckle ends at phase 0.4, while the roll runs from 0.25 to 0.85.
  // After that the body lies still.
  const float buckle = Smooth(phase / 0.4f);
  const float roll = Smooth((phase - 0.25f) / 0.6f);
  Pose pose;
  // The shift that leaves the pelvis half a body width above the ground. A pelvis at 0.6 with a
  // width of 0.3 gives -0.45, so it ends at 0.15.
  const float lying = 0.5f * q.bodyWidth - s.restJoint[kPelvis].y;
  pose.rootShift = {0.0f, glm::mix(-0.25f * q.legLength * buckle, lying, roll), 0.0f};
  pose.rotation[kPelvis] = glm::angleAxis(Radians(86.0f) * roll, kForward);
  for (int leg = 0; leg < 4; ++leg) {
    const int upper = kLegUpper[static_cast<std::size_t>(leg)];
    const float sign = leg < 2 ? 1.0f : -1.0f;
    pose.rotation[upper] = Pitch(Radians(-25.0f * sign) * buckle);
    pose.rotation[upper + 1] = Pitch(Radians(40.0f * sign) * buckle);
  }
  pose.rotation[kNeck] = Pitch(Radians(25.0f) * roll);
  pose.rotation[kHead] = Pitch(Radians(10.0f) * roll);
  pose.rotation[kJaw] = Pitch(Radians(12.0f) * roll);
  pose.rotation[kTail] = Pitch(Radians(30.0f) * roll);
  return pose;
}

template <typename F>
ClipSamples Sampled(bool loop, float seconds, float metres, F pose) {
  ClipSamples clip;
  clip.loop = loop;
  clip.seconds = seconds;
  clip.cycleMetres = metres;
  const int frames = loop ? kLoopFrames : kOneShotFrames;
  for (int i = 0; i < frames; ++i) {
    // A loop leaves out phase 1, which would repeat its first pose: its last sample is at 31/32. A
    // one-shot divides by 23 instead, so its last sample is exactly the final pose.
    const float phase = static_cast<float>(i) / static_cast<float>(loop ? frames : frames - 1);
    clip.poses.push_back(pose(phase));
  }
  return clip;
}

}  // namespace

ClipSet MakeClips(const CreatureMesh& c) {
  ClipSet set;
  const Gait walk = WalkGait(c, false), run = WalkGait(c, true);
  auto& clips = set.clips;
  clips[static_cast<std::size_t>(Clip::Idle)] = Sampled(true, 3.0f, 0.0f, [&](float p) { return IdlePose(c, p); });
  clips[static_cast<std::size_t>(Clip::Walk)] =
      Sampled(true, 1.0f, walk.sweep / walk.duty, [&](float p) { return GaitPose(c, walk, p); });
  clips[static_cast<std::size_t>(Clip::Run)] =
      Sampled(true, 1.0f, run.sweep / run.duty, [&](float p) { return GaitPose(c, run, p); });
  // A foot comes down where its stance begins: its own phase (cycle + offset) wrapping to 0.
  for (auto [clip, gait] : {std::pair{Clip::Walk, &walk}, std::pair{Clip::Run, &run}}) {
    ClipSamples& c = clips[static_cast<std::size_t>(clip)];
    for (std::size_t leg = 0; leg < 4; ++leg) c.footfalls[leg] = Frac(1.0f - gait->offset[leg]);
    c.feet = 4;
  }
  clips[static_cast<std::size_t>(Clip::Attack)] = Sampled(true, 1.0f, 0.0f, [&](float p) { return AttackPose(c, p); });
  clips[static_cast<std::size_t>(Clip::Hit)] = Sampled(false, 0.4f, 0.0f, [&](float p) { return HitPose(c, p); });
  clips[static_cast<std::size_t>(Clip::Bite)] = Sampled(false, 0.3f, 0.0f, [&](float p) { return BitePose(c, p); });
  clips[static_cast<std::size_t>(Clip::Death)] = Sampled(false, 1.2f, 0.0f, [&](float p) { return DeathPose(c, p); });
  return set;
}

// ---- [Sampling] -----------------------------------------------------------------------------

Pose SampleClip(const ClipSamples& clip, float phase) {
  assert(!clip.poses.empty() && "SampleClip: a clip from MakeClips has poses");
  const int n = static_cast<int>(clip.poses.size());
  float f;
  if (clip.loop) {
    f = Frac(phase) * static_cast<float>(n);
  } else {
    f = std::clamp(phase, 0.0f, 1.0f) * static_cast<float>(n - 1);
  }
  // Frac of a tiny negative phase can round up to 1, which makes f equal n. The limit keeps the
  // index valid, and the blend weight of 1 then lands on pose 0, as it should.
  const int i0 = std::min(static_cast<int>(f), n - 1);
  const int i1 = clip.loop ? (i0 + 1) % n : std::min(i0 + 1, n - 1);
  return BlendPoses(clip.poses[static_cast<std::size_t>(i0)], clip.poses[static_cast<std::size_t>(i1)],
                    f - static_cast<float>(i0));
}

void ComputeSkinning(const CreatureMesh& c, const ClipSet& clips, std::span<const PoseRequest> requests,
                     std::span<glm::mat4> out) {
  assert(out.size() >= requests.size() * kBoneCount && "ComputeSkinning: room for every request's bones");
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const PoseRequest& r = requests[i];
    Pose pose = SampleClip(clips[r.to], r.toPhase);
    // Once a fade is practically over, the outgoing clip is no longer sampled.
    if (r.weight < 0.999f) pose = BlendPoses(SampleClip(clips[r.from], r.fromPhase), pose, r.weight);
    SkinMatrices(c.skeleton, pose, std::span<glm::mat4, kBoneCount>(out.subspan(i * kBoneCount, kBoneCount)));
  }
}

// ---- [Player] -------------------------------------------------------------------------------

float ClipPlayer::Step(const ClipSamples& clip, float phase, float seconds, float metres) {
  // Clips with a stride advance by distance, so the feet keep pace with the ground and stop when
  // the creature does. The others advance by time.
  const float advance = clip.cycleMetres > 0.0f ? metres / clip.cycleMetres : seconds / std::max(clip.seconds, 1e-3f);
  // A one-shot stops at phase 1 and holds its last pose.
  return clip.loop ? Frac(phase + advance) : std::min(phase + advance, 1.0f);
}

void ClipPlayer::Advance(Clip wanted, float seconds, float metres, const ClipSet& clips) {
  // Asking for the clip that is already current does not restart it, so a finished one-shot stays
  // at its end.
  if (wanted != current_) {
    // Between walk and run the phase carries over, so the legs continue mid-stride; any other
    // change starts the new clip from its beginning.
    const bool strides = (wanted == Clip::Walk || wanted == Clip::Run) && (current_ == Clip::Walk || current_ == Clip::Run);
    previous_ = current_;
    previousPhase_ = phase_;
    current_ = wanted;
    if (!strides) phase_ = 0.0f;
    fade_ = 0.0f;
  }
  phase_ = Step(clips[current_], phase_, seconds, metres);
  // The outgoing clip keeps moving while it fades, so it does not freeze under the new one.
  previousPhase_ = Step(clips[previous_], previousPhase_, seconds, metres);
  fade_ = std::min(1.0f, fade_ + seconds / kFadeSeconds);
}

}  // namespace fh::art
