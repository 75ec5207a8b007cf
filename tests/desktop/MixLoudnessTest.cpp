// The loudness of what a player hears (EBU R 128, measured with libebur128 on the offline mix):
// a stretch of the menu and of a hunt, each with its music, and a bear fight with its blows over
// the music, sit at about -16 LUFS integrated (the usual loudness of games on phones) and never
// peak above -1 dBTP.
#include <gtest/gtest.h>

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/MixRecording.h"
#include "desktop/Audio.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SoundSource.h"
#include "tests/support/CliRun.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

struct Loudness {
  double integratedLufs = 0.0;
  double truePeakDbtp = 0.0;
};

Loudness Measure(const std::vector<std::int16_t>& interleaved) {
  ebur128_state* st = ebur128_init(2, kSynthRate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
  ebur128_add_frames_short(st, interleaved.data(), interleaved.size() / 2);
  Loudness l;
  ebur128_loudness_global(st, &l.integratedLufs);
  double peak = 0.0;
  for (unsigned channel = 0; channel < 2; ++channel) {
    double p = 0.0;
    ebur128_true_peak(st, channel, &p);
    peak = std::max(peak, p);
  }
  l.truePeakDbtp = 20.0 * std::log10(std::max(peak, 1e-9));
  ebur128_destroy(&st);
  return l;
}

constexpr double kTargetLufs = -16.0;
constexpr double kLufsTolerance = 1.5;
// A hunt's stretches of quiet between its blows (the music ducked, waiting for the next) weigh
// the integrated figure down a little.
constexpr double kFightLufsTolerance = 2.0;

TEST(MixLoudness, TheMenuAndAHuntSitAtAboutMinus16LufsAndUnderMinusOneDbTruePeak) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  for (const std::string scene : {"MainMenu", "Gameplay"}) {
    SCOPED_TRACE(scene);
    test::TempDir dir;
    SessionOptions options;
    options.run.save.save = (dir / "save.db").string();
    options.startScene = scene;
    GameSession session(options);
    ASSERT_TRUE(session.Start());
    // A hunt entered straight into its scene waits for its objective before the music: played
    // here as the hunt plays it once begun.
    if (scene == "Gameplay") session.GetEngine().FindByPath("Sounds/Music")->GetComponent<SoundSource>()->Play();
    std::unique_ptr<MixRecording> mix = MixRecording::Start(session, std::cerr);
    ASSERT_NE(mix, nullptr);
    for (int frame = 0; frame < 20 * 60; ++frame) {
      session.Step(1.0f / 60.0f);
      mix->Frame(1.0f / 60.0f);
    }
    const Loudness l = Measure(mix->Samples());
    ASSERT_TRUE(std::isfinite(l.integratedLufs)) << "20 s of silence";
    EXPECT_NEAR(l.integratedLufs, kTargetLufs, kLufsTolerance);
    EXPECT_LT(l.truePeakDbtp, -1.0);
    std::printf("%s, 20 s: %.1f LUFS integrated, true peak %.1f dBTP\n", scene.c_str(), l.integratedLufs, l.truePeakDbtp);
  }
}

// Hunts with their blows, kills and verdicts over the music, played by the e2e scripts.
TEST(MixLoudness, FightsOverTheMusicStayAtAboutMinus16LufsAndUnderMinusOneDbTruePeak) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  struct Fight {
    const char* script;
    int level;
    float health;  // the wolf's at the start ("HealthGameplay"); 0: the usual
  };
  for (const Fight f : {Fight{"bear_fight_won_by_biting_back.fhs", 10, 0.0f},
                        Fight{"fail_dialog_after_a_blow_during_the_completion.fhs", 9, 1.0f}}) {
    SCOPED_TRACE(f.script);
    test::TempDir dir;
    const std::string save = (dir / "save.db").string();
    const std::filesystem::path wav = dir / "fight.wav";
    const std::filesystem::path script = std::filesystem::path(FH_SOURCE_DIR) / "tests/e2e/scripts" / f.script;
    ASSERT_EQ(test::Cli({"store", "set", "CurrentLevel", "int", std::to_string(f.level), "--save", save}).code, 0);
    if (f.health > 0.0f) {
      ASSERT_EQ(test::Cli({"store", "set", "HealthGameplay", "float", std::to_string(f.health), "--save", save}).code, 0);
    }
    const test::CliResult r =
        test::Cli({"script", script.string(), "--start-scene", "Gameplay", "--save", save, "--audio-out", wav.string()});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    std::ifstream in(wav, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 44u);
    std::vector<std::int16_t> samples((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    const Loudness l = Measure(samples);
    EXPECT_NEAR(l.integratedLufs, kTargetLufs, kFightLufsTolerance);
    EXPECT_LT(l.truePeakDbtp, -1.0);
    std::printf("%s, %.1f s: %.1f LUFS integrated, true peak %.1f dBTP\n", f.script,
                static_cast<double>(samples.size()) / 2 / kSynthRate, l.integratedLufs, l.truePeakDbtp);
  }
}

}  // namespace
}  // namespace fh
