// `--audio-out`: the run's mix rendered offline through the front end's audio. The same run
// gives the same file; the menu's music is heard; with the sound switch off ("Sound" 1) a
// script's whole journey through the menu and the chest is silence.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "desktop/Audio.h"
#include "tests/support/CliRun.h"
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

}  // namespace
}  // namespace fh
