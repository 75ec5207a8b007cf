#include "audio/Composer.h"

#include <algorithm>
#include <array>

namespace fh {

namespace {

using Mode = std::array<int, 7>;
constexpr Mode kDorian = {0, 2, 3, 5, 7, 9, 10};
constexpr Mode kAeolian = {0, 2, 3, 5, 7, 8, 10};
constexpr Mode kPhrygian = {0, 1, 3, 5, 7, 8, 10};

// What makes a mood: its pace, key and mode, and how often its bars carry drums and the tune.
struct MoodStyle {
  float bpm;
  int tonic;  // MIDI note of the key's tonic, in the tune's octave less one
  Mode mode;
  float drums;  // chance a bar has drums, in textures that allow them
  float lead;   // chance a bar carries the tune
};
constexpr MoodStyle kStyles[] = {
    {76.0f, 62, kDorian, 0.0f, 0.8f},     // Theme: D dorian, unhurried, no drums
    {88.0f, 57, kAeolian, 0.55f, 0.65f},  // Explore: A minor, walking
    {112.0f, 52, kPhrygian, 1.0f, 0.5f},  // Danger: E phrygian, driven
};
const MoodStyle& StyleOf(MusicMood m) { return kStyles[static_cast<int>(m)]; }

// Weights of the next chord's degree from each degree (minor-mode habits: i to iv, v, VI, ...).
constexpr int kMoves[7][7] = {
    {0, 0, 2, 3, 2, 3, 2},  // i
    {1, 0, 0, 0, 4, 0, 2},  // ii
    {1, 0, 0, 2, 0, 3, 2},  // III
    {2, 1, 0, 0, 3, 1, 3},  // iv
    {4, 0, 0, 1, 0, 3, 0},  // v
    {1, 1, 2, 2, 0, 0, 3},  // VI
    {3, 0, 3, 0, 0, 2, 0},  // VII
};

int Pitch(const MoodStyle& style, int step) {
  const int octave = step >= 0 ? step / 7 : (step - 6) / 7;
  return style.tonic + 12 * octave + style.mode[static_cast<std::size_t>(step - 7 * octave)];
}

// Broken-chord figures in eighths: indices into the chord's tones (3 is the root an octave up,
// -1 a rest).
constexpr int kFigures[][8] = {
    {0, 1, 2, 1, 0, 1, 2, 1}, {0, 2, 1, 2, 0, 2, 1, 2}, {0, 1, 2, 3, 2, 1, 0, 1},
    {0, -1, 2, 1, 3, -1, 2, 1}, {0, 2, 3, 2, 1, 2, 3, 2}, {2, 1, 0, 1, 2, 3, 2, 1},
};
constexpr int kFigureCount = static_cast<int>(sizeof(kFigures) / sizeof(kFigures[0]));

}  // namespace

Composer::Composer(std::uint32_t seed) : rng_(seed) {}

void Composer::NextChord(MusicMood mood) {
  if (mood == MusicMood::Danger && rng_.Chance(0.45f)) {
    // A pedal on the tonic, leaning on the mode's flat second.
    degree_ = degree_ == 0 && rng_.Chance(0.5f) ? 1 : 0;
    return;
  }
  int total = 0;
  for (int w : kMoves[degree_]) total += w;
  int pick = rng_.Below(total);
  for (int d = 0; d < 7; ++d) {
    pick -= kMoves[degree_][d];
    if (pick < 0) {
      degree_ = d;
      return;
    }
  }
}

Composer::Phrase Composer::NewRhythm() {
  // Onsets in eighths over two bars: the first on the downbeat, then gaps of one to four eighths,
  // the last held to near the phrase's end.
  static constexpr int kGaps[] = {1, 2, 2, 2, 3, 3, 4, 4, 6};
  Phrase p;
  int slot = rng_.Chance(0.25f) ? 1 : 0;
  while (slot < 13) {
    const int gap = kGaps[rng_.Below(static_cast<int>(sizeof(kGaps) / sizeof(kGaps[0])))];
    p.onsets.push_back(static_cast<float>(slot) * 0.5f);
    p.lengths.push_back(static_cast<float>(std::min(gap, 16 - slot)) * 0.5f * 0.92f);
    slot += gap;
  }
  if (!p.lengths.empty()) p.lengths.back() = std::max(p.lengths.back(), (16.0f - p.onsets.back() * 2.0f) * 0.45f);
  return p;
}

void Composer::Accompany(BarPlan& bar) {
  const MoodStyle& s = StyleOf(bar.mood);
  const int root = degree_;
  auto tone = [&](int index, int octave) {
    const int step = index == 3 ? root + 7 : root + 2 * index;
    return Pitch(s, step) + 12 * octave;
  };
  auto add = [&](Instrument i, float beat, float beats, int midi, float velocity) {
    bar.notes.push_back({i, beat, beats, midi, velocity});
  };
  const bool danger = bar.mood == MusicMood::Danger;
  const int texture = texture_ % 3;

  // The bass: held roots, or in danger a driven figure of short notes.
  if (danger) {
    for (int e = 0; e < 8; ++e) {
      if (e % 4 != 0 && rng_.Chance(0.2f)) continue;
      const int midi = tone(0, -2) + (e == 7 && rng_.Chance(0.5f) ? 1 : 0);
      add(Instrument::Bowed, static_cast<float>(e) * 0.5f, 0.42f, midi, e % 2 ? 0.45f : 0.65f);
    }
  } else if (texture != 1 || bar.mood == MusicMood::Theme) {
    add(Instrument::Bowed, 0.0f, 1.9f, tone(0, -2), 0.5f);
    add(Instrument::Bowed, 2.0f, 1.9f, tone(rng_.Chance(0.5f) ? 0 : 2, -2), 0.45f);
  }

  // The harmony held: a pad chord, or bowed strings in the second texture.
  if (texture == 1 && !danger) {
    for (int k = 0; k < 3; ++k) add(Instrument::Bowed, 0.0f, 3.9f, tone(k, -1), 0.32f);
  } else {
    for (int k = 0; k < 3; ++k) add(Instrument::Pad, 0.0f, 4.0f, tone(k, danger ? -2 : -1), danger ? 0.5f : 0.42f);
  }

  // Plucked strings: a broken chord in eighths, a new figure each bar, now and then a rest.
  if (!(texture == 2 && bar.mood == MusicMood::Theme)) {
    const int (&figure)[8] = kFigures[rng_.Below(kFigureCount)];
    for (int e = 0; e < 8; ++e) {
      if (figure[e] < 0 || rng_.Chance(danger ? 0.35f : 0.12f)) continue;
      add(Instrument::Pluck, static_cast<float>(e) * 0.5f, 0.5f, tone(figure[e], 0), e % 2 ? 0.32f : 0.45f);
    }
  }

  // Soft drums: a low stroke on the downbeat, others by chance; danger drives them.
  const bool drums = danger || (bar.mood == MusicMood::Explore && texture != 0 && rng_.Chance(s.drums));
  if (drums) {
    add(Instrument::Drum, 0.0f, 1.0f, 40, danger ? 0.8f : 0.55f);
    if (danger) {
      add(Instrument::Drum, 1.5f, 1.0f, 40, 0.6f);
      add(Instrument::Drum, 2.0f, 1.0f, 40, 0.7f);
      if (rng_.Chance(0.6f)) add(Instrument::Drum, 3.5f, 1.0f, 40, 0.55f);
    } else if (rng_.Chance(0.6f)) {
      add(Instrument::Drum, 2.0f, 1.0f, 40, 0.4f);
    }
    for (int q = 1; q < (danger ? 16 : 8); q += 2) {
      if (rng_.Chance(danger ? 0.45f : 0.3f))
        add(Instrument::Drum, static_cast<float>(q) * (danger ? 0.25f : 0.5f), 0.5f, 55 + rng_.Below(3) * 2,
            danger ? 0.35f : 0.25f);
    }
  }
}

void Composer::Sing(BarPlan& bar) {
  const MoodStyle& s = StyleOf(bar.mood);
  const int inGroup = bar_ % 4;  // a call over bars 0-1, its answer over 2-3
  if (inGroup == 0) phrase_ = NewRhythm();
  if (!rng_.Chance(s.lead) && inGroup % 2 == 0) return;
  const int texture = texture_ % 3;
  const Instrument lead = bar.mood == MusicMood::Danger ? Instrument::Bowed
                          : texture == 2                ? (bar.mood == MusicMood::Theme ? Instrument::Pluck : Instrument::Bowed)
                                                        : Instrument::Flute;
  const float half = static_cast<float>(inGroup % 2) * 4.0f;
  static constexpr int kSteps[] = {-2, -1, -1, -1, 0, 1, 1, 1, 2, 2, -3, 3, 4, -4};
  for (std::size_t i = 0; i < phrase_.onsets.size(); ++i) {
    const float at = phrase_.onsets[i] - half;
    if (at < 0.0f || at >= 4.0f) continue;
    if (bar.mood == MusicMood::Danger && rng_.Chance(0.4f)) continue;
    melodyStep_ += kSteps[rng_.Below(static_cast<int>(sizeof(kSteps) / sizeof(kSteps[0])))];
    melodyStep_ = std::clamp(melodyStep_, 4, 13);
    const bool strong = at == 0.0f || at == 2.0f;
    const bool last = i + 1 == phrase_.onsets.size();
    if (last && inGroup == 3) {
      melodyStep_ = melodyStep_ > 10 ? 14 : 7;  // the answer comes home
    } else if (strong) {
      // Lean on the nearest tone of the chord.
      int best = melodyStep_, bestDistance = 99;
      for (int k = 0; k < 3; ++k)
        for (int o = 0; o <= 2; ++o) {
          const int step = degree_ + 2 * k + 7 * o;
          if (std::abs(step - melodyStep_) < bestDistance) bestDistance = std::abs(step - melodyStep_), best = step;
        }
      melodyStep_ = std::clamp(best, 4, 14);
    }
    const int octave = lead == Instrument::Bowed && bar.mood != MusicMood::Danger ? 0 : 12;
    bar.notes.push_back({lead, at, std::min(phrase_.lengths[i], 4.0f - at + 0.5f), Pitch(s, melodyStep_) + octave - 12,
                         strong ? 0.62f : 0.5f});
  }
}

BarPlan Composer::NextBar(MusicMood mood) {
  if (!started_ || mood != mood_) {
    // A new mood starts its own phrase on its tonic.
    started_ = true;
    mood_ = mood;
    bar_ = 0;
    degree_ = 0;
    texture_ = rng_.Below(3);
  } else {
    ++bar_;
    if (bar_ % 8 == 0) texture_ += 1 + rng_.Below(2);
    NextChord(mood);
  }
  BarPlan bar;
  bar.mood = mood;
  bar.beatSeconds = 60.0f / StyleOf(mood).bpm;
  bar.beats = 4;
  Accompany(bar);
  Sing(bar);
  return bar;
}

}  // namespace fh
