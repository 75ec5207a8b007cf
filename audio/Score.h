#pragma once
// The score as a stream: bars planned by the Composer as they come due and played on the
// instruments of audio/dsp (plucked and bowed strings, a flute, a pad, a hand drum) into a
// stereo hall reverb. Render() hands out any number of frames at a time, so a caller renders a
// little ahead of what is heard (a worker thread on the desktop, small slices on the page)
// instead of the whole score at start. A mood set now is heard from the next bar line not yet
// begun; the old mood's notes are let go there and ring out under the new one's first notes.
// Deterministic: the same seed, and the same moods set between the same renders, give the same
// samples.
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/Composer.h"

namespace fh {

class Score {
 public:
  explicit Score(std::uint32_t seed);
  ~Score();
  Score(const Score&) = delete;
  Score& operator=(const Score&) = delete;

  void SetMood(MusicMood mood) { wanted_ = mood; }
  // Appends `frames` stereo frames at kSynthRate (interleaved, left first; about -1..1).
  void Render(int frames, std::vector<float>& out);

  // Frames rendered so far, and the first frame of every bar begun, with its mood.
  std::int64_t FramesRendered() const { return cursor_; }
  struct BarLine {
    std::int64_t frame;
    MusicMood mood;
  };
  const std::vector<BarLine>& BarLines() const { return barLines_; }

  // `phrase`'s notes played once on the same instruments in the same room, `seconds` long with
  // their tails (the stings).
  static std::vector<float> RenderPhrase(const BarPlan& phrase, float seconds);

 private:
  struct Voice;
  struct Event {
    std::int64_t frame;
    int voice;
    bool on;
    float hz;
    float velocity;
  };
  void BeginBar();
  void Schedule(const BarPlan& bar);
  int TakeVoice(Instrument instrument, std::int64_t from, std::int64_t until);
  void Run(int frames, std::vector<float>& out);

  Composer composer_;
  MusicMood wanted_ = MusicMood::Theme;
  MusicMood playing_ = MusicMood::Theme;
  bool begun_ = false;
  std::int64_t cursor_ = 0;
  std::int64_t nextBar_ = 0;
  std::vector<std::unique_ptr<Voice>> voices_;
  std::vector<Event> events_;  // pending, kept in frame order
  std::vector<BarLine> barLines_;
  struct Hall;
  std::unique_ptr<Hall> hall_;
  std::vector<float> mono_, dryL_, dryR_, sendL_, sendR_, wetL_, wetR_;
};

}  // namespace fh
