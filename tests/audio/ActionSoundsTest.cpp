// The wolf's and the interface's short sounds as a player hears them: each as long as what it is,
// its energy where that sound's sits (a snarl low and rough, a coin and a tick bright, a bite's
// snap high over its snarl), unlike every other, under full scale with room for the mix, and
// neither starting nor ending on a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/ActionSounds.h"
#include "audio/SoundSynth.h"
#include "tests/support/Spectrum.h"

namespace fh {
namespace {

float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = ~std::size_t{0}) {
  float p = 0.0f;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

TEST(ActionSounds, EachSoundsLikeWhatItIs) {
  struct Case {
    const char* name;
    float shortest, longest;   // seconds
    double lowestHz, highestHz;  // where its energy sits (the spectrum's centroid)
  } cases[] = {
      {"jump", 0.3f, 0.6f, 800.0, 4000.0},     // air swept past: a broad band of noise
      {"angry", 0.6f, 1.2f, 400.0, 2500.0},    // a growl: low and voiced
      {"bite", 0.15f, 0.4f, 1500.0, 6000.0},   // the jaws' snap rings high
      {"hit", 0.15f, 0.5f, 60.0, 1000.0},      // a thud, a tear over it
      {"attack", 0.15f, 0.5f, 100.0, 1500.0},  // a thump under a snap
      {"coin", 0.4f, 1.0f, 900.0, 4000.0},     // a small bell
      {"click", 0.03f, 0.15f, 1500.0, 6000.0}, // a tick of wood
  };
  std::vector<std::vector<double>> spectra;
  for (const Case& c : cases) {
    const std::vector<float> s = test::LeftOf(SynthesizeClip(c.name));
    const float seconds = static_cast<float>(s.size()) / kSynthRate;
    // The spectrum over the clip padded to whole frames.
    std::vector<float> padded = s;
    padded.resize(std::max<std::size_t>(2048, (s.size() + 2047) / 2048 * 2048), 0.0f);
    const std::vector<double> bands = test::BandsDb(padded, kSynthRate);
    const double centroid = test::CentroidHz(bands);
    const float peak = Peak(s);
    std::printf("%-6s %.2f s, peak %.1f dBFS, centroid %.0f Hz\n", c.name, seconds, 20.0 * std::log10(peak), centroid);
    EXPECT_GE(seconds, c.shortest) << c.name;
    EXPECT_LE(seconds, c.longest) << c.name;
    EXPECT_GE(centroid, c.lowestHz) << c.name;
    EXPECT_LE(centroid, c.highestHz) << c.name;
    EXPECT_GT(peak, 0.1f) << c.name << " is heard";
    EXPECT_LT(peak, 0.8f) << c.name << ": -2 dBFS leaves the mix its headroom";
    // From silence and back to it: the first and last samples are zero, and its last millisecond
    // is all but silent.
    EXPECT_EQ(s.front(), 0.0f) << c.name;
    EXPECT_EQ(s.back(), 0.0f) << c.name;
    EXPECT_LT(Peak(s, s.size() - kSynthRate / 1000), peak * 0.1f) << c.name << " ends on a step";
    spectra.push_back(bands);
  }
  for (std::size_t a = 0; a < spectra.size(); ++a)
    for (std::size_t b = a + 1; b < spectra.size(); ++b)
      EXPECT_GT(test::SpectralDistanceDb(spectra[a], spectra[b]), 3.0) << cases[a].name << " sounds like " << cases[b].name;
}

TEST(ActionSounds, TheBitesSnapComesOutOfItsSnarl) {
  // The jaws shut 90 ms in: the high ring (above 2 kHz) jumps there over the snarl before it.
  const std::vector<float> s = test::LeftOf(SynthesizeClip("bite"));
  auto highs = [&](float from, float to) {
    std::vector<float> part(s.begin() + static_cast<long>(from * kSynthRate), s.begin() + static_cast<long>(to * kSynthRate));
    part.resize(2048, 0.0f);
    const std::vector<double> bands = test::BandsDb(part, kSynthRate);
    double sum = 0.0;
    for (int b = 13; b < test::kSpectrumBands; ++b) sum += std::pow(10.0, bands[static_cast<std::size_t>(b)] / 10.0);
    return 10.0 * std::log10(sum);
  };
  EXPECT_GT(highs(0.09f, 0.135f), highs(0.03f, 0.075f) + 10.0);
}

}  // namespace
}  // namespace fh
