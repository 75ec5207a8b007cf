// What the mix sounds like, heard through OpenAL Soft's loopback device: a source to the
// listener's left is louder in the left channel, a farther one is fainter, the master volume
// at 0 ("Sound" 1 in a game window) is silence, a clip that ends by itself is reported, and with
// the headphones setting the HRTF tells behind from ahead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "audio/ClipNames.h"
#include "desktop/Audio.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProgressStore.h"
#include "platform/SoundSource.h"
#include "tests/support/Spectrum.h"
#include "tests/support/StereoLevels.h"

namespace fh {
namespace {

struct Levels : test::StereoLevels {
  double Db() const { return 20.0 * std::log10(left / right); }
};

// One looping positional source at `at` (a stream's water, the game's loop of a placed sound),
// heard by a camera at the origin looking along +z (its right is +x), for half a second of mix.
Levels Hear(Vec3 at, float master = 1.0f) {
  ProgressStore store;
  Engine e(store, 1);
  e.CreateObject("Main Camera")->AddComponent<Camera>(60.0f, 0.3f, 1000.0f, true);
  GameObject* water = e.CreateObject("Water");
  water->SetPosition(at);
  auto* loop = water->AddComponent<SoundSource>(clips::River(0), true);
  loop->positional = true;
  loop->Play();
  std::unique_ptr<Audio> audio = Audio::Offline();
  if (!audio) return {};
  audio->SetMasterVolume(master);
  std::vector<std::int16_t> mix;
  for (int frame = 0; frame < 30; ++frame) {
    audio->Update(e);
    audio->Render(kSynthRate / 60, mix);
  }
  return {test::Rms(mix)};
}

TEST(PositionalAudio, ASourceIsHeardFromItsSideAndFainterFartherOff) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  // Left minus right in dB, by where the source stands (the listener faces +z, +x on its right).
  struct Case {
    Vec3 at;
    double minDb, maxDb;
  } cases[] = {
      {{-8.0f, 0.0f, 0.0f}, 20.0, 1e9},    // straight to the left: all but only the left
      {{-6.0f, 0.0f, 6.0f}, 3.0, 40.0},    // ahead and to the left: leaning left
      {{0.0f, 0.0f, 8.0f}, -1.0, 1.0},     // straight ahead: the middle
      {{0.0f, 0.0f, -8.0f}, -1.0, 1.0},    // straight behind: the middle too
      {{6.0f, 0.0f, 6.0f}, -40.0, -3.0},   // ahead and to the right: leaning right
  };
  for (const Case& c : cases) {
    const Levels heard = Hear(c.at);
    ASSERT_GT(heard.left + heard.right, 0.0);
    const double db = heard.right > 0.0 ? heard.Db() : 1e9;  // nothing on the right: all left
    EXPECT_GE(db, c.minDb) << "at x " << c.at.x << " z " << c.at.z;
    EXPECT_LE(db, c.maxDb) << "at x " << c.at.x << " z " << c.at.z;
    std::printf("at x %.0f z %.0f: left - right %s%.1f dB\n", c.at.x, c.at.z, db >= 1e9 ? "(right silent) " : "", db >= 1e9 ? 0.0 : db);
  }
  // Inverse distance from 4 m: four times as far is a quarter of the level (-12 dB).
  const Levels near = Hear({-8.0f, 0.0f, 0.0f});
  const Levels far = Hear({-32.0f, 0.0f, 0.0f});
  const double falloffDb = 20.0 * std::log10(far.left / near.left);
  EXPECT_NEAR(falloffDb, -12.0, 1.5);
  std::printf("8 m -> 32 m: %.1f dB\n", falloffDb);
}

TEST(PositionalAudio, WithHeadphonesASoundBehindIsNotTheSoundAhead) {
  // Panning alone hears straight ahead and straight behind alike; the HRTF the headphones setting
  // asks for colours a sound by where it comes from, behind included.
  std::unique_ptr<Audio> probe = Audio::Offline(true);
  if (!probe) GTEST_SKIP() << "OpenAL has no loopback device";
  if (!probe->Hrtf()) GTEST_SKIP() << "OpenAL Soft found no HRTF data set";
  EXPECT_FALSE(Audio::Offline(false)->Hrtf());
  auto hear = [](Vec3 at, bool headphones) {
    ProgressStore store;
    Engine e(store, 1);
    e.CreateObject("Main Camera")->AddComponent<Camera>(60.0f, 0.3f, 1000.0f, true);
    GameObject* o = e.CreateObject("Deer");
    o->SetPosition(at);
    auto* call = o->AddComponent<SoundSource>("deer_call_1", true);
    call->positional = true;
    call->Play();
    std::unique_ptr<Audio> audio = Audio::Offline(headphones);
    std::vector<std::int16_t> mix;
    for (int frame = 0; frame < 30; ++frame) {
      audio->Update(e);
      audio->Render(kSynthRate / 60, mix);
    }
    return mix;
  };
  // How far apart ahead and behind sound (their spectra, levelled), for speakers and headphones.
  auto apart = [&](bool headphones) {
    return test::SpectralDistanceDb(test::BandsDb(test::LeftOf(hear({0.0f, 0.0f, 8.0f}, headphones)), kSynthRate),
                                    test::BandsDb(test::LeftOf(hear({0.0f, 0.0f, -8.0f}, headphones)), kSynthRate));
  };
  const double speakers = apart(false), headphones = apart(true);
  std::printf("ahead against behind: %.2f dB apart for speakers, %.2f dB with the HRTF\n", speakers, headphones);
  EXPECT_LT(speakers, 0.5);
  EXPECT_GT(headphones, speakers + 1.0);
}

TEST(PositionalAudio, MasterVolumeZeroIsSilence) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  const Levels muted = Hear({-8.0f, 0.0f, 0.0f}, 0.0f);
  EXPECT_EQ(muted.left, 0.0);
  EXPECT_EQ(muted.right, 0.0);
}

TEST(PositionalAudio, AClipThatEndsByItselfIsReportedFinished) {
  std::unique_ptr<Audio> audio = Audio::Offline();
  if (!audio) GTEST_SKIP() << "OpenAL has no loopback device";
  ProgressStore store;
  Engine e(store, 1);
  auto* click = e.CreateObject("Chest")->AddComponent<SoundSource>("click");
  click->Play();
  std::vector<std::int16_t> mix;
  audio->Update(e);
  EXPECT_TRUE(click->IsPlaying());
  for (int frame = 0; frame < 120 && click->IsPlaying(); ++frame) {
    audio->Render(kSynthRate / 60, mix);
    audio->Update(e);
  }
  EXPECT_FALSE(click->IsPlaying()) << "the click is short: over within two seconds";
  EXPECT_GT(test::Rms(mix).left, 0.0);
}

}  // namespace
}  // namespace fh
