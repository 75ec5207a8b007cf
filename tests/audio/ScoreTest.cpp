// The score as the composer writes it and the instruments play it: three minutes in each mood
// without a repeated 8 s window, the same samples for the same seed, a mood heard from the
// next bar line and not a sample before, and no click where one mood gives way to another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "audio/Score.h"
#include "audio/SoundSynth.h"
#include "audio/Stings.h"
#include "tests/support/Repetition.h"

namespace fh {
namespace {

std::vector<float> Render(std::uint32_t seed, MusicMood mood, double seconds) {
  Score score(seed);
  score.SetMood(mood);
  std::vector<float> out;
  score.Render(static_cast<int>(seconds * kSynthRate), out);
  return out;
}

// The largest sample-to-sample step of either channel from `from` to `to` (frames).
float LargestStep(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float most = 0.0f;
  for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, s.size() / 2); ++i)
    for (std::size_t c = 0; c < 2; ++c) most = std::max(most, std::abs(s[2 * i + c] - s[2 * (i - 1) + c]));
  return most;
}

TEST(Score, ThreeMinutesInEachMoodRepeatNo8SecondWindow) {
  for (MusicMood mood : {MusicMood::Theme, MusicMood::Explore, MusicMood::Danger}) {
    SCOPED_TRACE(static_cast<int>(mood));
    const std::vector<float> music = Render(7, mood, 180.0);
    const test::Repeat r = test::MostAlikeWindows(music, kSynthRate);
    std::printf("mood %d: most alike 8 s windows at %.1f s and %.1f s, similarity %.3f\n", static_cast<int>(mood),
                r.firstSeconds, r.secondSeconds, r.similarity);
    EXPECT_LT(r.similarity, 0.9) << "the windows at " << r.firstSeconds << " s and " << r.secondSeconds << " s";
  }
}

TEST(Score, TheRepetitionCheckFindsALoop) {
  // The check itself: 16 s of the score played three times over is a repeat.
  const std::vector<float> bars = Render(7, MusicMood::Explore, 16.0);
  std::vector<float> looped;
  for (int i = 0; i < 3; ++i) looped.insert(looped.end(), bars.begin(), bars.end());
  EXPECT_GT(test::MostAlikeWindows(looped, kSynthRate).similarity, 0.93);
}

TEST(Score, TheSameSeedPlaysTheSameMusicAndAnotherSeedOther) {
  const auto a = Render(3, MusicMood::Theme, 6.0);
  EXPECT_EQ(a, Render(3, MusicMood::Theme, 6.0));
  EXPECT_NE(a, Render(4, MusicMood::Theme, 6.0));
  // Rendered in other slices, the same.
  for (int n : {1, 127, 1024, 5000}) {
    Score sliced(3);
    sliced.SetMood(MusicMood::Theme);
    std::vector<float> b;
    while (b.size() < a.size()) sliced.Render(std::min<int>(n, static_cast<int>((a.size() - b.size()) / 2)), b);
    EXPECT_EQ(a, b) << "in slices of " << n;
  }
}

TEST(Score, AMoodIsHeardFromTheNextBarLineAndTheChangeDoesNotClick) {
  for (auto [from, to] : {std::pair{MusicMood::Explore, MusicMood::Danger}, std::pair{MusicMood::Danger, MusicMood::Explore},
                          std::pair{MusicMood::Theme, MusicMood::Explore}}) {
    SCOPED_TRACE(static_cast<int>(to));
    Score steady(11), changed(11);
    steady.SetMood(from);
    changed.SetMood(from);
    std::vector<float> a, b;
    const int asked = static_cast<int>(5.3 * kSynthRate);  // between bar lines
    steady.Render(asked, a);
    changed.Render(asked, b);
    changed.SetMood(to);
    steady.Render(10 * kSynthRate, a);
    changed.Render(10 * kSynthRate, b);

    const auto& lines = changed.BarLines();
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const Score::BarLine& l) { return l.mood == to; });
    ASSERT_NE(line, lines.end()) << "the new mood was never heard";
    EXPECT_GE(line->frame, asked);
    EXPECT_EQ(steady.BarLines()[static_cast<std::size_t>(line - lines.begin())].frame, line->frame)
        << "the change falls on the bar line the old mood would have had";
    const auto at = static_cast<std::size_t>(line->frame);
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 2 * at, b.begin())) << "nothing changes before the bar line";
    EXPECT_FALSE(std::equal(a.begin() + 2 * at, a.end(), b.begin() + 2 * at));

    // A click is a step beyond what the instruments' own attacks make: the new mood's steps
    // around the change stay within those of ten seconds of it played from its start.
    const float own = LargestStep(Render(11, to, 10.0), 0, 10 * kSynthRate);
    EXPECT_LE(LargestStep(b, at - kSynthRate / 4, at + kSynthRate / 4), own * 1.25f) << "a click at the change";
  }
}

TEST(Score, StingsAreShortPhrasesThatEndInSilence) {
  for (const char* name : {"sting_kill", "sting_unlock", "complete", "fail"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(IsSting(name));
    const std::vector<std::int16_t> clip = SynthesizeClip(name);
    const double seconds = static_cast<double>(clip.size()) / 2 / kSynthRate;
    EXPECT_GT(seconds, 1.5);
    EXPECT_LT(seconds, 4.5);
    int peak = 0;
    for (std::int16_t s : clip) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << "it sounds";
    EXPECT_LT(peak, 32767 * 0.8) << "well under full scale, leaving the music under it room";
    EXPECT_LT(std::abs(clip[clip.size() - 1]) + std::abs(clip[clip.size() - 2]), 40) << "and ends without a click";
  }
  EXPECT_FALSE(IsSting("coin"));
}

}  // namespace
}  // namespace fh
