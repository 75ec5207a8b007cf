#include "audio/Score.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/FaustControls.h"
#include "audio/SoundSynth.h"
#include "faust/Bowed.h"
#include "faust/Flute.h"
#include "faust/Hall.h"
#include "faust/HandDrum.h"
#include "faust/Pad.h"
#include "faust/Pluck.h"
#include "faust/ScoreLimiter.h"

namespace fh {

namespace {

constexpr int kBlock = 128;         // frames computed between looks at the event list
constexpr int kPulseFrames = 256;   // a struck instrument's gate stays up this long
// The band's level into the limiter: the score alone at about -17 LUFS at the music bus's full
// volume, its peaks held by the limiter (audio/dsp/ScoreLimiter.dsp).
constexpr float kScoreGain = 1.15f;

// How each instrument sits in the band: voices of it, how long one rings after its note ends,
// where it stands (-1 left .. 1 right; voices alternate about it by `spread`), its share of
// the hall, its level, and whether its gate is a strike rather than held.
struct InstrumentSeat {
  int voices;
  float tailSeconds;
  float pan;
  float spread;
  float send;
  float level;
  bool struck;
};
constexpr InstrumentSeat kSeats[kInstrumentCount] = {
    {8, 2.6f, -0.25f, 0.25f, 0.30f, 0.9f, true},   // Pluck
    {8, 0.9f, 0.15f, 0.35f, 0.35f, 0.8f, false},   // Bowed
    {2, 0.6f, 0.35f, 0.05f, 0.45f, 0.8f, false},   // Flute
    {8, 2.2f, 0.0f, 0.6f, 0.50f, 0.7f, false},     // Pad
    {6, 1.4f, 0.0f, 0.1f, 0.15f, 0.9f, true},      // Drum
};
const InstrumentSeat& SeatOf(Instrument i) { return kSeats[static_cast<int>(i)]; }

std::unique_ptr<dsp::Processor> MakeProgram(Instrument i) {
  switch (i) {
    case Instrument::Pluck: return std::make_unique<dsp::Pluck>();
    case Instrument::Bowed: return std::make_unique<dsp::Bowed>();
    case Instrument::Flute: return std::make_unique<dsp::Flute>();
    case Instrument::Pad: return std::make_unique<dsp::Pad>();
    case Instrument::Drum: return std::make_unique<dsp::HandDrum>();
  }
  return nullptr;
}

float MidiHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }
std::int64_t FrameCount(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * kSynthRate)); }

}  // namespace

struct Score::Voice {
  Instrument instrument;
  std::unique_ptr<dsp::Processor> program;
  std::unique_ptr<FaustControls> controls;
  float left = 0.7f, right = 0.7f, send = 0.3f, level = 1.0f;
  bool gate = false;
  std::int64_t busyUntil = 0;      // heard until here (its note's end and its tail)
  std::int64_t reservedUntil = 0;  // promised to a planned note until here
};

struct Score::Hall {
  dsp::Hall program;
  dsp::ScoreLimiter limiter;
};

Score::Score(std::uint32_t seed) : composer_(seed), hall_(std::make_unique<Hall>()) {
  for (int k = 0; k < kInstrumentCount; ++k) {
    const auto instrument = static_cast<Instrument>(k);
    const InstrumentSeat& seat = SeatOf(instrument);
    for (int v = 0; v < seat.voices; ++v) {
      auto voice = std::make_unique<Voice>();
      voice->instrument = instrument;
      voice->program = MakeProgram(instrument);
      voice->program->init(kSynthRate);
      voice->controls = std::make_unique<FaustControls>(*voice->program);
      voice->controls->Set("damp", 0.3f);
      // Constant-power pan, voices alternating either side of the seat.
      const float pan = std::clamp(seat.pan + (v % 2 ? seat.spread : -seat.spread) * (0.5f + 0.5f * static_cast<float>(v % 3) / 2.0f), -1.0f, 1.0f);
      const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
      voice->left = std::cos(angle) * 1.41421356f;
      voice->right = std::sin(angle) * 1.41421356f;
      voice->send = seat.send;
      voice->level = seat.level;
      voices_.push_back(std::move(voice));
    }
  }
  hall_->program.init(kSynthRate);
  hall_->limiter.init(kSynthRate);
  for (auto* b : {&mono_, &dryL_, &dryR_, &sendL_, &sendR_, &wetL_, &wetR_}) b->assign(kBlock, 0.0f);
}

Score::~Score() = default;

int Score::TakeVoice(Instrument instrument, std::int64_t from, std::int64_t until) {
  // The free voice of the instrument that has rested longest; none free drops the note, so a
  // sounding voice is never cut off (which would click).
  int best = -1;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    const Voice& v = *voices_[i];
    if (v.instrument != instrument || v.reservedUntil > from) continue;
    if (best < 0 || v.reservedUntil < voices_[static_cast<std::size_t>(best)]->reservedUntil) best = static_cast<int>(i);
  }
  if (best >= 0) voices_[static_cast<std::size_t>(best)]->reservedUntil = until;
  return best;
}

void Score::BeginBar() {
  if (begun_ && wanted_ != playing_) {
    // The old mood lets go of what it holds at the bar line; its tails cross into the new bar.
    for (auto& v : voices_)
      if (v->gate) {
        v->controls->Set("gate", 0.0f);
        v->gate = false;
      }
    std::erase_if(events_, [](const Event& e) { return !e.on; });
  }
  begun_ = true;
  BarPlan bar = composer_.NextBar(wanted_);
  playing_ = bar.mood;
  barLines_.push_back({cursor_, bar.mood});
  Schedule(bar);
  nextBar_ = cursor_ + FrameCount(bar.Seconds());
}

void Score::Schedule(const BarPlan& plan) {
  BarPlan bar = plan;
  std::stable_sort(bar.notes.begin(), bar.notes.end(), [](const ScoreNote& a, const ScoreNote& b) { return a.beat < b.beat; });
  for (const ScoreNote& n : bar.notes) {
    const InstrumentSeat& seat = SeatOf(n.instrument);
    const std::int64_t on = cursor_ + FrameCount(n.beat * bar.beatSeconds);
    const std::int64_t off = seat.struck ? on + kPulseFrames : on + std::max<std::int64_t>(FrameCount(n.beats * bar.beatSeconds), kPulseFrames);
    const std::int64_t until = off + FrameCount(seat.tailSeconds);
    const int voice = TakeVoice(n.instrument, on, until);
    if (voice < 0) continue;
    const float hz = MidiHz(n.midi);
    for (const Event& e : {Event{on, voice, true, hz, n.velocity}, Event{off, voice, false, hz, 0.0f}}) {
      const auto at = std::upper_bound(events_.begin(), events_.end(), e.frame,
                                       [](std::int64_t f, const Event& x) { return f < x.frame; });
      events_.insert(at, e);
    }
  }
}

std::vector<float> Score::RenderPhrase(const BarPlan& phrase, float seconds) {
  Score score(0);
  score.begun_ = true;
  score.Schedule(phrase);
  score.nextBar_ = std::numeric_limits<std::int64_t>::max();  // no bar of the composer's
  std::vector<float> out;
  score.Render(static_cast<int>(FrameCount(seconds)), out);
  return out;
}

void Score::Render(int frames, std::vector<float>& out) {
  while (frames > 0) {
    if (cursor_ >= nextBar_) BeginBar();
    std::size_t due = 0;
    while (due < events_.size() && events_[due].frame <= cursor_) {
      const Event& e = events_[due++];
      Voice& v = *voices_[static_cast<std::size_t>(e.voice)];
      if (e.on) {
        v.controls->Set("freq", e.hz);
        v.controls->Set("gain", e.velocity);
        v.controls->Set("gate", 1.0f);
        v.gate = true;
        v.busyUntil = std::max(v.busyUntil, v.reservedUntil);
      } else {
        v.controls->Set("gate", 0.0f);
        v.gate = false;
      }
    }
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(due));
    std::int64_t n = std::min<std::int64_t>({frames, kBlock - cursor_ % kBlock, nextBar_ - cursor_});
    if (!events_.empty()) n = std::min(n, events_.front().frame - cursor_);
    Run(static_cast<int>(n), out);
    cursor_ += n;
    frames -= static_cast<int>(n);
  }
}

void Score::Run(int n, std::vector<float>& out) {
  std::fill_n(dryL_.begin(), n, 0.0f);
  std::fill_n(dryR_.begin(), n, 0.0f);
  std::fill_n(sendL_.begin(), n, 0.0f);
  std::fill_n(sendR_.begin(), n, 0.0f);
  float* none[1] = {nullptr};
  float* monoOut[1] = {mono_.data()};
  // A voice at rest (nothing left of its last note) is skipped, judged once per cell of kBlock
  // frames so that how the caller slices its renders never changes how far a voice has run.
  const std::int64_t cell = cursor_ - cursor_ % kBlock;
  for (auto& voice : voices_) {
    Voice& v = *voice;
    if (!v.gate && v.busyUntil <= cell) continue;
    v.program->compute(n, none, monoOut);
    for (int i = 0; i < n; ++i) {
      const float s = mono_[static_cast<std::size_t>(i)] * v.level;
      dryL_[static_cast<std::size_t>(i)] += s * v.left;
      dryR_[static_cast<std::size_t>(i)] += s * v.right;
      sendL_[static_cast<std::size_t>(i)] += s * v.send * v.left;
      sendR_[static_cast<std::size_t>(i)] += s * v.send * v.right;
    }
  }
  float* hallIn[2] = {sendL_.data(), sendR_.data()};
  float* hallOut[2] = {wetL_.data(), wetR_.data()};
  hall_->program.compute(n, hallIn, hallOut);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    dryL_[k] = (dryL_[k] + wetL_[k]) * kScoreGain;
    dryR_[k] = (dryR_[k] + wetR_[k]) * kScoreGain;
  }
  float* limiterIn[2] = {dryL_.data(), dryR_.data()};
  hall_->limiter.compute(n, limiterIn, hallOut);
  for (int i = 0; i < n; ++i) {
    out.push_back(wetL_[static_cast<std::size_t>(i)]);
    out.push_back(wetR_[static_cast<std::size_t>(i)]);
  }
}

}  // namespace fh
