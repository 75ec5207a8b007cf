#pragma once
// The animation clips of a quadruped, made in code from its skeleton and proportions: idle,
// walk, run, attack (an animal's blow, wound up before it lands), hit (a flinch), death and bite
// (the wolf's snap). Each clip is a table of poses sampled evenly over one cycle; sampling
// between them interpolates, wrapping for a loop.
//
// Walk and run are driven by ground covered, not by time: one cycle carries the body
// `CycleMetres` forward, and each foot sweeps back under the body by exactly the distance the
// body moves while that foot is down, so feet planted on the ground do not slide at any speed.
// The other clips are driven by time (`seconds` per cycle).
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "art/Quadruped.h"

namespace fh::art {

enum class Clip : std::uint8_t { Idle, Walk, Run, Attack, Hit, Death, Bite, Count };
inline constexpr int kClipCount = static_cast<int>(Clip::Count);

struct ClipSamples {
  std::vector<Pose> poses;  // a loop's last pose leads back to the first; a one-shot's is its end
  bool loop = true;
  float seconds = 1.0f;     // one cycle, for the time-driven clips
  float cycleMetres = 0.0f; // ground covered per cycle, for walk and run (model metres); 0 otherwise
  // Walk and run: the phase (0..1 of a cycle) at which each foot (FL FR BL BR) comes down, the
  // moments a footfall is heard. Other clips plant no foot (`feet` 0).
  std::array<float, 4> footfalls{};
  int feet = 0;
};

struct ClipSet {
  std::array<ClipSamples, kClipCount> clips;
  const ClipSamples& operator[](Clip c) const { return clips[static_cast<std::size_t>(c)]; }
};

ClipSet MakeClips(const CreatureMesh& creature);

// The pose at `phase` (cycles: a loop wraps it, a one-shot holds 0 and 1 at its ends).
Pose SampleClip(const ClipSamples& clip, float phase);

// What to draw an animal in: clip `from` at its phase blended towards `to` by `weight`.
struct PoseRequest {
  Clip from = Clip::Idle;
  float fromPhase = 0.0f;
  Clip to = Clip::Idle;
  float toPhase = 0.0f;
  float weight = 1.0f;
};

// The skinning matrices of every request in one pass: request i fills
// out[i * kBoneCount .. (i + 1) * kBoneCount). `out` holds at least requests.size() * kBoneCount.
void ComputeSkinning(const CreatureMesh& creature, const ClipSet& clips, std::span<const PoseRequest> requests,
                     std::span<glm::mat4> out);

// Plays one animal's clips: the clip it is asked for, cross-fading from the one before over
// kFadeSeconds. Walk and run advance by `metres` moved (already in model metres), the others by
// time; a change between walk and run keeps the stride's phase so the feet stay in step.
class ClipPlayer {
 public:
  static constexpr float kFadeSeconds = 0.2f;
  void Advance(Clip wanted, float seconds, float metres, const ClipSet& clips);
  PoseRequest Request() const { return {previous_, previousPhase_, current_, phase_, fade_}; }
  Clip Current() const { return current_; }

 private:
  static float Step(const ClipSamples& clip, float phase, float seconds, float metres);
  Clip current_ = Clip::Idle, previous_ = Clip::Idle;
  float phase_ = 0.0f, previousPhase_ = 0.0f, fade_ = 1.0f;
};

}  // namespace fh::art
