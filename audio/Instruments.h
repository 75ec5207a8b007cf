#pragma once
// The world's sound programs (audio/dsp: Voice, Chirp, Tap, Wind, Babble, Insects, Struck,
// Snarl, Whoosh) played for one stretch each, their controls moved along contours: the building
// blocks of the animals' voices, the footfalls, the ambience and the wolf's own sounds. Every call
// renders mono at kSynthRate.
#include <cstdint>
#include <vector>

#include "audio/Contour.h"
#include "audio/FaustRender.h"

namespace fh {

// A throat (Voice.dsp): pitch and loudness contours, a vowel (three formants) and the grain.
struct Utterance {
  Contour pitch{{0.0f, 200.0f}};
  Contour amp{{0.0f, 0.0f}};
  float breath = 0.2f;  // 0 a clean buzz .. 1 all breath
  float rough = 0.0f;   // 0 smooth .. 1 a growl's flutter
  float f1 = 700.0f, f2 = 1500.0f, f3 = 2800.0f, q = 6.0f;
  std::uint32_t seed = 1;
};
std::vector<float> Speak(const Utterance& u, float seconds);

// A whistle (Chirp.dsp) along a pitch and a loudness contour, with a trill.
struct Whistle {
  Contour pitch{{0.0f, 3000.0f}};
  Contour amp{{0.0f, 0.0f}};
  float trillHz = 0.0f, trillDepth = 0.0f, bright = 0.1f;
};
std::vector<float> Sing(const Whistle& w, float seconds);

// A strike (Tap.dsp): the surface's ring, the body's thump, crackles and a creak, under one decay.
struct Strike {
  float attack = 0.002f, release = 0.08f;  // seconds
  float centre = 900.0f, q = 1.5f, hiss = 1.0f;
  float thump = 0.0f, thumpHz = 80.0f;
  float crackle = 0.0f, creak = 0.0f, creakHz = 60.0f;
  std::uint32_t seed = 1;
};
std::vector<float> Hit(const Strike& s, float seconds);

// Something hard struck once (Struck.dsp): four modes, the lowest at `freq`, the others at
// `ratios` of it with `gains`; the lowest rings `decay` seconds (to -60 dB), a mode `ratio` times
// higher decay / ratio^damp. `hard` 0 a soft striker .. 1 a hard click with a burst of noise.
struct Knock {
  float freq = 1000.0f, hard = 0.5f, decay = 0.3f, damp = 0.5f;
  float ratios[3] = {2.76f, 5.4f, 8.93f};
  float gains[3] = {0.5f, 0.25f, 0.12f};
  std::uint32_t seed = 1;
};
std::vector<float> Ring(const Knock& k, float seconds);

// A snarl (Snarl.dsp): the throat's pitch, the loudness and the jaw (0 closed .. 1 teeth bared)
// along contours; `breath` 0 a voiced growl .. 1 all breath.
struct Growl {
  Contour pitch{{0.0f, 110.0f}};
  Contour amp{{0.0f, 0.0f}};
  Contour open{{0.0f, 0.5f}};
  float breath = 0.4f;
  std::uint32_t seed = 1;
};
std::vector<float> Snarl(const Growl& g, float seconds);

// Air swept aside (Whoosh.dsp): its band's centre and loudness along contours.
std::vector<float> Swish(const Contour& centreHz, const Contour& amp, float q, std::uint32_t seed, float seconds);

// Wind (Wind.dsp): its band's centre and loudness along contours. Each long sound's Start form is
// the same sound made a few blocks at a time (ProgramRun), for a caller that spreads it over frames.
ProgramRun StartBlow(const Contour& centreHz, const Contour& amp, float q, std::uint32_t seed, float seconds);
std::vector<float> Blow(const Contour& centreHz, const Contour& amp, float q, std::uint32_t seed, float seconds);
// Running water (Babble.dsp).
ProgramRun StartBabble(const Contour& amp, float bubbles, std::uint32_t seed, float seconds);
std::vector<float> Babble(const Contour& amp, float bubbles, std::uint32_t seed, float seconds);
// One cricket (Insects.dsp).
ProgramRun StartChirr(float freq, float pulseHz, float chirpsHz, float amp, float seconds);
std::vector<float> Chirr(float freq, float pulseHz, float chirpsHz, float amp, float seconds);

}  // namespace fh
