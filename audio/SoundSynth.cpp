#include "audio/SoundSynth.h"

#include <algorithm>
#include <functional>
#include <string>

#include "audio/ActionSounds.h"
#include "audio/AmbienceClips.h"
#include "audio/ClipJob.h"
#include "audio/AnimalCalls.h"
#include "audio/ClipPcm.h"
#include "audio/FaustControls.h"
#include "audio/FaustRender.h"
#include "audio/StepClips.h"
#include "audio/Stings.h"
#include "faust/Pluck.h"

namespace fh {

namespace {

constexpr float kPluckSeconds = 0.5f;
constexpr float kPluckGain = 0.8f;

// A plucked string (audio/dsp/Pluck.dsp) at `hz`, ringing for half a second: what a name no other
// maker knows sounds like.
std::vector<float> Pluck(float hz) {
  dsp::Pluck string;
  string.init(kSynthRate);
  FaustControls controls(string);
  controls.Set("freq", hz);
  controls.Set("damp", 0.35f);
  controls.Set("gate", 1.0f);
  std::vector<float> out;
  RenderMono(string, kFaustBlock, out);
  controls.Set("gate", 0.0f);
  RenderMono(string, static_cast<int>(kPluckSeconds * kSynthRate) - kFaustBlock, out);
  for (float& s : out) s *= kPluckGain;
  return out;
}

}  // namespace

std::vector<std::int16_t> SynthesizeClip(std::string_view name) {
  if (IsSting(name)) return SynthesizeSting(name);
  // The wolf's and the interface's sounds, then the world's: the animals' voices, the footfalls
  // and the grounds' ambience.
  for (auto* maker : {&ActionClip, &AnimalClip, &StepClip, &AmbienceClip})
    if (std::vector<std::int16_t> clip = maker(name); !clip.empty()) return clip;
  const auto seed = static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
  return MonoPcm(Pluck(300.0f + static_cast<float>(seed % 600u)));
}

namespace {
// A clip short enough to make in one go, made at the first step.
class WholeClipJob : public ClipJob {
 public:
  explicit WholeClipJob(std::string_view name) : name_(name) {}
  bool Step(int) override {
    if (!made_) {
      clip_ = SynthesizeClip(name_);
      made_ = true;
    }
    return true;
  }
  std::vector<std::int16_t> Take() override { return std::move(clip_); }

 private:
  std::string name_;
  bool made_ = false;
  std::vector<std::int16_t> clip_;
};
}  // namespace

std::unique_ptr<ClipJob> StartClip(std::string_view name) {
  if (std::unique_ptr<ClipJob> bed = StartAmbienceBed(name)) return bed;
  return std::make_unique<WholeClipJob>(name);
}

std::vector<std::string> AllClipNames() {
  // Not "music" nor "menu_music": the sources that name them carry the score, which the front end
  // streams instead of a clip.
  std::vector<std::string> names = ActionClipNames();
  for (const char* sting : {"complete", "fail", "sting_kill", "sting_unlock"}) names.emplace_back(sting);
  for (auto* world : {&AnimalClipNames, &StepClipNames, &AmbienceClipNames})
    for (std::string& n : world()) names.push_back(std::move(n));
  return names;
}

}  // namespace fh
