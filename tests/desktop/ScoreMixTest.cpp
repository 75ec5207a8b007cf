// The score as a player hears it, in the offline mix of the real scenes (the loopback device,
// the same for the same run): the menu and a hunt play three minutes of their music with no 8 s
// window repeated, the music ducks under a game sound and comes back after it, the bus volumes weigh
// the score, and a score stopped by its script fades instead of clicking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

#include "app/GameSession.h"
#include "app/MixRecording.h"
#include "desktop/Audio.h"
#include "kinds/StoreKeys.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProgressStore.h"
#include "platform/SoundSource.h"
#include "tests/support/Repetition.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct MixRun {
  test::TempDir dir;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<MixRecording> mix;
  explicit MixRun(const char* scene) {
    SessionOptions options;
    options.run.save.save = (dir / "save.db").string();
    options.startScene = scene;
    session = std::make_unique<GameSession>(options);
    EXPECT_TRUE(session->Start());
    mix = MixRecording::Start(*session, std::cerr);
  }
  Engine& E() { return session->GetEngine(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      session->Step(kDt);
      mix->Frame(kDt);
    }
  }
  std::vector<float> Floats() const {
    std::vector<float> out;
    for (std::int16_t s : mix->Samples()) out.push_back(static_cast<float>(s) / 32768.0f);
    return out;
  }
};

// How much of `reference` is in `heard` over [from, to) seconds: the least-squares gain.
double GainOf(const std::vector<std::int16_t>& heard, const std::vector<std::int16_t>& reference, double from, double to) {
  double dot = 0.0, norm = 0.0;
  for (auto i = static_cast<std::size_t>(from * kSynthRate) * 2; i < static_cast<std::size_t>(to * kSynthRate) * 2; ++i) {
    dot += double(heard[i]) * reference[i];
    norm += double(reference[i]) * reference[i];
  }
  return norm > 0.0 ? dot / norm : 0.0;
}

TEST(ScoreMix, TheMenuAndAHuntPlayThreeMinutesWithoutRepeatingAnEightSecondWindow) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  // The hunt waits at its objective with its music playing.
  for (const char* scene : {"MainMenu", "Gameplay"}) {
    SCOPED_TRACE(scene);
    MixRun run(scene);
    ASSERT_NE(run.mix, nullptr);
    run.Frames(180 * 60);
    const test::Repeat r = test::MostAlikeWindows(run.Floats(), kSynthRate);
    std::printf("%s, 3 min: most alike 8 s windows at %.1f s and %.1f s, similarity %.3f\n", scene, r.firstSeconds,
                r.secondSeconds, r.similarity);
    EXPECT_LT(r.similarity, 0.9);
  }
}

TEST(ScoreMix, TheMusicDucksUnderAGameSoundAndComesBack) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  // The same hunt twice, the second with the coin's sound at 3 s: the music in it, measured
  // as the share of the first run's samples, drops while the coin sounds and returns after.
  // One run at a time: OpenAL has one current context.
  std::vector<std::int16_t> a, b;
  {
    MixRun quiet("Gameplay");
    ASSERT_NE(quiet.mix, nullptr);
    quiet.Frames(8 * 60);
    a = quiet.mix->Samples();
  }
  {
    MixRun coin("Gameplay");
    coin.Frames(3 * 60);
    coin.E().FindByPath("Player/WolfSounds/CoinSound")->GetComponent<SoundSource>()->Play();
    coin.Frames(5 * 60);
    b = coin.mix->Samples();
  }
  EXPECT_NEAR(GainOf(b, a, 1.0, 2.9), 1.0, 1e-6) << "the same before";
  const double ducked = GainOf(b, a, 3.15, 3.45);
  const double after = GainOf(b, a, 6.0, 8.0);
  std::printf("hunt: the music at %.2f under the coin, %.2f two seconds after\n", ducked, after);
  EXPECT_LT(ducked, 0.6);
  EXPECT_GT(after, 0.97);
}

TEST(ScoreMix, TheMusicBusWeighsTheScoreAndAStoppedScoreFadesWithoutAClick) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  std::vector<std::int16_t> halfVolume;
  {
    MixRun half("MainMenu");
    ASSERT_NE(half.mix, nullptr);
    half.E().Store().Set(keys::kMusicVolume, 50);
    half.Frames(6 * 60);
    halfVolume = half.mix->Samples();
  }
  MixRun full("MainMenu");
  full.Frames(6 * 60);
  EXPECT_NEAR(GainOf(halfVolume, full.mix->Samples(), 1.0, 6.0), 0.5, 0.02);

  // Its script stops the music: the last samples before silence step no further than the
  // music's own.
  SoundSource* music = full.E().FindByPath("MenuSystems")->GetComponent<SoundSource>();
  const std::size_t stopAt = full.mix->Samples().size();
  music->Stop();
  full.Frames(30);
  const auto& s = full.mix->Samples();
  auto largestStep = [&](std::size_t from, std::size_t to) {
    int most = 0;
    for (std::size_t i = from + 2; i < to; ++i) most = std::max(most, std::abs(s[i] - s[i - 2]));
    return most;
  };
  const int own = largestStep(stopAt - 2 * kSynthRate * 2, stopAt);
  EXPECT_LE(largestStep(stopAt, s.size()), own) << "a click where the music stopped";
  EXPECT_EQ(s.back(), 0) << "and then silence";
}

}  // namespace
}  // namespace fh
