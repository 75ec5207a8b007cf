#include "audio/ActionSounds.h"

#include <cstddef>

#include "audio/ClipPcm.h"
#include "audio/Instruments.h"
#include "audio/SoundSynth.h"

namespace fh {

namespace {

// The wolf gathers and leaps: a scuff of its push-off, and the air rising past it and falling.
std::vector<float> Jump() {
  std::vector<float> out;
  const Strike scuff{.release = 0.05f, .centre = 1400.0f, .q = 0.8f, .hiss = 0.5f, .thump = 0.3f, .thumpHz = 110.0f, .seed = 31};
  MixInto(out, Hit(scuff, 0.1f), 0, 0.5f);
  MixInto(out, Swish(Contour{{0.0f, 350.0f}, {0.12f, 1300.0f}, {0.4f, 500.0f}},
                     Contour{{0.0f, 0.0f}, {0.1f, 0.55f}, {0.25f, 0.3f}, {0.42f, 0.0f}}, 1.2f, 37, 0.45f),
          SampleAt(0.02f));
  return out;
}

// A snarl: the lips drawn back over a rising, rattling growl, and let fall.
std::vector<float> Angry() {
  const Growl g{.pitch = Contour{{0.0f, 95.0f}, {0.3f, 122.0f}, {0.85f, 84.0f}},
                .amp = Contour{{0.0f, 0.0f}, {0.08f, 0.75f}, {0.6f, 0.6f}, {0.86f, 0.0f}},
                .open = Contour{{0.0f, 0.2f}, {0.25f, 0.9f}, {0.6f, 0.6f}, {0.86f, 0.3f}},
                .breath = 0.45f,
                .seed = 41};
  return Snarl(g, 0.9f);
}

// Teeth meeting: a hard, high knock that dies at once.
Knock Teeth(float freq, std::uint32_t seed) {
  return {.freq = freq, .hard = 1.0f, .decay = 0.035f, .damp = 0.6f, .ratios = {1.47f, 2.09f, 2.56f},
          .gains = {0.8f, 0.6f, 0.4f}, .seed = seed};
}

// The wolf's bite: a short snarl as it lunges, cut off by its jaws snapping shut (and meeting
// again an instant later) over the thump of the jaw.
std::vector<float> Bite() {
  std::vector<float> out;
  const Growl g{.pitch = Contour{{0.0f, 150.0f}, {0.1f, 175.0f}},
                .amp = Contour{{0.0f, 0.0f}, {0.03f, 0.6f}, {0.085f, 0.5f}, {0.1f, 0.0f}},
                .open = Contour{{0.0f, 0.7f}, {0.08f, 1.0f}},
                .breath = 0.6f,
                .seed = 43};
  MixInto(out, Snarl(g, 0.12f), 0);
  MixInto(out, Ring(Teeth(2300.0f, 47), 0.12f), SampleAt(0.09f), 0.9f);
  MixInto(out, Ring(Teeth(2700.0f, 53), 0.1f), SampleAt(0.115f), 0.45f);
  const Strike jaw{.release = 0.05f, .centre = 600.0f, .hiss = 0.2f, .thump = 0.8f, .thumpHz = 170.0f, .seed = 59};
  MixInto(out, Hit(jaw, 0.12f), SampleAt(0.09f), 0.6f);
  return out;
}

// A bite landing: the thud of the body struck and a short tear of hide.
std::vector<float> Landed() {
  std::vector<float> out;
  const Strike thud{.release = 0.16f, .centre = 300.0f, .q = 0.9f, .hiss = 0.5f, .thump = 1.3f, .thumpHz = 75.0f, .seed = 61};
  MixInto(out, Hit(thud, 0.3f), 0, 0.8f);
  MixInto(out, Swish(Contour{{0.0f, 2400.0f}, {0.12f, 1300.0f}}, Contour{{0.0f, 0.0f}, {0.02f, 0.5f}, {0.13f, 0.0f}}, 3.0f,
                     67, 0.15f),
          SampleAt(0.015f), 0.8f);
  MixInto(out, Ring(Teeth(1900.0f, 71), 0.08f), 0, 0.08f);
  return out;
}

// A plain blow: a snap over a falling thump.
std::vector<float> Blow() {
  std::vector<float> out;
  const Knock snap{.freq = 1300.0f, .hard = 0.9f, .decay = 0.05f, .damp = 0.6f, .ratios = {1.6f, 2.3f, 3.1f},
                   .gains = {0.8f, 0.6f, 0.4f}, .seed = 73};
  MixInto(out, Ring(snap, 0.15f), 0, 0.15f);
  const Strike thump{.release = 0.18f, .centre = 2500.0f, .q = 1.0f, .hiss = 0.35f, .thump = 1.2f, .thumpHz = 150.0f, .seed = 79};
  MixInto(out, Hit(thump, 0.35f), 0, 0.8f);
  return out;
}

// A small bright bell (a struck bar's partials), struck at `freq`.
Knock Bell(float freq, float decay, std::uint32_t seed) {
  return {.freq = freq, .hard = 0.6f, .decay = decay, .damp = 0.7f, .ratios = {2.76f, 5.4f, 8.93f},
          .gains = {0.45f, 0.25f, 0.1f}, .seed = seed};
}

// A coin: the bell struck twice, a fourth apart, rising.
std::vector<float> Coin() {
  std::vector<float> out;
  MixInto(out, Ring(Bell(987.77f, 0.45f, 83), 0.5f), 0, 0.8f);           // B5
  MixInto(out, Ring(Bell(1318.51f, 0.7f, 89), 0.62f), SampleAt(0.08f));  // E6
  return out;
}

// A button: a short tick of hard wood.
std::vector<float> Click() {
  const Knock wood{.freq = 1900.0f, .hard = 0.7f, .decay = 0.025f, .damp = 0.5f, .ratios = {2.57f, 4.1f, 5.9f},
                   .gains = {0.5f, 0.3f, 0.15f}, .seed = 97};
  return Ring(wood, 0.08f);
}

struct Action {
  std::string_view name;
  std::vector<float> (*make)();
  float gain;  // to sit in the mix where the game's effects do
};

constexpr Action kActions[] = {
    {"jump", &Jump, 0.6f},    {"angry", &Angry, 0.37f}, {"bite", &Bite, 0.075f},  {"hit", &Landed, 0.35f},
    {"attack", &Blow, 0.24f}, {"coin", &Coin, 0.06f},   {"click", &Click, 0.1f},
};

}  // namespace

std::vector<std::int16_t> ActionClip(std::string_view name) {
  for (const Action& a : kActions) {
    if (a.name != name) continue;
    std::vector<float> s = a.make();
    for (float& v : s) v *= a.gain;
    return OneShotPcm(std::move(s));
  }
  return {};
}

std::vector<std::string> ActionClipNames() {
  std::vector<std::string> names;
  for (const Action& a : kActions) names.emplace_back(a.name);
  return names;
}

}  // namespace fh
