// The build's Faust programs run inside the game: a control set by label changes the sound, and a
// clip made with one is the same every time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "audio/SoundSynth.h"

namespace fh {
namespace {

// The strongest period between 1 and 20 ms by autocorrelation, as a frequency.
float Pitch(const std::vector<float>& s) {
  int best = 0;
  double bestScore = 0;
  for (int lag = kSynthRate / 1000; lag < kSynthRate / 50; ++lag) {
    double score = 0;
    for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < s.size(); ++i) score += s[i] * s[i + static_cast<std::size_t>(lag)];
    if (score > bestScore) bestScore = score, best = lag;
  }
  return best ? static_cast<float>(kSynthRate) / static_cast<float>(best) : 0.0f;
}

std::vector<float> Left(const std::vector<std::int16_t>& stereo, std::size_t from, std::size_t count) {
  std::vector<float> out;
  for (std::size_t i = from; i < from + count && 2 * i < stereo.size(); ++i) out.push_back(stereo[2 * i] / 32768.0f);
  return out;
}

double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

TEST(FaustPrograms, AClipOfNoKindIsAPluckedStringThatRingsAtItsPitchAndDies) {
  // Names without a clip of their own get a pluck at 300 + (hash % 600) Hz: two names, two
  // pitches, each the same on a second synthesis.
  for (const char* name : {"door", "splinter"}) {
    const auto clip = SynthesizeClip(name);
    ASSERT_EQ(clip, SynthesizeClip(name)) << name;
    const auto start = Left(clip, 200, 4096);
    const auto end = Left(clip, clip.size() / 2 - 2048, 2048);
    EXPECT_GT(Rms(start), 0.02) << name << ": the string sounds";
    EXPECT_LT(Rms(end), Rms(start) / 4) << name << ": and fades";
    const float hz = Pitch(start);
    EXPECT_GT(hz, 280.0f) << name;
    EXPECT_LT(hz, 920.0f) << name;
  }
  EXPECT_NE(Pitch(Left(SynthesizeClip("door"), 200, 4096)), Pitch(Left(SynthesizeClip("splinter"), 200, 4096)));
}

}  // namespace
}  // namespace fh
