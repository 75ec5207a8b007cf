#pragma once
// The score's composer: plans the music one bar at a time from a seed, as a chord progression
// walked by chance through each mood's mode and melodic phrases of two bars (a call and its
// answer) laid over an accompaniment whose texture changes every eight bars. Nothing is looped:
// every bar is drawn afresh, so phrases return only as variations. Pure and deterministic: the
// same seed and the same mood bar by bar give the same bars.
#include <cstdint>
#include <vector>

#include "platform/MusicScore.h"

namespace fh {

enum class Instrument : std::uint8_t { Pluck, Bowed, Flute, Pad, Drum };
inline constexpr int kInstrumentCount = 5;

struct ScoreNote {
  Instrument instrument = Instrument::Pluck;
  float beat = 0.0f;      // onset from the bar line, in beats
  float beats = 1.0f;     // held for (a pluck or a drum rings on by itself)
  int midi = 60;          // pitch as a MIDI note number (a drum's sets its tuning)
  float velocity = 0.5f;  // 0..1
};

struct BarPlan {
  MusicMood mood = MusicMood::Theme;
  float beatSeconds = 0.75f;
  int beats = 4;
  std::vector<ScoreNote> notes;
  float Seconds() const { return beatSeconds * static_cast<float>(beats); }
};

// A small generator of our own, so the score never depends on the standard library's.
class ScoreRandom {
 public:
  explicit ScoreRandom(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) { Next(); }
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<std::uint32_t>(n)) : 0; }
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
  bool Chance(float p) { return Unit() < p; }

 private:
  std::uint32_t state_;
};

class Composer {
 public:
  explicit Composer(std::uint32_t seed);
  BarPlan NextBar(MusicMood mood);

 private:
  struct Phrase {
    std::vector<float> onsets;  // beats from the phrase's start, over two bars
    std::vector<float> lengths;
  };
  void NextChord(MusicMood mood);
  void Accompany(BarPlan& bar);
  void Sing(BarPlan& bar);
  Phrase NewRhythm();

  ScoreRandom rng_;
  int bar_ = 0;            // bars planned so far in this mood's run
  int degree_ = 0;         // the chord's root as a degree of the mode, 0..6
  int melodyStep_ = 7;     // the tune's last note as a step of the mode above the tonic's octave
  int texture_ = 0;        // the accompaniment and lead of the current eight bars
  bool started_ = false;
  MusicMood mood_ = MusicMood::Theme;
  Phrase phrase_;          // the call's rhythm, answered with new pitches in the next bar pair
};

}  // namespace fh
