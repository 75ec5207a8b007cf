/*
 * Renders a named sting from a small table of notes. SynthesizeSting looks the clip up, lays its
 * notes out as one BarPlan at the sting's tempo, has Score::RenderPhrase play them, then fades the
 * end and converts to 16 bits. IsSting asks the same table, so the two agree on which names count.
 */
#include "audio/Stings.h"

#include <algorithm>
#include <cmath>

#include "audio/ClipPcm.h"
#include "audio/Score.h"

namespace fh {

namespace {

// Under the score's own level: a sting comes over the music still playing (ducked under it), and
// the limiter's fast attack lets a struck note's first peak a little past its ceiling.
constexpr float kStingGain = 0.7f;

struct Sting {
  std::string_view clip;
  float bpm;
  float seconds;
  std::vector<ScoreNote> notes;
};

const std::vector<Sting>& Stings() {
  using I = Instrument;
  // Built on the first call and never changed after, so the pointers Find returns into it stay
  // valid.
  static const std::vector<Sting> stings = {
      {"sting_kill", 132.0f, 2.2f,
       {{I::Pluck, 0.0f, 0.5f, 69, 0.6f}, {I::Pluck, 0.25f, 0.5f, 72, 0.6f}, {I::Pluck, 0.5f, 0.5f, 76, 0.65f},
        {I::Flute, 0.75f, 1.0f, 81, 0.55f}, {I::Drum, 0.0f, 0.5f, 52, 0.4f}}},
      {"sting_unlock", 120.0f, 3.2f,
       {{I::Pluck, 0.0f, 0.5f, 62, 0.6f}, {I::Pluck, 0.25f, 0.5f, 66, 0.6f}, {I::Pluck, 0.5f, 0.5f, 69, 0.6f},
        {I::Pluck, 0.75f, 0.5f, 74, 0.65f}, {I::Flute, 1.0f, 1.75f, 78, 0.6f}, {I::Pad, 0.0f, 3.0f, 50, 0.5f},
        {I::Pad, 0.0f, 3.0f, 57, 0.45f}, {I::Pad, 0.0f, 3.0f, 62, 0.45f}}},
      {"complete", 110.0f, 4.0f,
       {{I::Drum, 0.0f, 1.0f, 40, 0.7f}, {I::Pluck, 0.0f, 0.5f, 57, 0.6f}, {I::Pluck, 0.25f, 0.5f, 61, 0.6f},
        {I::Pluck, 0.5f, 0.5f, 64, 0.6f}, {I::Pluck, 0.75f, 0.5f, 69, 0.65f}, {I::Flute, 1.0f, 0.5f, 76, 0.6f},
        {I::Flute, 1.5f, 2.0f, 81, 0.65f}, {I::Bowed, 1.0f, 2.5f, 45, 0.55f}, {I::Bowed, 1.0f, 2.5f, 57, 0.45f},
        {I::Bowed, 1.0f, 2.5f, 61, 0.4f}, {I::Drum, 1.0f, 1.0f, 40, 0.55f}}},
      {"fail", 84.0f, 4.0f,
       {{I::Drum, 0.0f, 1.0f, 36, 0.7f}, {I::Bowed, 0.0f, 1.0f, 64, 0.55f}, {I::Bowed, 1.0f, 1.0f, 63, 0.5f},
        {I::Bowed, 2.0f, 1.5f, 57, 0.5f}, {I::Pad, 0.0f, 3.5f, 45, 0.55f}, {I::Pad, 0.0f, 3.5f, 48, 0.5f},
        {I::Pad, 0.0f, 3.5f, 52, 0.5f}, {I::Drum, 2.0f, 1.0f, 33, 0.5f}}},
  };
  return stings;
}

const Sting* Find(std::string_view clip) {
  for (const Sting& s : Stings())
    if (s.clip == clip) return &s;
  return nullptr;
}

}  // namespace

bool IsSting(std::string_view clip) { return Find(clip) != nullptr; }

std::vector<std::int16_t> SynthesizeSting(std::string_view clip) {
  const Sting* sting = Find(clip);
  if (!sting) return {};
  BarPlan phrase;
  // Seconds per beat: 120 bpm gives 0.5, so a note at beat 1 of "sting_unlock" starts half a
  // second in.
  phrase.beatSeconds = 60.0f / sting->bpm;
  phrase.notes = sting->notes;
  std::vector<float> samples = Score::RenderPhrase(phrase, sting->seconds);
  // The samples are interleaved, so 4410 frames at 44100 Hz are 2 * 4410 values.
  FadeEnds(samples, 0, 2 * 4410);  // the last 0.1 s
  std::vector<std::int16_t> out(samples.size());
  // The gain comes before the clamp: a peak of 1.2 becomes 0.84 and keeps its shape, while 1.5
  // becomes 1.05 and is held at 32767. Without the clamp it would not fit 16 bits.
  for (std::size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i] * kStingGain, -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace fh
