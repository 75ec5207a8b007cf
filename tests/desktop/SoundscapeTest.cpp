// The world beside the game's own sources, heard through OpenAL Soft's loopback device: each
// ground's ambience is there and sounds unlike the others, the river is loud on its bank, heard
// from its side and gone 40 m off, footfalls sound of the ground under them, an animal's call
// comes from where it stands, fainter farther off, duller behind trees, and it gives the alarm and
// cries as it falls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "desktop/Audio.h"
#include "desktop/AmbiencePlayer.h"
#include "kinds/Biomes.h"
#include "kinds/AnimalKinds.h"
#include "platform/Ambience.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshVisual.h"
#include "platform/ProgressStore.h"
#include "scenes/AnimalKit.h"
#include "tests/support/Spectrum.h"
#include "tests/support/StereoLevels.h"

namespace fh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A place of one ground, its listener (the main camera) at the origin facing +z (+x its right).
struct Place {
  ProgressStore store;
  Engine e{store, 1};
  Ambience* ambience = nullptr;
  std::unique_ptr<Audio> audio = Audio::Offline();

  explicit Place(BiomeId biome) {
    e.AddScene("Place", [](Engine&) {});
    e.StartScene(0);
    e.CreateObject("Main Camera")->AddComponent<Camera>(60.0f, 0.3f, 1000.0f, true);
    ambience = e.CreateObject("World")->AddComponent<Ambience>(static_cast<int>(biome));
  }
  GameObject* Creature(const char* model, Vec3 at) {
    GameObject* o = e.CreateObject(model);
    o->SetPosition(at);
    o->AddComponent<MeshVisual>(Shape::Model, Vec3{0.8f, 1.2f, 1.5f}, Color{}, model);
    return o;
  }
  // `seconds` of the mix, stepping the engine a frame at a time; `each` runs before each frame.
  template <class Each>
  std::vector<std::int16_t> Listen(float seconds, Each each) {
    std::vector<std::int16_t> mix;
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      each(frame);
      e.Step(kFrame);
      audio->Update(e);
      audio->Render(kSynthRate / 60, mix);
    }
    return mix;
  }
  std::vector<std::int16_t> Listen(float seconds) {
    return Listen(seconds, [](int) {});
  }
};

std::vector<float> Minus(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b) {
  std::vector<float> out(std::min(a.size(), b.size()) / 2);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = (a[2 * i] - b[2 * i]) / 32768.0f;
  return out;
}

double Db(double a, double b) { return 20.0 * std::log10(a / b); }

TEST(Soundscape, EachGroundHasAnAmbienceOfItsOwn) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  std::vector<std::vector<double>> spectra;
  for (int b = 0; b < kBiomeCount; ++b) {
    Place place(static_cast<BiomeId>(b));
    const std::vector<std::int16_t> mix = place.Listen(20.0f);
    const test::StereoLevels level = test::Rms(mix);
    std::printf("%s: %.1f dBFS left, %.1f dBFS right\n", kBiomeSounds[b].name.data(), 20 * std::log10(level.left / 32768),
                20 * std::log10(level.right / 32768));
    EXPECT_GT(level.left, 32768 * 0.003) << kBiomeSounds[b].name << ": its ambience is there";
    EXPECT_GT(level.right, 32768 * 0.003) << kBiomeSounds[b].name;
    spectra.push_back(test::BandsDb(test::LeftOf(mix), kSynthRate));
    EXPECT_EQ(mix, Place(static_cast<BiomeId>(b)).Listen(20.0f)) << kBiomeSounds[b].name << ": the same run sounds the same";
  }
  for (int a = 0; a < kBiomeCount; ++a)
    for (int b = a + 1; b < kBiomeCount; ++b) {
      const double d = test::SpectralDistanceDb(spectra[a], spectra[b]);
      std::printf("%s / %s: spectra %.1f dB apart\n", kBiomeSounds[a].name.data(), kBiomeSounds[b].name.data(), d);
      EXPECT_GT(d, 3.0) << kBiomeSounds[a].name << " and " << kBiomeSounds[b].name << " sound alike";
    }
}

TEST(Soundscape, TheRiverIsLoudOnItsBankHeardFromItsSideAndGoneFortyMetresOff) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  // A stream running along z, `off` metres to the listener's left of its near bank.
  auto withRiverAt = [](float off) {
    Place place(BiomeId::Forest);
    if (off >= 0.0f) place.ambience->streams.push_back({{-off - 3.0f, 0.0f, -80.0f}, {-off - 3.0f, 0.0f, 80.0f}, 3.0f});
    return place.Listen(6.0f);
  };
  const std::vector<std::int16_t> none = withRiverAt(-1.0f);
  const std::vector<float> bank = Minus(withRiverAt(1.0f), none);
  const std::vector<float> twenty = Minus(withRiverAt(20.0f), none);
  EXPECT_EQ(withRiverAt(41.0f), none) << "41 m from its bank the river adds nothing";
  const test::StereoLevels ambience = test::Rms(none);
  const test::StereoLevels water = test::Rms(withRiverAt(1.0f));
  std::printf("river on the bank: left %.1f dB, right %.1f dB over the ambience alone\n", Db(water.left, ambience.left),
              Db(water.right, ambience.right));
  EXPECT_GT(Db(water.left, ambience.left), 6.0) << "on its bank the river stands out of the ambience";
  EXPECT_GT(water.left, water.right * 1.5) << "and is heard from its side";
  double nearRms = 0, farRms = 0;
  for (float s : bank) nearRms += s * s;
  for (float s : twenty) farRms += s * s;
  std::printf("river 20 m off: %.1f dB against the bank\n", 10 * std::log10(farRms / nearRms));
  EXPECT_LT(farRms, nearRms / 4) << "20 m off it is fainter";
  EXPECT_GT(farRms, 0.0) << "but still heard";
}

TEST(Soundscape, FootfallsSoundOfTheGroundUnderThem) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  // The wolf trots past the listener 3 m ahead; its steps are what its trot adds to the place.
  auto steps = [](BiomeId biome, bool wading) {
    auto run = [&](bool moving) {
      Place place(biome);
      if (wading) place.ambience->streams.push_back({{0.0f, 0.0f, -50.0f}, {0.0f, 0.0f, 50.0f}, 20.0f});
      GameObject* wolf = place.Creature("wolf", {-6.0f, 0.0f, 3.0f});
      return place.Listen(4.0f, [&](int) {
        if (moving) wolf->SetPosition(wolf->Position() + Vec3{3.0f * kFrame, 0.0f, 0.0f});
      });
    };
    return Minus(run(true), run(false));
  };
  struct Heard {
    const char* ground;
    std::vector<double> bands;
  };
  std::vector<Heard> heard;
  for (auto [name, biome, wading] : {std::tuple{"grass", BiomeId::Forest, false}, std::tuple{"snow", BiomeId::Snow, false},
                                     std::tuple{"leaves", BiomeId::Autumn, false}, std::tuple{"water", BiomeId::Forest, true}}) {
    const std::vector<float> s = steps(biome, wading);
    double energy = 0;
    for (float x : s) energy += x * x;
    EXPECT_GT(energy, 0.0) << name << ": the trot is heard";
    heard.push_back({name, test::BandsDb(s, kSynthRate)});
  }
  for (std::size_t a = 0; a < heard.size(); ++a)
    for (std::size_t b = a + 1; b < heard.size(); ++b) {
      const double d = test::SpectralDistanceDb(heard[a].bands, heard[b].bands);
      std::printf("trot on %s / %s: %.1f dB apart\n", heard[a].ground, heard[b].ground, d);
      EXPECT_GT(d, 3.0) << heard[a].ground << " and " << heard[b].ground;
    }
}

TEST(Soundscape, AnAnimalsCallComesFromWhereItStandsAndFadesFartherOff) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  // A deer standing still calls within its kind's wait (9 s at most for the first); the same
  // place without it is the rest of the mix.
  auto deerAt = [](float x) {
    Place place(BiomeId::Forest);
    if (x != 0.0f) place.Creature("deer", {x, 0.0f, 0.0f});
    return place.Listen(10.0f);
  };
  const std::vector<std::int16_t> without = deerAt(0.0f);
  auto call = [&](float x) {
    const std::vector<std::int16_t> with = deerAt(x);
    std::vector<std::int16_t> diff(std::min(with.size(), without.size()));
    for (std::size_t i = 0; i < diff.size(); ++i) diff[i] = static_cast<std::int16_t>(with[i] - without[i]);
    return test::Rms(diff);
  };
  const test::StereoLevels left = call(-8.0f), right = call(8.0f), far = call(-32.0f);
  ASSERT_GT(left.left, 0.0) << "the deer called";
  std::printf("deer 8 m left: left - right %.1f dB; 8 m right: %.1f dB; 8 m -> 32 m: %.1f dB\n", Db(left.left, left.right),
              Db(right.left, right.right), Db(far.left, left.left));
  EXPECT_GT(Db(left.left, left.right), 10.0) << "a deer to the left is heard on the left";
  EXPECT_LT(Db(right.left, right.right), -10.0) << "and one to the right on the right";
  EXPECT_LT(Db(far.left, left.left), -6.0) << "four times as far is fainter";
}

TEST(Soundscape, AnAnimalsCallFromBehindTreesIsDullerThanInTheOpen) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  // The same deer 20 m ahead, the listener's ear 2 m up, with pines (as the hunt stands them:
  // 10 m tall, 4.5 m wide) where each case puts them; what its calls add to the place.
  auto call = [](const std::vector<Vec3>& pines) {
    auto listen = [&](bool deer) {
      Place place(BiomeId::Forest);
      place.e.FindByPath("Main Camera")->SetPosition({0.0f, 2.0f, 0.0f});
      for (Vec3 foot : pines) {
        GameObject* pine = place.e.CreateObject("Pine");
        pine->SetPosition(foot + Vec3{0.0f, 5.0f, 0.0f});
        pine->AddComponent<MeshVisual>(Shape::Model, Vec3{4.5f, 10.0f, 4.5f}, Color{}, "pine@forest");
      }
      if (deer) place.Creature("deer", {0.0f, 0.0f, 20.0f});
      return place.Listen(10.0f);
    };
    return Minus(listen(true), listen(false));
  };
  // Its energy above 2 kHz and below 1 kHz (third-octave bands from 100 Hz), in dB.
  auto above = [](const std::vector<double>& bands, double from, double to) {
    double sum = 0.0;
    for (int b = 0; b < test::kSpectrumBands; ++b) {
      const double f = 100.0 * std::pow(2.0, b / 3.0);
      if (f >= from && f < to) sum += std::pow(10.0, bands[static_cast<std::size_t>(b)] / 10.0);
    }
    return 10.0 * std::log10(sum);
  };
  const std::vector<float> open = call({});
  const std::vector<double> openBands = test::BandsDb(open, kSynthRate);
  double openEnergy = 0.0;
  for (float v : open) openEnergy += double(v) * v;
  ASSERT_GT(openEnergy, 0.0) << "the deer called";
  struct Case {
    const char* where;
    std::vector<Vec3> pines;
    double leastHighsCut, mostLowsCut;  // dB against the open air
  } cases[] = {
      {"a pine in the way", {{0.0f, 0.0f, 10.0f}}, 4.0, 3.0},
      {"a stand of five pines", {{0.0f, 0.0f, 6.0f}, {-1.5f, 0.0f, 9.0f}, {1.5f, 0.0f, 11.0f}, {0.0f, 0.0f, 13.0f}, {0.5f, 0.0f, 16.0f}},
       10.0, 4.0},
  };
  for (const Case& c : cases) {
    const std::vector<double> bands = test::BandsDb(call(c.pines), kSynthRate);
    const double highs = above(openBands, 2000.0, 1e5) - above(bands, 2000.0, 1e5);
    const double lows = above(openBands, 100.0, 1000.0) - above(bands, 100.0, 1000.0);
    std::printf("deer behind %s: above 2 kHz %.1f dB down, below 1 kHz %.1f dB down\n", c.where, highs, lows);
    EXPECT_GE(highs, c.leastHighsCut) << c.where << ": its highs are muffled";
    EXPECT_LE(lows, c.mostLowsCut) << c.where << ": its body still carries";
    EXPECT_GT(highs, lows + 3.0) << c.where << ": duller, not only fainter";
  }
  // Pines that stand beside its path change nothing at all.
  EXPECT_EQ(call({{8.0f, 0.0f, 10.0f}, {-8.0f, 0.0f, 14.0f}}), open) << "trees beside the path";
}

TEST(Soundscape, AnAnimalGivesTheAlarmAsItTurnsToFightAndCriesAsItFalls) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  // A sheep (whose death the game plays no sound for) 6 m ahead, its animator told to fight at
  // 1 s and to die at 3 s, against the same sheep left grazing: what it adds in each stretch.
  auto sheep = [](bool fights) {
    Place place(BiomeId::Forest);
    GameObject* o = place.Creature("sheep", {0.0f, 0.0f, 6.0f});
    auto* animator = o->AddComponent<Animator>(AnimalAnimations(AnimalType::Sheep));
    return place.Listen(5.0f, [&](int frame) {
      if (fights && frame == 60) animator->SetBool("Fighting", true);
      if (fights && frame == 180) animator->SetBool("Dead", true);
    });
  };
  const std::vector<std::int16_t> grazing = sheep(false), fighting = sheep(true);
  auto energy = [](const std::vector<std::int16_t>& mix, float from, float to) {
    double sum = 0;
    for (auto i = static_cast<std::size_t>(from * kSynthRate); i < static_cast<std::size_t>(to * kSynthRate); ++i)
      sum += std::pow(mix[2 * i] / 32768.0, 2);
    return sum;
  };
  EXPECT_EQ(energy(fighting, 0.0f, 1.0f), energy(grazing, 0.0f, 1.0f)) << "nothing changes before it turns";
  EXPECT_GT(energy(fighting, 1.0f, 2.0f), 2.0 * energy(grazing, 1.0f, 2.0f)) << "the alarm as it turns to fight";
  EXPECT_GT(energy(fighting, 3.0f, 4.5f), 2.0 * energy(grazing, 3.0f, 4.5f)) << "its cry as it falls";
}

TEST(Soundscape, TheAmbienceAndVoicesSlidersWeighTheWorldsOwnSounds) {
  if (!Audio::Offline()) GTEST_SKIP() << "OpenAL has no loopback device";
  // A forest with a deer calling 8 m to the left, with one bus turned down at a time: the
  // ambience bus silences the wind, birds and insects, the voices bus the deer's calls and
  // nothing else, the effects bus its footfalls (it stands, so none) and neither of the others.
  auto listen = [](SoundBus bus, float volume, bool deer) {
    Place place(BiomeId::Forest);
    place.audio->SetBusVolume(bus, volume);
    if (deer) place.Creature("deer", {-8.0f, 0.0f, 0.0f});
    return place.Listen(10.0f);
  };
  const std::vector<std::int16_t> full = listen(SoundBus::Ambience, 1.0f, true);
  const std::vector<std::int16_t> noDeer = listen(SoundBus::Ambience, 1.0f, false);
  const std::vector<float> call = Minus(full, noDeer);
  double callRms = 0;
  for (float v : call) callRms += double(v) * v;
  ASSERT_GT(callRms, 0.0) << "the deer called";

  EXPECT_EQ(test::Rms(listen(SoundBus::Ambience, 0.0f, false)).left, 0.0) << "no ambience at all with its bus at 0";
  const std::vector<std::int16_t> onlyDeer = listen(SoundBus::Ambience, 0.0f, true);
  EXPECT_GT(test::Rms(onlyDeer).left, 0.0) << "the deer's call is not ambience";

  EXPECT_EQ(listen(SoundBus::Voices, 0.0f, true), noDeer) << "with the voices bus at 0 the deer is silent, the rest as it was";
  const std::vector<float> half = Minus(listen(SoundBus::Voices, 0.5f, true), noDeer);
  double halfRms = 0;
  for (float v : half) halfRms += double(v) * v;
  EXPECT_NEAR(std::sqrt(halfRms / callRms), 0.5, 0.05) << "half the voices bus, half the call";
  EXPECT_EQ(listen(SoundBus::Effects, 0.0f, true), full) << "a standing deer makes no footfall for the effects bus to weigh";
}

}  // namespace
}  // namespace fh
