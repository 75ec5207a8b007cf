/*
 * Makes the outdoor background sounds by synthesis: long looping beds (wind, insects, river) and
 * short one-shot calls and noises. A bed is described as channels of running sound programs and
 * handed to a job that works through them in bounded steps, so a caller can spread the cost, while
 * AmbienceClip runs the same job to its end in one call. One-shots are built whole as float
 * samples and converted at the end. Clips are chosen by name, and the name lists at the bottom
 * tell callers what can be asked for. Random choices come from dice seeded by fixed numbers plus
 * the variant, layer or channel, so channels and variants differ from one another.
 */
#include "audio/AmbienceClips.h"

#include <cmath>
#include <limits>
#include <memory>

#include "audio/ClipNames.h"
#include "audio/ClipPcm.h"
#include "audio/Dice.h"
#include "audio/Instruments.h"
#include "audio/SoundSynth.h"
#include "kinds/Biomes.h"

namespace fh {

namespace {

// The two layers have lengths with no common factor, so looped side by side they line up again
// only after 23 * 31 = 713 seconds. The river's 13 and 17 give 221 seconds in the same way.
constexpr float kWindLayerSeconds[2] = {23.0f, 31.0f};
constexpr float kInsectSeconds = 19.0f;
constexpr float kRiverSeconds[2] = {13.0f, 17.0f};
// Beds are rendered this much longer than their named length, and CloseLoop is given the same span
// to work with. Change the two together.
constexpr float kLoopFadeSeconds = 1.0f;

// A slow random walk over `seconds` around 1 (± `spread`), as contour points a second or two apart.
Contour Drift(Dice& dice, float seconds, float spread, float scale) {
  std::vector<Contour::Point> p;
  // Running two seconds past the end lets the walk cover the whole bed in nearly all draws. With
  // spread 0.3 and scale 0.5 the points lie between 0.35 and 0.65.
  for (float t = 0.0f; t < seconds + 2.0f; t += dice.Range(1.0f, 2.5f)) p.push_back({t, scale * (1.0f + dice.Range(-spread, spread))});
  return Contour(p);
}

// A long bed being made: each channel's programs played (a few blocks a step), mixed, closed
// into its loop, then converted a stretch a step. Both channels of a stereo bed have one length.
class BedJob : public ClipJob {
 public:
  struct Layer {
    ProgramRun run;
    float gain;
  };
  // Needs at least one layer, since Step indexes the current layer without checking for an empty
  // list.
  struct Channel {
    std::vector<Layer> layers;
    std::size_t mixed = 0;  // > 0: the layers mixed into a buffer this long; 0: the one layer as it is
    std::vector<float> samples;
  };

  explicit BedJob(std::vector<Channel> channels) : channels_(std::move(channels)) {}

  // Spends up to about `frames` of work and returns true once the PCM is complete. The position is
  // kept in the members, so the next call resumes in the middle of a layer or of the conversion.
  // Channels are synthesized one after another, and conversion starts only when the last one is
  // closed, because a stereo span reads both.
  bool Step(int frames) override {
    if (done_) return true;
    while (frames > 0) {
      if (channel_ < channels_.size()) {
        Channel& c = channels_[channel_];
        // Only on the channel's first layer, and only while the buffer is still empty: a layer may
        // take many steps, and clearing again would be wasted work.
        if (layer_ == 0 && c.mixed > 0 && c.samples.empty()) c.samples.assign(c.mixed, 0.0f);
        Layer& l = c.layers[layer_];
        frames -= l.run.Step(frames);
        // The layer is still playing, so its samples can't be taken yet; the next call carries on
        // with it.
        if (!l.run.Done()) return false;
        if (c.mixed > 0) {
          MixInto(c.samples, l.run.Take(), 0, l.gain);
        } else {
          c.samples = l.run.Take();
        }
        if (++layer_ == c.layers.size()) {
          // The loop is closed after the last layer is in, so the mix as a whole is joined rather
          // than each layer by itself.
          CloseLoop(c.samples, SampleAt(kLoopFadeSeconds));
          layer_ = 0;
          ++channel_;
        }
        continue;
      }
      const std::vector<float>& left = channels_.front().samples;
      const std::vector<float>& right = channels_.back().samples;
      // With a single channel, front and back are the same one and this is simply its length.
      const std::size_t n = std::min(left.size(), right.size());
      // Two output samples per frame, for one channel as well as for two. The buffer is sized
      // once, then filled span by span from converted_.
      if (pcm_.empty()) pcm_.resize(n * 2);
      const std::size_t to = std::min(n, converted_ + static_cast<std::size_t>(frames));
      if (channels_.size() == 1) {
        MonoPcmSpan(left, converted_, to, pcm_);
      } else {
        StereoPcmSpan(left, right, converted_, to, pcm_);
      }
      frames -= static_cast<int>(to - converted_);
      converted_ = to;
      if (converted_ == n) return done_ = true;
    }
    return false;
  }

  // Moves the samples out, so call it once, after Step has returned true.
  std::vector<std::int16_t> Take() override { return std::move(pcm_); }

 private:
  std::vector<Channel> channels_;
  // channel_ equal to the number of channels means synthesis is over and Step is converting.
  std::size_t channel_ = 0, layer_ = 0, converted_ = 0;
  bool done_ = false;
  std::vector<std::int16_t> pcm_;
};

// Left and right share length and centre but not seed, so they wander apart and the wind sounds
// wide. Layer 1 sits 1.8 times higher and is quieter.
BedJob::Channel WindChannel(const BiomeSound& b, int layer, int channel) {
  const float seconds = kWindLayerSeconds[layer] + kLoopFadeSeconds;
  // windHz is cut to a whole number first. Steps of 7 leave room for the offsets 0 to 3, so biomes
  // whose whole windHz differ never share a seed.
  Dice dice(static_cast<std::uint64_t>(b.windHz) * 7u + static_cast<std::uint64_t>(layer * 2 + channel));
  const float centre = b.windHz * (layer == 0 ? 1.0f : 1.8f);
  BedJob::Channel c;
  c.layers.push_back({StartBlow(Drift(dice, seconds, 0.25f, centre), Drift(dice, seconds, 0.3f, layer == 0 ? 0.5f : 0.3f),
                                layer == 0 ? 0.9f : 2.2f, dice.Next(), seconds),
                      1.0f});
  return c;
}

BedJob::Channel InsectChannel(int channel) {
  BedJob::Channel c;
  c.mixed = SampleAt(kInsectSeconds + kLoopFadeSeconds);
  Dice dice(400u + static_cast<std::uint64_t>(channel));
  for (int i = 0; i < 4; ++i) {
    // Crickets at their own pitches and rates, some nearer one ear.
    ProgramRun run = StartChirr(dice.Range(6000.0f, 7800.0f), dice.Range(25.0f, 45.0f), dice.Range(1.2f, 3.0f), 0.12f,
                                kInsectSeconds + kLoopFadeSeconds);
    c.layers.push_back({std::move(run), dice.Range(0.3f, 1.0f)});
  }
  return c;
}

// One channel only, so the river comes out alike in both ears.
BedJob::Channel River(int layer) {
  const float seconds = kRiverSeconds[layer] + kLoopFadeSeconds;
  Dice dice(1600u + static_cast<std::uint64_t>(layer));
  BedJob::Channel c;
  c.layers.push_back({StartBabble(Drift(dice, seconds, 0.15f, 0.55f), layer == 0 ? 0.7f : 0.45f, dice.Next(), seconds), 1.0f});
  return c;
}

template <typename... Channels>
std::unique_ptr<ClipJob> Bed(Channels... channels) {
  // Filled by moving, since a braced list would copy the channels and the runs inside them. The
  // comma fold keeps argument order: left first, then right.
  std::vector<BedJob::Channel> all;
  (all.push_back(std::move(channels)), ...);
  return std::make_unique<BedJob>(std::move(all));
}

// ---- Songbirds --------------------------------------------------------------------------------

void Note(std::vector<float>& out, float at, float len, float f0, float f1, float loud, float trill = 0.0f,
          float depth = 0.0f, float bright = 0.1f) {
  Whistle w;
  w.pitch = Contour{{0.0f, f0}, {len, f1}};
  // The attack is 10 ms, or 30% of notes shorter than about 33 ms, which keeps the points in
  // rising time order.
  w.amp = Contour{{0.0f, 0.0f}, {std::min(0.01f, len * 0.3f), loud}, {len * 0.75f, loud * 0.8f}, {len, 0.0f}};
  w.trillHz = trill;
  w.trillDepth = depth;
  w.bright = bright;
  // The extra 10 ms lets the note reach silence before its samples end.
  MixInto(out, Sing(w, len + 0.01f), SampleAt(at));
}

std::vector<float> BirdCall(int bit, int variant) {
  std::vector<float> out;
  // Ten seeds per bird, enough because a variant is a single digit: bird 2, variant 3 gets 923.
  Dice dice(900u + static_cast<std::uint64_t>(bit * 10 + variant));
  switch (bit) {
    case 0: {  // warbler: a rambling run of quick, gliding notes
      float t = 0.0f;
      for (int i = 0, n = 8 + dice.Below(6); i < n; ++i) {
        const float len = dice.Range(0.04f, 0.09f);
        const float f = dice.Range(2600.0f, 5200.0f);
        Note(out, t, len, f, f * dice.Range(0.8f, 1.25f), 0.35f);
        t += len + dice.Range(0.01f, 0.04f);
      }
      break;
    }
    case 1: {  // tit: "tea-cher", high then low, two to four times
      const float hi = dice.Range(5200.0f, 6200.0f), lo = hi * 0.72f;
      // Each pair fills 0.24 s of its 0.3 s slot: high from 0 to 0.11, low from 0.14 to 0.24.
      for (int i = 0, n = 2 + dice.Below(3); i < n; ++i) {
        Note(out, 0.3f * static_cast<float>(i), 0.11f, hi, hi * 0.97f, 0.35f);
        Note(out, 0.3f * static_cast<float>(i) + 0.14f, 0.1f, lo, lo * 0.95f, 0.3f);
      }
      break;
    }
    case 2: {  // finch: a dry trill falling, then a flourish
      const float f = dice.Range(3500.0f, 4500.0f);
      Note(out, 0.0f, 0.9f, f, f * 0.75f, 0.3f, 24.0f, 0.12f, 0.3f);
      Note(out, 0.95f, 0.18f, f * 0.9f, f * 1.3f, 0.35f);
      break;
    }
    case 3: {  // dove: soft low coos
      const float f = dice.Range(480.0f, 560.0f);
      Note(out, 0.0f, 0.35f, f * 0.9f, f, 0.4f, 0.0f, 0.0f, 0.35f);
      for (int i = 0; i < 3; ++i) Note(out, 0.5f + 0.45f * static_cast<float>(i), 0.3f, f, f * 0.88f, 0.35f, 0.0f, 0.0f, 0.35f);
      break;
    }
    default: {  // woodpecker: a drum roll on dead wood, fading
      Strike s;
      s.attack = 0.0008f;
      s.release = 0.025f;
      s.centre = dice.Range(900.0f, 1400.0f);
      s.q = 7.0f;
      s.hiss = 1.2f;
      const int hits = 12 + dice.Below(8);
      for (int i = 0; i < hits; ++i) {
        // A fresh seed for each knock, so the roll isn't one sample repeated. Loudness falls from
        // 0.6 to, with 12 hits, 0.27 at the last.
        s.seed = dice.Next();
        MixInto(out, Hit(s, 0.05f), SampleAt(0.055f * static_cast<float>(i)), 0.6f * (1.0f - 0.6f * static_cast<float>(i) / hits));
      }
      break;
    }
  }
  return out;
}

// ---- Crows, a raven, leaves, creaks -------------------------------------------------------------

std::vector<float> Caw(bool raven, int variant) {
  // The seed bases stand a hundred apart, so a crow and a raven of the same variant don't share
  // their dice.
  Dice dice((raven ? 1300u : 1200u) + static_cast<std::uint64_t>(variant));
  std::vector<float> out;
  Utterance u;
  u.seed = dice.Next();
  u.breath = raven ? 0.35f : 0.45f;
  u.rough = raven ? 0.9f : 0.55f;
  u.f1 = raven ? 650.0f : 950.0f;
  u.f2 = raven ? 1150.0f : 1650.0f;
  u.f3 = raven ? 2400.0f : 3100.0f;
  u.q = 5.0f;
  // Drawn once for the whole clip, so its calls share one pitch: about 400 to 460 for a crow, 195
  // to 225 for a raven.
  const float p = (raven ? 210.0f : 430.0f) * dice.Range(0.93f, 1.07f);
  const int n = raven ? 1 + dice.Below(2) : 2 + dice.Below(3);
  for (int i = 0; i < n; ++i) {
    const float len = raven ? 0.32f : 0.28f;
    u.pitch = Contour{{0.0f, p * 1.1f}, {len * 0.3f, p}, {len, p * 0.85f}};
    u.amp = Contour{{0.0f, 0.0f}, {0.02f, 0.7f}, {len * 0.7f, 0.5f}, {len, 0.0f}};
    MixInto(out, Speak(u, len + 0.04f), SampleAt((raven ? 0.55f : 0.42f) * static_cast<float>(i)));
  }
  return out;
}

std::vector<float> Leaves(int variant) {
  // Dry leaves lifted and dropped by a gust: a swell of crackles.
  Strike s;
  // No dice here: the variant alone sets the seed and moves the centre, 3700 for variant 1 and
  // 4000 for variant 2.
  s.seed = 1400u + static_cast<std::uint32_t>(variant);
  s.attack = 0.35f;
  s.release = 0.9f;
  s.centre = 3400.0f + 300.0f * static_cast<float>(variant);
  s.q = 0.8f;
  s.hiss = 0.35f;
  s.crackle = 1.0f;
  std::vector<float> out = Hit(s, 1.5f);
  for (float& x : out) x *= 0.6f;
  return out;
}

std::vector<float> Creak(int variant) {
  // Frozen snow settling, a branch under its weight: a slow creak.
  Strike s;
  s.seed = 1500u + static_cast<std::uint32_t>(variant);
  s.attack = 0.25f;
  s.release = 0.5f;
  s.centre = 700.0f + 150.0f * static_cast<float>(variant);
  s.q = 6.0f;
  s.hiss = 0.05f;
  s.creak = 1.4f;
  s.creakHz = 22.0f + 9.0f * static_cast<float>(variant);
  return Hit(s, 1.0f);
}

// The variant number at the end of "what_<n>", when the name starts "what_".
int VariantOf(std::string_view name, std::string_view what) {
  // The length test comes first and keeps the later indexing in bounds. "crow_2" has 4 + 2
  // characters, an underscore at index 4, and gives 2. Zero means no match, which callers use
  // directly as a condition.
  if (name.size() != what.size() + 2 || name.substr(0, what.size()) != what || name[what.size()] != '_') return 0;
  const int v = name.back() - '0';
  return v >= 1 && v <= clips::kAmbientVariants ? v : 0;
}

}  // namespace

// Returns null for a name that isn't a bed; AmbienceClip relies on that to go on to the one-shots.
std::unique_ptr<ClipJob> StartAmbienceBed(std::string_view name) {
  for (const BiomeSound& b : kBiomeSounds) {
    for (int layer = 0; layer < 2; ++layer)
      if (name == clips::Wind(b.name, layer)) return Bed(WindChannel(b, layer, 0), WindChannel(b, layer, 1));
    if (name == clips::Insects(b.name)) return Bed(InsectChannel(0), InsectChannel(1));
  }
  for (int layer = 0; layer < 2; ++layer)
    if (name == clips::River(layer)) return Bed(River(layer));
  return nullptr;
}

std::vector<std::int16_t> AmbienceClip(std::string_view name) {
  if (std::unique_ptr<ClipJob> bed = StartAmbienceBed(name)) {
    // The largest int is far more than a bed of some tens of seconds uses up, so a single step
    // finishes it.
    bed->Step(std::numeric_limits<int>::max());
    return bed->Take();
  }
  if (name.substr(0, 5) == "bird_" && name.size() == 8) {
    // In "bird_2_3" the bird is at index 5 and the variant at index 7, one digit each. A character
    // that isn't a digit falls outside the ranges tested below.
    const int bit = name[5] - '0', v = name[7] - '0';
    if (bit >= 0 && bit < kBirdKinds && v >= 1 && v <= clips::kAmbientVariants) return OneShotPcm(BirdCall(bit, v));
  }
  if (int v = VariantOf(name, "crow")) return OneShotPcm(Caw(false, v));
  if (int v = VariantOf(name, "raven")) return OneShotPcm(Caw(true, v));
  if (int v = VariantOf(name, "leaves")) return OneShotPcm(Leaves(v));
  if (int v = VariantOf(name, "creak")) return OneShotPcm(Creak(v));
  return {};
}

std::vector<std::string> AmbienceBedNames() {
  std::vector<std::string> names;
  for (const BiomeSound& b : kBiomeSounds) {
    names.push_back(clips::Wind(b.name, 0));
    names.push_back(clips::Wind(b.name, 1));
    // Biomes without insects are left out, so nobody going by this list renders a bed that
    // wouldn't be heard.
    if (b.insects > 0.0f) names.push_back(clips::Insects(b.name));
  }
  names.push_back(clips::River(0));
  names.push_back(clips::River(1));
  return names;
}

std::vector<std::string> AmbienceClipNames() {
  std::vector<std::string> names = AmbienceBedNames();
  for (int v = 1; v <= clips::kAmbientVariants; ++v) {
    for (int bit = 0; bit < kBirdKinds; ++bit) names.push_back(clips::Bird(bit, v));
    for (const char* what : {"crow", "raven", "leaves", "creak"}) names.push_back(clips::Ambient(what, v));
  }
  return names;
}

}  // namespace fh
