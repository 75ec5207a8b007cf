#include "audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "audio/FaustControls.h"
#include "audio/FaustRender.h"
#include "audio/AmbienceClips.h"
#include "audio/AnimalCalls.h"
#include "audio/StepClips.h"
#include "audio/Stings.h"
#include "faust/Pluck.h"

namespace fh {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kPlainSnapHz = 180.0f;  // the "attack" clip no kind owns

// A mono buffer being written, then spread to stereo with a little width.
struct Buffer {
  std::vector<float> s;
  explicit Buffer(float seconds) : s(static_cast<std::size_t>(seconds * kSynthRate), 0.0f) {}
  float Seconds() const { return static_cast<float>(s.size()) / kSynthRate; }
};

// A deterministic noise source (no global state, so clips never depend on each other).
struct Noise {
  std::uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

float Env(float t, float attack, float length) {
  if (t < 0.0f || t > length) return 0.0f;
  const float a = attack > 0.0f ? std::min(t / attack, 1.0f) : 1.0f;
  return a * std::exp(-4.0f * t / length) * (1.0f - t / length * 0.2f);
}

// A tone whose frequency glides from f0 to f1, added at `start` seconds.
void Tone(Buffer& b, float start, float length, float f0, float f1, float gain, float harmonics = 0.3f,
          float attack = 0.005f) {
  float phase = 0.0f;
  const auto first = static_cast<std::size_t>(std::max(start, 0.0f) * kSynthRate);
  for (std::size_t i = first; i < b.s.size(); ++i) {
    const float t = static_cast<float>(i) / kSynthRate - start;
    if (t > length) break;
    const float f = f0 + (f1 - f0) * (t / length);
    phase += kTau * f / kSynthRate;
    const float wave = std::sin(phase) + harmonics * std::sin(2.0f * phase) + harmonics * 0.4f * std::sin(3.0f * phase);
    b.s[i] += gain * Env(t, attack, length) * wave;
  }
}

// Noise through a one-pole low-pass (`tone` 0..1: 0 dark, 1 bright).
void Hiss(Buffer& b, float start, float length, float gain, float tone, std::uint32_t seed) {
  Noise n{seed};
  float low = 0.0f;
  const auto first = static_cast<std::size_t>(std::max(start, 0.0f) * kSynthRate);
  for (std::size_t i = first; i < b.s.size(); ++i) {
    const float t = static_cast<float>(i) / kSynthRate - start;
    if (t > length) break;
    low += (n.Next() - low) * tone;
    b.s[i] += gain * Env(t, 0.004f, length) * low;
  }
}

// A plucked string (audio/dsp/Pluck.dsp) struck at `start`, ringing for the rest of the buffer.
void Pluck(Buffer& b, float start, float hz, float damp, float gain) {
  dsp::Pluck string;
  string.init(kSynthRate);
  FaustControls controls(string);
  controls.Set("freq", hz);
  controls.Set("damp", damp);
  controls.Set("gate", 1.0f);
  const auto first = static_cast<std::size_t>(std::max(start, 0.0f) * kSynthRate);
  if (first >= b.s.size()) return;
  std::vector<float> out;
  RenderMono(string, kFaustBlock, out);
  controls.Set("gate", 0.0f);
  RenderMono(string, static_cast<int>(b.s.size() - first), out);
  for (std::size_t i = first; i < b.s.size(); ++i) b.s[i] += gain * out[i - first];
}

float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

void Music(Buffer& b, int key, std::uint32_t seed) {
  // Four bars of soft chords under a pentatonic tune, 4 s per bar, looping cleanly: every note
  // ends before the loop point.
  const int chords[4][3] = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
  const int scale[5] = {0, 2, 4, 7, 9};
  Noise n{seed};
  for (int bar = 0; bar < 4; ++bar) {
    for (int k = 0; k < 3; ++k)
      Tone(b, static_cast<float>(bar) * 4.0f, 3.9f, Note(key + chords[bar][k] - 12), Note(key + chords[bar][k] - 12),
           0.07f, 0.1f, 0.8f);
    Tone(b, static_cast<float>(bar) * 4.0f, 1.9f, Note(key + chords[bar][0] - 24), Note(key + chords[bar][0] - 24), 0.09f,
         0.2f, 0.02f);
    Tone(b, static_cast<float>(bar) * 4.0f + 2.0f, 1.9f, Note(key + chords[bar][0] - 24), Note(key + chords[bar][0] - 24),
         0.07f, 0.2f, 0.02f);
    for (int step = 0; step < 8; ++step) {
      if (n.Next() < -0.35f) continue;
      const int degree = static_cast<int>((n.Next() + 1.0f) * 2.5f) % 5;
      const float f = Note(key + scale[degree] + (step % 4 == 0 ? 0 : 12) - 12);
      Tone(b, static_cast<float>(bar) * 4.0f + static_cast<float>(step) * 0.5f, 0.45f, f, f, 0.06f, 0.15f);
    }
  }
}

}  // namespace

std::vector<std::int16_t> SynthesizeClip(std::string_view name) {
  if (IsSting(name)) return SynthesizeSting(name);
  // The world's sounds: the animals' voices, the footfalls and the grounds' ambience.
  for (auto* world : {&AnimalClip, &StepClip, &AmbienceClip})
    if (std::vector<std::int16_t> clip = world(name); !clip.empty()) return clip;
  const std::string n(name);
  auto has = [&](const char* part) { return n.find(part) != std::string::npos; };
  const std::uint32_t seed = static_cast<std::uint32_t>(std::hash<std::string>{}(n));
  float seconds = 0.5f;
  if (has("music")) seconds = 16.0f;
  else if (has("complete") || has("fail")) seconds = 1.4f;
  else if (n == "angry") seconds = 0.9f;
  Buffer b(seconds);

  if (n == "menu_music") {
    Music(b, 3, seed);
  } else if (has("music")) {
    Music(b, -2, seed);
  } else if (n == "click") {
    Tone(b, 0.0f, 0.06f, 1400.0f, 900.0f, 0.35f, 0.0f, 0.001f);
  } else if (n == "coin") {
    Tone(b, 0.0f, 0.12f, Note(14), Note(14), 0.30f, 0.2f);
    Tone(b, 0.08f, 0.35f, Note(19), Note(19), 0.30f, 0.2f);
  } else if (n == "complete") {
    for (int i = 0; i < 4; ++i)
      Tone(b, 0.14f * static_cast<float>(i), 0.6f, Note(3 + (i == 3 ? 12 : i * 4 - (i == 2 ? 1 : 0))),
           Note(3 + (i == 3 ? 12 : i * 4 - (i == 2 ? 1 : 0))), 0.22f, 0.3f);
  } else if (n == "fail") {
    for (int i = 0; i < 3; ++i) Tone(b, 0.3f * static_cast<float>(i), 0.6f, Note(-2 - 3 * i), Note(-3 - 3 * i), 0.25f, 0.5f);
  } else if (n == "jump") {
    Tone(b, 0.0f, 0.25f, 220.0f, 520.0f, 0.3f, 0.2f);
  } else if (n == "angry") {
    // A growl.
    Tone(b, 0.0f, 0.45f, 95.0f, 80.0f, 0.35f, 0.9f, 0.03f);
    Hiss(b, 0.0f, 0.45f, 0.35f, 0.08f, seed);
  } else if (n == "bite") {
    // The wolf's snap: a bright crack and a quick high click of teeth.
    Hiss(b, 0.0f, 0.07f, 0.5f, 0.85f, seed);
    Tone(b, 0.0f, 0.06f, 1800.0f, 1100.0f, 0.25f, 0.1f, 0.001f);
  } else if (n == "hit") {
    // A bite landing: a dull thud with a short tearing hiss.
    Tone(b, 0.0f, 0.16f, 150.0f, 70.0f, 0.45f, 0.7f, 0.002f);
    Hiss(b, 0.02f, 0.12f, 0.3f, 0.25f, seed);
  } else if (n == "attack") {
    // A snap: a short noise crack over a falling thump.
    Hiss(b, 0.0f, 0.12f, 0.45f, 0.5f, seed);
    Tone(b, 0.0f, 0.2f, kPlainSnapHz, kPlainSnapHz * 0.5f, 0.35f, 0.6f);
  } else {
    Pluck(b, 0.0f, 300.0f + static_cast<float>(seed % 600u), 0.35f, 0.8f);
  }

  // Stereo with a slight delay on the right for width; soft-clip to 16 bits.
  const std::size_t width = has("music") ? 300 : 40;
  std::vector<std::int16_t> out(b.s.size() * 2);
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const float l = std::tanh(b.s[i] * 1.2f);
    const float r = std::tanh((i >= width ? b.s[i - width] : b.s[i]) * 1.2f);
    out[2 * i] = static_cast<std::int16_t>(l * 30000.0f);
    out[2 * i + 1] = static_cast<std::int16_t>(r * 30000.0f);
  }
  return out;
}

std::vector<std::string> AllClipNames() {
  // Not "music" nor "menu_music": the sources that name them carry the score, which the front end
  // streams instead of their clips.
  std::vector<std::string> names = {"click", "coin", "complete", "fail", "jump", "angry",
                                    "attack", "bite", "hit", "sting_kill", "sting_unlock"};
  for (auto* world : {&AnimalClipNames, &StepClipNames, &AmbienceClipNames})
    for (std::string& n : world()) names.push_back(std::move(n));
  return names;
}

}  // namespace fh
