/*
 * Turns a description of a sound into samples: each maker inits a program, writes the fixed
 * controls by label, then renders while a callback moves the changing ones before every block. The
 * short sounds keep their program on the stack and render it within the call. The Start forms hand
 * the program to a ProgramRun instead, and their one-call twins run that to its end. The result of
 * Set is ignored throughout, so a label the program lacks is passed over silently.
 */
#include "audio/Instruments.h"

#include <memory>
#include <string>

#include "audio/FaustControls.h"
#include "audio/FaustRender.h"
#include "audio/SoundSynth.h"
#include "faust/Babble.h"
#include "faust/Chirp.h"
#include "faust/Insects.h"
#include "faust/Snarl.h"
#include "faust/Struck.h"
#include "faust/Tap.h"
#include "faust/Voice.h"
#include "faust/Whoosh.h"
#include "faust/Wind.h"

namespace fh {

namespace {
// The fraction of a frame is cut off, not rounded.
int Frames(float seconds) { return static_cast<int>(seconds * static_cast<float>(kSynthRate)); }

// A voiced program (a throat, a bird) sung along its pitch and loudness contours, read before
// every block.
std::vector<float> Contoured(dsp::Processor& program, FaustControls& c, const Contour& pitch, const Contour& amp,
                             float seconds) {
  c.Set("pitch", pitch.At(0.0f));
  std::vector<float> out;
  RenderDriven(program, Frames(seconds), [&](float t) {
    c.Set("pitch", pitch.At(t));
    c.Set("amp", amp.At(t));
  }, out);
  return out;
}

// A band of noise (Wind.dsp, Whoosh.dsp) swept along its centre and loudness contours.
ProgramRun Swept(std::unique_ptr<dsp::Processor> program, const Contour& centreHz, const Contour& amp, float q,
                 std::uint32_t seed, float seconds) {
  // init comes before any Set, because a Faust program's init puts its controls back to their
  // defaults.
  program->init(kSynthRate);
  FaustControls c(*program);
  c.Set("q", q);
  // Kept below 100000 so that a float holds the seed exactly, as it does whole numbers up to
  // 16777216. Seeds that differ by a multiple of 100000 therefore sound the same: 123456 and 23456
  // both give 23456.
  c.Set("seed", static_cast<float>(seed % 100000u));
  // The callback outlives this call, so it holds copies of the contours and of the label map. The
  // copied map still points at the right floats, since moving the unique_ptr leaves the program
  // where it is on the heap.
  return ProgramRun(std::move(program), Frames(seconds), [c, centreHz, amp](float t) mutable {
    c.Set("centre", centreHz.At(t));
    c.Set("amp", amp.At(t));
  });
}
}  // namespace

std::vector<float> Speak(const Utterance& u, float seconds) {
  dsp::Voice voice;
  voice.init(kSynthRate);
  FaustControls c(voice);
  c.Set("breath", u.breath);
  c.Set("rough", u.rough);
  c.Set("f1", u.f1);
  c.Set("f2", u.f2);
  c.Set("f3", u.f3);
  c.Set("q", u.q);
  c.Set("seed", static_cast<float>(u.seed % 100000u));
  return Contoured(voice, c, u.pitch, u.amp, seconds);
}

std::vector<float> Sing(const Whistle& w, float seconds) {
  dsp::Chirp bird;
  bird.init(kSynthRate);
  FaustControls c(bird);
  c.Set("trill", w.trillHz);
  c.Set("depth", w.trillDepth);
  c.Set("bright", w.bright);
  return Contoured(bird, c, w.pitch, w.amp, seconds);
}

std::vector<float> Hit(const Strike& s, float seconds) {
  dsp::Tap tap;
  tap.init(kSynthRate);
  FaustControls c(tap);
  c.Set("attack", s.attack);
  c.Set("release", s.release);
  c.Set("centre", s.centre);
  c.Set("q", s.q);
  c.Set("hiss", s.hiss);
  c.Set("thump", s.thump);
  c.Set("thumpHz", s.thumpHz);
  c.Set("crackle", s.crackle);
  c.Set("creak", s.creak);
  c.Set("creakHz", s.creakHz);
  c.Set("seed", static_cast<float>(s.seed % 100000u));
  // The gate is held through the attack, then let go into the release.
  std::vector<float> out;
  // The gate is looked at only at block starts, so the attack is held for whole blocks. With the
  // default 0.002 s, the first block has it up and the second, at 256 / kSynthRate seconds, has it
  // down for any rate below 128000. An attack of 0 never raises it, as 0 < 0 is false.
  RenderDriven(tap, Frames(seconds), [&](float t) { c.Set("gate", t < s.attack ? 1.0f : 0.0f); }, out);
  return out;
}

std::vector<float> Ring(const Knock& k, float seconds) {
  dsp::Struck body;
  body.init(kSynthRate);
  FaustControls c(body);
  c.Set("freq", k.freq);
  c.Set("hard", k.hard);
  c.Set("decay", k.decay);
  c.Set("damp", k.damp);
  // The labels count from 1 and the arrays from 0: ratios[0], 2.76 by default, goes to "ratio1".
  // The lowest mode has no ratio here, as it sits at freq itself.
  for (int i = 0; i < 3; ++i) {
    c.Set("ratio" + std::to_string(i + 1), k.ratios[i]);
    c.Set("gain" + std::to_string(i + 1), k.gains[i]);
  }
  c.Set("seed", static_cast<float>(k.seed % 100000u));
  // The gate pressed for the first block (the strike), let go for the ring.
  std::vector<float> out;
  // Only the first block starts at time 0, so the strike lasts kFaustBlock frames, or the whole
  // sound if that is shorter.
  RenderDriven(body, Frames(seconds), [&](float t) { c.Set("gate", t <= 0.0f ? 1.0f : 0.0f); }, out);
  return out;
}

std::vector<float> Snarl(const Growl& g, float seconds) {
  dsp::Snarl snarl;
  snarl.init(kSynthRate);
  FaustControls c(snarl);
  c.Set("breath", g.breath);
  c.Set("seed", static_cast<float>(g.seed % 100000u));
  std::vector<float> out;
  // Capturing by reference is enough here, since the rendering is over before g and c go out of
  // scope.
  RenderDriven(snarl, Frames(seconds), [&](float t) {
    c.Set("pitch", g.pitch.At(t));
    c.Set("amp", g.amp.At(t));
    c.Set("open", g.open.At(t));
  }, out);
  return out;
}

std::vector<float> Swish(const Contour& centreHz, const Contour& amp, float q, std::uint32_t seed, float seconds) {
  return Swept(std::make_unique<dsp::Whoosh>(), centreHz, amp, q, seed, seconds).Whole();
}

ProgramRun StartBlow(const Contour& centreHz, const Contour& amp, float q, std::uint32_t seed, float seconds) {
  return Swept(std::make_unique<dsp::Wind>(), centreHz, amp, q, seed, seconds);
}

// Made through the Start form, so the samples match those of a run taken a few blocks at a time.
std::vector<float> Blow(const Contour& centreHz, const Contour& amp, float q, std::uint32_t seed, float seconds) {
  return StartBlow(centreHz, amp, q, seed, seconds).Whole();
}

ProgramRun StartBabble(const Contour& amp, float bubbles, std::uint32_t seed, float seconds) {
  auto water = std::make_unique<dsp::Babble>();
  water->init(kSynthRate);
  FaustControls c(*water);
  c.Set("bubbles", bubbles);
  c.Set("seed", static_cast<float>(seed % 100000u));
  // Only the loudness moves; bubbles and seed stay in the program's floats as set above.
  return ProgramRun(std::move(water), Frames(seconds), [c, amp](float t) mutable { c.Set("amp", amp.At(t)); });
}

std::vector<float> Babble(const Contour& amp, float bubbles, std::uint32_t seed, float seconds) {
  return StartBabble(amp, bubbles, seed, seconds).Whole();
}

ProgramRun StartChirr(float freq, float pulseHz, float chirpsHz, float amp, float seconds) {
  auto cricket = std::make_unique<dsp::Insects>();
  cricket->init(kSynthRate);
  // Needed only while setting up: the values are written into the cricket itself and remain there
  // after this map is gone.
  FaustControls c(*cricket);
  c.Set("freq", freq);
  c.Set("pulse", pulseHz);
  c.Set("chirps", chirpsHz);
  c.Set("amp", amp);
  // Its controls stay as set: the blocks are only a place to stop.
  return ProgramRun(std::move(cricket), Frames(seconds), [](float) {});
}

// The temporary run owns the program, and Whole moves the samples out before both are destroyed.
std::vector<float> Chirr(float freq, float pulseHz, float chirpsHz, float amp, float seconds) {
  return StartChirr(freq, pulseHz, chirpsHz, amp, seconds).Whole();
}

}  // namespace fh
