#include "audio/AnimalCalls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/ClipNames.h"
#include "audio/ClipPcm.h"
#include "audio/Dice.h"
#include "audio/Instruments.h"
#include "kinds/AnimalKinds.h"

namespace fh {

namespace {

enum class Cry : std::uint8_t { Call, Alarm, WindUp, Blow, Death };

// A deer-sized throat's vowel; a kind's `size` lowers it.
constexpr float kF1 = 720.0f, kF2 = 1450.0f, kF3 = 2700.0f;

Utterance Throat(const AnimalVoice& v, std::uint32_t seed) {
  Utterance u;
  u.f1 = kF1 / v.size;
  u.f2 = kF2 / v.size;
  u.f3 = kF3 / v.size;
  u.seed = seed;
  return u;
}

// One vocal sound of `seconds` starting at `at`, rising and falling as a call does.
void Say(std::vector<float>& out, Utterance u, float at, float seconds, float p0, float p1, float p2, float loud) {
  u.pitch = Contour{{0.0f, p0}, {seconds * 0.35f, p1}, {seconds, p2}};
  u.amp = Contour{{0.0f, 0.0f}, {std::min(0.025f, seconds * 0.2f), loud}, {seconds * 0.7f, loud * 0.75f}, {seconds, 0.0f}};
  MixInto(out, Speak(u, seconds + 0.05f), static_cast<std::size_t>(at * 44100.0f));
}

// A foot or a body striking the ground: the rabbit's thump, the blow's weight.
void Thump(std::vector<float>& out, float at, float hz, float loud, std::uint32_t seed) {
  Strike s;
  s.release = 0.14f;
  s.centre = 240.0f;
  s.q = 0.8f;
  s.hiss = 0.25f;
  s.thump = 1.2f;
  s.thumpHz = hz;
  s.seed = seed;
  MixInto(out, Hit(s, 0.22f), static_cast<std::size_t>(at * 44100.0f), loud);
}

// The kind's idle call; `urgent` makes it the alarm: higher, harder, more breath.
void IdleCall(std::vector<float>& out, const AnimalVoice& v, bool urgent, Dice& dice) {
  const float p = v.pitchHz * dice.Range(0.94f, 1.06f) * (urgent ? 1.3f : 1.0f);
  const float loud = urgent ? 0.9f : 0.6f;
  Utterance u = Throat(v, dice.Next());
  switch (v.call) {
    case Call::Bark:  // one or two hoarse barks, falling
      u.breath = urgent ? 0.55f : 0.45f;
      u.rough = 0.25f;
      Say(out, u, 0.0f, 0.22f, p, p * 1.1f, p * 0.7f, loud);
      if (urgent || dice.Unit() < 0.5f) Say(out, u, 0.42f, 0.2f, p * 0.97f, p * 1.05f, p * 0.7f, loud * 0.85f);
      break;
    case Call::Yip:  // quick rising yips
      u.breath = 0.15f;
      u.rough = 0.05f;
      for (int i = 0, n = urgent ? 4 : 3; i < n; ++i)
        Say(out, u, 0.17f * static_cast<float>(i), 0.1f, p, p * 1.45f, p * 1.1f, loud);
      break;
    case Call::Grunt:  // low, rough grunts; the alarm a squeal
      if (urgent) {
        u.breath = 0.3f;
        u.rough = 0.2f;
        Say(out, u, 0.0f, 0.45f, p * 4.5f, p * 6.0f, p * 3.5f, loud);
        break;
      }
      u.breath = 0.3f;
      u.rough = 0.85f;
      for (int i = 0; i < 3; ++i) Say(out, u, 0.2f * static_cast<float>(i), 0.14f, p, p * 1.05f, p * 0.85f, loud);
      break;
    case Call::Bleat: {  // a wavering "baa"
      u.breath = 0.2f;
      u.rough = 0.15f;
      const float len = urgent ? 0.45f : 0.7f;
      std::vector<Contour::Point> pitch;
      for (float t = 0.0f; t <= len; t += 0.04f)
        pitch.push_back({t, p * (1.0f + 0.05f * std::sin(t * 2.0f * 3.14159f * 7.0f)) * (1.0f - 0.15f * t / len)});
      u.pitch = Contour(pitch);
      u.amp = Contour{{0.0f, 0.0f}, {0.04f, loud}, {len * 0.8f, loud * 0.7f}, {len, 0.0f}};
      u.f1 *= 1.15f;
      MixInto(out, Speak(u, len + 0.05f), 0);
      break;
    }
    case Call::Bellow:  // a long, low moan that lifts and sinks
      u.breath = 0.15f;
      u.rough = 0.35f;
      u.f1 *= 0.8f;
      u.f2 *= 0.7f;
      Say(out, u, 0.0f, urgent ? 0.6f : 1.3f, p, p * 1.3f, p * 0.8f, loud);
      break;
    case Call::Growl:  // a rumbling growl; the alarm a roar
      u.breath = 0.5f;
      u.rough = 1.0f;
      Say(out, u, 0.0f, urgent ? 0.7f : 0.9f, p, p * (urgent ? 1.6f : 1.1f), p * 0.9f, loud);
      break;
    case Call::Thump:  // a hind foot drummed on the ground
      for (int i = 0, n = urgent ? 3 : 2; i < n; ++i)
        Thump(out, 0.16f * static_cast<float>(i), p, loud, dice.Next());
      break;
    case Call::None:
      break;
  }
}

void Make(std::vector<float>& out, const AnimalVoice& v, Cry cry, Dice& dice) {
  Utterance u = Throat(v, dice.Next());
  const float p = v.pitchHz;
  switch (cry) {
    case Cry::Call:
      IdleCall(out, v, false, dice);
      break;
    case Cry::Alarm:
      IdleCall(out, v, true, dice);
      break;
    case Cry::WindUp:
      // A snorted breath drawn in as the head goes back, rising.
      u.breath = 0.85f;
      u.rough = v.call == Call::Growl ? 0.9f : 0.3f;
      Say(out, u, 0.0f, 0.4f, p * 0.8f, p * 1.1f, p * 1.5f, 0.55f);
      break;
    case Cry::Blow:
      // The weight landing, with a short vocal snap.
      Thump(out, 0.0f, 50.0f + 40.0f / v.size, 0.8f, dice.Next());
      u.breath = 0.5f;
      u.rough = v.call == Call::Growl ? 1.0f : 0.3f;
      Say(out, u, 0.01f, 0.16f, p * 1.4f, p * 1.2f, p * 0.8f, 0.7f);
      break;
    case Cry::Death:
      // The call falling away, roughening, into a last breath.
      u.breath = 0.4f;
      u.rough = std::max(0.4f, u.rough);
      Say(out, u, 0.0f, 0.85f, p * 1.25f, p * 1.0f, p * 0.45f, 0.7f);
      u.breath = 0.95f;
      Say(out, u, 0.8f, 0.35f, p * 0.6f, p * 0.5f, p * 0.4f, 0.25f);
      break;
  }
}

struct Parsed {
  const AnimalKind* kind = nullptr;
  Cry cry = Cry::Call;
  int variant = 0;
};

Parsed Parse(std::string_view name) {
  for (const AnimalKind& k : kAnimalKinds) {
    if (name.size() <= k.name.size() + 1 || name.substr(0, k.name.size()) != k.name || name[k.name.size()] != '_')
      continue;
    const std::string_view rest = name.substr(k.name.size() + 1);
    if (rest.substr(0, 5) == "call_") return {&k, Cry::Call, std::max(0, rest[5] - '0')};
    if (rest == "alarm") return {&k, Cry::Alarm};
    if (rest == "attack") return {&k, Cry::Blow};
    if (rest == "die") return {&k, Cry::Death};
    if (rest.find("wind") != std::string_view::npos) return {&k, Cry::WindUp};
  }
  return {};
}

}  // namespace

std::vector<std::int16_t> AnimalClip(std::string_view name) {
  const Parsed p = Parse(name);
  if (!p.kind) return {};
  Dice dice(static_cast<std::uint64_t>(AnimalIndex(p.kind->type)) * 131u + static_cast<std::uint64_t>(p.cry) * 17u +
            static_cast<std::uint64_t>(p.variant));
  std::vector<float> out;
  Make(out, p.kind->voice, p.cry, dice);
  return OneShotPcm(std::move(out));
}

std::vector<std::string> AnimalClipNames() {
  std::vector<std::string> names;
  for (const AnimalKind& k : kAnimalKinds) {
    for (int v = 1; v <= clips::kCallVariants; ++v) names.push_back(clips::Call(k.name, v));
    names.push_back(clips::Alarm(k.name));
    names.push_back(std::string(k.name) + "_windup");
    names.push_back(std::string(k.name) + "_attack");
    names.push_back(clips::Death(k.name));
  }
  return names;
}

}  // namespace fh
