/*
 * Turns a footfall's clip name into samples. StepClip goes through each footing, gait, weight and
 * variant until clips::Step gives the same name, then Footfall fills a Strike for that choice, Hit
 * renders it and OneShotPcm makes the 16-bit clip. StepClipNames walks the same loops, so each
 * name it lists is one StepClip recognises.
 */
#include "audio/StepClips.h"

#include "audio/ClipNames.h"
#include "audio/ClipPcm.h"
#include "audio/Instruments.h"

namespace fh {

namespace {

std::vector<float> Footfall(Footing footing, bool run, bool heavy, int variant) {
  Strike s;
  // All four choices enter the seed, so a clip comes out the same each time: a heavy run, variant
  // 2, adds 31 + 7 + 2026 = 2064 to the footing's share.
  s.seed = static_cast<std::uint32_t>(static_cast<int>(footing) * 97 + (run ? 31 : 0) + (heavy ? 7 : 0) + variant * 1013);
  // Variant 2 is the unshifted one; 1 gives 0.92 and 3 gives 1.08, on the thump, centre and creak
  // frequencies alike.
  const float vary = 1.0f + 0.08f * static_cast<float>(variant - 2);  // each variant a shade apart
  s.thumpHz = (heavy ? 80.0f : 200.0f) * vary;
  s.release = run ? 0.06f : 0.09f;
  float seconds = 0.25f;
  switch (footing) {
    case Footing::Grass:
      s.centre = 1700.0f * vary;
      s.q = 0.9f;
      s.hiss = 0.45f;
      s.crackle = 0.1f;
      s.thump = heavy ? 0.5f : 0.25f;
      break;
    case Footing::Snow:
      s.attack = 0.012f;
      s.release = run ? 0.1f : 0.16f;
      s.centre = 2300.0f * vary;
      s.q = 1.1f;
      s.hiss = 0.55f;
      s.crackle = 0.5f;
      s.creak = 0.9f;
      s.creakHz = 48.0f * vary;
      s.thump = heavy ? 0.3f : 0.15f;
      seconds = 0.35f;
      break;
    case Footing::Leaves:
      s.attack = 0.006f;
      s.release = run ? 0.12f : 0.18f;
      s.centre = 3800.0f * vary;
      s.q = 0.7f;
      s.hiss = 0.35f;
      s.crackle = 0.6f;
      s.thump = heavy ? 0.6f : 0.3f;
      seconds = 0.35f;
      break;
    case Footing::Water:
      s.attack = 0.004f;
      s.release = run ? 0.22f : 0.3f;
      s.centre = 1100.0f * vary;
      s.q = 0.6f;
      s.hiss = 1.0f;
      s.thump = 0.3f;
      seconds = 0.5f;
      break;
    case Footing::Count:
      break;
  }
  // A heavy animal's foot is broader: the ground rings lower under it and its body thuds more.
  if (heavy) {
    // Multiplies what the case chose: in grass a heavy thump ends at 0.5 * 1.4 = 0.7, a light one
    // at 0.25.
    s.centre *= 0.7f;
    s.thump *= 1.4f;
  }
  std::vector<float> out = Hit(s, seconds);
  if (footing == Footing::Water) {
    // The water closing behind the foot: a short burst of bubbling.
    std::vector<float> bubbles =
        Babble(Contour{{0.0f, 0.0f}, {0.04f, 0.9f}, {0.3f, 0.0f}}, 1.0f, s.seed, 0.32f);
    MixInto(out, bubbles, static_cast<std::size_t>(0.03f * 44100.0f), heavy ? 0.5f : 0.8f);
  }
  // From 0.35 for a light walk to 0.55 * 1.3 = 0.715 for a heavy run; the bubbles are already
  // mixed in, so they scale too.
  const float loud = (heavy ? 0.55f : 0.35f) * (run ? 1.3f : 1.0f);
  for (float& x : out) x *= loud;
  return out;
}

}  // namespace

std::vector<std::int16_t> StepClip(std::string_view name) {
  // Names are compared, not parsed, so their format stays in clips::Step alone. Variants count
  // from 1.
  for (int f = 0; f < static_cast<int>(Footing::Count); ++f)
    for (int run = 0; run < 2; ++run)
      for (int heavy = 0; heavy < 2; ++heavy)
        for (int v = 1; v <= clips::kStepVariants; ++v)
          if (name == clips::Step(static_cast<Footing>(f), run != 0, heavy != 0, v))
            return OneShotPcm(Footfall(static_cast<Footing>(f), run != 0, heavy != 0, v));
  return {};
}

std::vector<std::string> StepClipNames() {
  std::vector<std::string> names;
  for (int f = 0; f < static_cast<int>(Footing::Count); ++f)
    for (int run = 0; run < 2; ++run)
      for (int heavy = 0; heavy < 2; ++heavy)
        for (int v = 1; v <= clips::kStepVariants; ++v)
          names.push_back(clips::Step(static_cast<Footing>(f), run != 0, heavy != 0, v));
  return names;
}

}  // namespace fh
