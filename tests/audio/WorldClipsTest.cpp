// The world's clips as a player hears them: every clip the game plays is made, sounds and stays
// within full scale; a sound heard once starts and ends in silence; footfalls differ by the ground and the gait; every kind's voice is its own;
// the ambience's long beds run on into themselves at their loop with no click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/AmbienceClips.h"
#include "audio/ActionSounds.h"
#include "audio/AnimalCalls.h"
#include "audio/ClipNames.h"
#include "audio/SoundSynth.h"
#include "audio/StepClips.h"
#include "kinds/AnimalKinds.h"
#include "kinds/Biomes.h"
#include "tests/support/Spectrum.h"

namespace fh {
namespace {

double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

TEST(WorldClips, EveryClipTheGamePlaysIsMadeSoundsAndStaysUnderFullScale) {
  for (const std::string& name : AllClipNames()) {
    const std::vector<float> s = test::LeftOf(SynthesizeClip(name));
    ASSERT_GT(s.size(), 1000u) << name;
    EXPECT_GT(Peak(s), 0.05f) << name << " is silent";
    EXPECT_LT(Peak(s), 0.99f) << name << " clips";
    if (std::getenv("FH_CLIP_LEVELS")) std::printf("%-28s peak %.2f rms %.3f %.2f s\n", name.c_str(), Peak(s), Rms(s), s.size() / 44100.0);
  }
}

TEST(WorldClips, ASoundHeardOnceStartsAndEndsInSilence) {
  // A clip that stops on a sample far from zero ends on a click. Every one-shot of the world: the
  // animals' voices, the footfalls, the ambience's calls (not its looping beds) and the wolf's.
  const std::vector<std::string> beds = AmbienceBedNames();
  std::vector<std::string> once = AnimalClipNames();
  for (const std::vector<std::string>& more : {StepClipNames(), AmbienceClipNames(), ActionClipNames()})
    for (const std::string& name : more)
      if (std::find(beds.begin(), beds.end(), name) == beds.end()) once.push_back(name);
  for (const std::string& name : once) {
    const std::vector<float> s = test::LeftOf(SynthesizeClip(name));
    ASSERT_FALSE(s.empty()) << name;
    EXPECT_LE(std::fabs(s.front()), 0.002f) << name << " starts on a step";
    EXPECT_LE(std::fabs(s.back()), 0.002f) << name << " ends on a step";
  }
}

TEST(WorldClips, AClipIsTheSameEveryTime) {
  for (const char* name : {"deer_call_1", "step_snow_walk_heavy_2", "bird_1_3", "river_a"})
    EXPECT_EQ(SynthesizeClip(name), SynthesizeClip(name)) << name;
}

TEST(WorldClips, FootfallsSoundOfTheGroundAndTheGait) {
  // The same foot on each ground: each pair of grounds differs in colour.
  const Footing grounds[] = {Footing::Grass, Footing::Snow, Footing::Leaves, Footing::Water};
  std::vector<std::vector<double>> spectra;
  for (Footing f : grounds) spectra.push_back(test::BandsDb(test::LeftOf(StepClip(clips::Step(f, false, true, 1))), kSynthRate));
  for (std::size_t a = 0; a < spectra.size(); ++a)
    for (std::size_t b = a + 1; b < spectra.size(); ++b) {
      const double d = test::SpectralDistanceDb(spectra[a], spectra[b]);
      std::printf("steps %s / %s: %.1f dB apart\n", clips::FootingName(grounds[a]).data(), clips::FootingName(grounds[b]).data(), d);
      EXPECT_GT(d, 3.0) << clips::FootingName(grounds[a]) << " and " << clips::FootingName(grounds[b]) << " sound alike";
    }
  // The landing: the first 80 ms of a footfall.
  auto landing = [](const std::string& name) {
    std::vector<float> s = test::LeftOf(StepClip(name));
    s.resize(std::min<std::size_t>(s.size(), kSynthRate * 8 / 100));
    return s;
  };
  for (Footing f : grounds) {
    const auto walk = landing(clips::Step(f, false, false, 1));
    const auto run = landing(clips::Step(f, true, false, 1));
    const auto heavy = landing(clips::Step(f, false, true, 1));
    EXPECT_GT(Rms(run), Rms(walk)) << clips::FootingName(f) << ": a running foot lands harder";
    const double heavyHz = test::CentroidHz(test::BandsDb(heavy, kSynthRate)), lightHz = test::CentroidHz(test::BandsDb(walk, kSynthRate));
    EXPECT_LT(heavyHz, lightHz) << clips::FootingName(f) << ": a heavy animal's step is deeper";
    std::printf("steps on %s: light %.0f Hz, heavy %.0f Hz\n", clips::FootingName(f).data(), lightHz, heavyHz);
  }
}

TEST(WorldClips, EveryKindHasAVoiceOfItsOwn) {
  // Kinds that share a kind of call (the sheep's and the ibex's bleats) still differ in pitch or
  // throat; every pair of idle calls is told apart by its spectrum.
  std::vector<std::vector<double>> calls;
  for (const AnimalKind& k : kAnimalKinds) calls.push_back(test::BandsDb(test::LeftOf(AnimalClip(clips::Call(k.name, 1))), kSynthRate));
  for (int a = 0; a < kAnimalTypeCount; ++a)
    for (int b = a + 1; b < kAnimalTypeCount; ++b)
      EXPECT_GT(test::SpectralDistanceDb(calls[a], calls[b]), 2.0)
          << kAnimalKinds[a].name << " and " << kAnimalKinds[b].name << " call alike";
  // Each of a kind's sounds (call, alarm, wind-up, blow, death) is a sound of its own.
  for (const AnimalKind& k : kAnimalKinds) {
    const std::string parts[] = {clips::Call(k.name, 1), clips::Alarm(k.name), std::string(k.name) + "_windup",
                                 std::string(k.name) + "_attack", clips::Death(k.name)};
    for (std::size_t a = 0; a < std::size(parts); ++a)
      for (std::size_t b = a + 1; b < std::size(parts); ++b) EXPECT_NE(AnimalClip(parts[a]), AnimalClip(parts[b])) << parts[a] << " " << parts[b];
  }
  EXPECT_TRUE(AnimalClip("deer_gallop").empty()) << "no such sound of a kind";
  EXPECT_TRUE(AnimalClip("dragon_call_1").empty()) << "no such kind";
}

TEST(WorldClips, TheLongBedsLoopWithoutASeam) {
  // At the loop the last sample runs on into the first as any two neighbours do: no click. Every
  // looping bed of every ground, and the river's two.
  for (const std::string& name : AmbienceBedNames()) {
    const std::vector<float> s = test::LeftOf(AmbienceClip(name));
    ASSERT_FALSE(s.empty()) << name;
    double step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, double(std::fabs(s[i] - s[i - 1])));
    EXPECT_LE(std::fabs(s.front() - s.back()), step) << name;
    EXPECT_GT(s.size() / double(kSynthRate), 12.0) << name << " is a short loop";
  }
  // The two wind layers are of unequal lengths, so together they repeat only after minutes.
  EXPECT_NE(AmbienceClip(clips::Wind("forest", 0)).size(), AmbienceClip(clips::Wind("forest", 1)).size());
}

}  // namespace
}  // namespace fh
