// `--audio-out`: the run's mix rendered offline through the front end's audio. The same run
// gives the same file; the menu's music is heard; with the sound switch off ("Sound" 1) a
// script's whole journey through the menu and the chest is silence; in the hunt a cry is heard
// from its side of the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>
#include <vector>
#include <fstream>
#include <iterator>
#include <string>

#include "app/GameSession.h"
#include "app/MixRecording.h"
#include "desktop/Audio.h"
#include "desktop/SceneView.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SoundSource.h"
#include "tests/support/CliRun.h"
#include "tests/support/StereoLevels.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sum of the samples' magnitudes after the 44-byte header.
long long Loudness(const std::string& wav) {
  long long sum = 0;
  for (std::size_t i = 44; i + 1 < wav.size(); i += 2)
    sum += std::abs(static_cast<std::int16_t>(static_cast<unsigned char>(wav[i]) | (static_cast<unsigned char>(wav[i + 1]) << 8)));
  return sum;
}

TEST(MixRecording, AHeadlessRunsMixIsTheSameEachTimeAndHoldsTheMenusMusic) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  test::TempDir dir;
  std::string wavs[2];
  for (int run = 0; run < 2; ++run) {
    const std::filesystem::path save = dir / ("save" + std::to_string(run) + ".db");
    const std::filesystem::path wav = dir / ("mix" + std::to_string(run) + ".wav");
    const test::CliResult r = test::Cli({"headless", "--frames", "600", "--seed", "7", "--save", save.string(),
                                         "--clock", "2026-05-01 10:00", "--audio-out", wav.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    wavs[run] = Bytes(wav);
  }
  ASSERT_EQ(wavs[0].size(), 44u + 600u / 60u * kSynthRate * 4u) << "10 s of 16-bit stereo";
  EXPECT_EQ(wavs[0].substr(0, 4), "RIFF");
  EXPECT_TRUE(wavs[0] == wavs[1]) << "the same run, the same mix";
  EXPECT_GT(Loudness(wavs[0]), 0);
}

TEST(MixRecording, TheSoundSwitchOffRendersSilence) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  test::TempDir dir;
  const std::filesystem::path script = std::filesystem::path(FH_SOURCE_DIR) / "tests/e2e/scripts/chest_on_a_fresh_store.fhs";
  for (const auto& [sound, audible] : {std::pair{"1", false}, std::pair{"0", true}}) {
    const std::string save = (dir / (std::string("save") + sound + ".db")).string();
    const std::filesystem::path wav = dir / (std::string("mix") + sound + ".wav");
    ASSERT_EQ(test::Cli({"store", "set", "Sound", "int", sound, "--save", save}).code, 0);
    const test::CliResult r = test::Cli({"script", script.string(), "--save", save, "--audio-out", wav.string()});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const std::string bytes = Bytes(wav);
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(Loudness(bytes) > 0, audible) << "Sound " << sound;
  }
}


// In the hunt, with its camera as the listener: a fox's death cry to the view's left is louder
// on the left, and fainter four times as far off.
TEST(MixRecording, InTheHuntACryToTheLeftIsHeardOnTheLeftAndFainterFartherOff) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  // The hunt's place sounds around the cry (its ambience, its animals): the cry is what the mix
  // holds beyond the same run without it.
  auto record = [](float distance, bool cries) {
    test::TempDir dir;
    SessionOptions options;
    options.run.save.save = (dir / "save.db").string();
    options.startScene = "Gameplay";
    GameSession session(options);
    EXPECT_TRUE(session.Start());
    Engine& e = session.GetEngine();
    for (int frame = 0; frame < 30; ++frame) session.Step(1.0f / 60.0f);
    // The music plays from the middle.
    e.FindByPath("Sounds/Music")->GetComponent<SoundSource>()->Stop();
    // In the open air, so the distance alone makes the farther cry fainter (the forest's trees
    // would muffle it too: Soundscape's trees test).
    e.FindByPath("World/Forest")->SetActive(false);
    GameObject* cry = e.FindByPath("Sounds/FoxDieSound");
    EXPECT_NE(cry, nullptr);
    std::unique_ptr<MixRecording> mix = MixRecording::Start(session, std::cerr);
    EXPECT_NE(mix, nullptr);
    const SceneView view = FindSceneView(e);
    cry->SetPosition(view.position - (view.rotation * kRight) * distance);
    if (cries) cry->GetComponent<SoundSource>()->Play();
    for (int frame = 0; frame < 20; ++frame) {
      session.Step(1.0f / 60.0f);
      mix->Frame(1.0f / 60.0f);
    }
    return mix->Samples();
  };
  test::StereoLevels heard[2];
  const float distances[2] = {8.0f, 32.0f};
  for (int i = 0; i < 2; ++i) {
    const std::vector<std::int16_t> with = record(distances[i], true), without = record(distances[i], false);
    ASSERT_EQ(with.size(), without.size());
    std::vector<std::int16_t> cry(with.size());
    for (std::size_t s = 0; s < cry.size(); ++s) cry[s] = static_cast<std::int16_t>(with[s] - without[s]);
    heard[i] = test::Rms(cry);
  }
  ASSERT_GT(heard[0].left, 0.0);
  // Straight to the side the right channel may hold nothing at all: counted as 100 dB.
  const double sideDb = heard[0].right > 0.0 ? 20.0 * std::log10(heard[0].left / heard[0].right) : 100.0;
  const double falloffDb = 20.0 * std::log10(heard[1].left / heard[0].left);
  EXPECT_GT(sideDb, 20.0);
  EXPECT_NEAR(falloffDb, -12.0, 2.0);
  std::printf("hunt: fox cry 8 m to the left, left - right %.1f dB%s; at 32 m %.1f dB fainter\n", sideDb,
              heard[0].right > 0.0 ? "" : " (the right silent)", -falloffDb);
}

}  // namespace
}  // namespace fh
