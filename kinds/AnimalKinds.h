#pragma once
// The kinds of wild animal, one row each, in AnimalType order: what the hunt's rules do with it
// (tag, counter, defence, how it fights, what it records), where its parts sit, its sounds (the
// blows' wind-up among them) and the voice the front end makes them with, and its look and shape.
// Every reader looks its row up: the hunt (EnemyScript, the controller's attack sound), the scenes
// (AnimalKit, the hunt's sound sources), the art (the creature of each kind), the front end's
// sounds, the gallery and the bench. The count of kinds is the count of rows. A new kind is an
// AnimalType value and a row here (and, if it fights or dies aloud, its fields in
// kinds/AnimalSounds.h, listed in the controller's Describe); a row that misses a piece its kind
// needs fails to compile. A row may leave out its counter (no kill counter), its death sound (a
// silent death) and its children (the usual layout).
#include <cstdint>
#include <iterator>
#include <string_view>

#include "kinds/AnimalLayout.h"
#include "kinds/AnimalSounds.h"
#include "kinds/QuadrupedParams.h"
#include "kinds/StoreKeys.h"
#include "platform/Color.h"
#include "platform/Math.h"

namespace fh {

// The numbers are the values scenes and saves use.
enum class AnimalType : std::int32_t {
  Rabbit = 0,
  Fox = 1,
  Deer = 2,
  Ibex = 3,
  Sheep = 4,
  Bear = 5,
  Moose = 6,
  Pig = 7,
  // Not a kind: one past the last, so the table is checked against the enum. New kinds go
  // before it.
  End,
};

// Whether and how a kind fights the wolf. No value is 0, so a row that leaves it out is caught.
enum class Fights : std::uint8_t {
  Never = 1,    // walks on over its waypoints whatever the wolf does (the rabbit)
  WithinReach,  // stops and fights the wolf within reach, wanders its waypoints otherwise
  Chases,       // moves only to chase the wolf that comes near, holds its place farther off,
                // fights within reach (the bear)
};

// One of a kind's sounds: the hunt controller's field that holds it and the clip it plays.
struct AnimalSound {
  SoundSource* AnimalSounds::*field = nullptr;  // null: the kind makes no such sound
  std::string_view name;                        // the field's name, and its sound object's
  std::string_view clip;                        // the clip the front end makes ("bear_attack")
};

// A kind's idle call, made now and then while it lives (audio/AnimalCalls). None is what a row
// that leaves it out holds; the table's check asks every kind for a call.
enum class Call : std::uint8_t { None, Bark, Yip, Grunt, Bleat, Bellow, Growl, Thump };

// How the front end makes a kind's sounds (audio/AnimalCalls, Faust programs): its idle call, the
// alarm as it turns to fight, the wind-up and the blow of its attack and its death, all in one
// voice, and its footfalls.
struct AnimalVoice {
  Call call = Call::None;
  float pitchHz = 0.0f;        // the voice's fundamental; a thump's body
  float size = 1.0f;           // the throat's length against a deer's: formants sit lower as it grows
  float callEvery = 0.0f;      // mean seconds between idle calls (each call 0.6 to 1.4 times it)
  float footfall = 0.5f;       // 0 a rabbit's pad .. 1 a moose's hoof: how heavy its steps sound
};

// What the scenes build for the kind (its model is the kind's name).
struct AnimalLook {
  Vec3 size;        // width, height, length (world units)
  Color color;
  float walkSpeed;  // world units per second
};

struct AnimalKind {
  AnimalType type;           // its own value: row i is AnimalType i
  std::string_view name;     // "rabbit": its model and creature name
  std::string_view tag;      // set on the animal at activation
  keys::Key<int> counter;    // store key raised at its kill; no name: none
  float defense;             // health lost per hit of the wolf, of 100
  Fights fights;
  std::string_view records;  // written to the controller's AttackingAnimal as it starts fighting
  AnimalChildren children;
  AnimalSound attackSound;   // played for each blow while AttackingAnimal holds `records`
  AnimalSound dieSound;      // played at its death
  // The clip its own sound source plays as each blow winds up, about half a second before the
  // blow lands ("bear_windup"); empty for a kind that never fights.
  std::string_view windUpClip;
  AnimalVoice voice;
  AnimalLook look;
  QuadrupedParams shape;     // the proportions the art sculpts it from (metres)
};

inline constexpr AnimalKind kAnimalKinds[] = {
    {.type = AnimalType::Rabbit, .name = "rabbit", .tag = "Rabbits", .counter = keys::kRabbitsKilled,
     .defense = 100.0f, .fights = Fights::Never, .records = {}, .children = kAnimalChildren,
     .attackSound = {}, .dieSound = {}, .windUpClip = {}, .voice = {.call = Call::Thump, .pitchHz = 90.0f, .size = 0.3f, .callEvery = 15.0f, .footfall = 0.05f},
     .look = {{0.4f, 0.45f, 0.6f}, Color::Rgb(176, 160, 140), 3.0f},
     .shape = {.bodyLength = 0.20f, .bodyHeight = 0.22f, .bodyWidth = 0.20f, .bellyDrop = 0.02f,
               .legLength = 0.14f, .legThickness = 0.045f, .frontLegScale = 0.8f,
               .neckLength = 0.06f, .neckPitch = 55.0f, .neckThickness = 0.12f,
               .headLength = 0.12f, .headSize = 0.13f, .snoutLength = 0.05f, .snoutSize = 0.05f,
               .earLength = 0.20f, .earWidth = 0.05f, .earTilt = 8.0f,
               .tailLength = 0.06f, .tailThickness = 0.09f, .tailPitch = 40.0f,
               .noseColor = Color::Rgb(220, 120, 140),
               .marks = kMarkBelly | kMarkTailTip,
               .walkDuty = 0.3f, .runDuty = 0.25f, .bounds = true, .runAbove = 1.0f}},
    {.type = AnimalType::Fox, .name = "fox", .tag = "Fox", .counter = keys::kFoxKilled,
     .defense = 50.0f, .fights = Fights::WithinReach, .records = "Fox", .children = kAnimalChildren,
     .attackSound = {&AnimalSounds::FoxAttackSound, "FoxAttackSound", "fox_attack"},
     .dieSound = {&AnimalSounds::FoxDieSound, "FoxDieSound", "fox_die"},
     .windUpClip = "fox_windup", .voice = {.call = Call::Yip, .pitchHz = 720.0f, .size = 0.55f, .callEvery = 11.0f, .footfall = 0.2f},
     .look = {{0.45f, 0.6f, 1.1f}, Color::Rgb(214, 110, 40), 3.2f},
     .shape = {.bodyLength = 0.50f, .bodyHeight = 0.22f, .bodyWidth = 0.18f,
               .legLength = 0.30f, .legThickness = 0.045f,
               .neckLength = 0.14f, .neckPitch = 35.0f, .neckThickness = 0.12f,
               .headLength = 0.16f, .headSize = 0.15f, .snoutLength = 0.15f, .snoutSize = 0.06f,
               .earLength = 0.13f, .earWidth = 0.08f, .earTilt = 14.0f,
               .tailLength = 0.45f, .tailThickness = 0.12f, .tailPitch = -10.0f,
               .marks = kMarkBelly | kMarkMask | kMarkDarkLegs | kMarkTailTip}},
    {.type = AnimalType::Deer, .name = "deer", .tag = "Deer", .counter = keys::kDeerKilled,
     .defense = 50.0f, .fights = Fights::WithinReach, .records = "Deer", .children = kAnimalChildren,
     .attackSound = {&AnimalSounds::DeerAttackSound, "DeerAttackSound", "deer_attack"},
     .dieSound = {&AnimalSounds::DeerDieSound, "DeerDieSound", "deer_die"},
     .windUpClip = "deer_windup", .voice = {.call = Call::Bark, .pitchHz = 330.0f, .size = 1.0f, .callEvery = 9.0f, .footfall = 0.55f},
     .look = {{0.7f, 1.5f, 1.6f}, Color::Rgb(170, 120, 75), 3.0f},
     .shape = {.bodyLength = 0.85f, .bodyHeight = 0.40f, .bodyWidth = 0.30f,
               .legLength = 0.82f, .legThickness = 0.055f,
               .neckLength = 0.45f, .neckPitch = 60.0f, .neckThickness = 0.14f,
               .headLength = 0.22f, .headSize = 0.17f, .snoutLength = 0.14f, .snoutSize = 0.08f,
               .earLength = 0.14f, .earWidth = 0.08f, .earTilt = 55.0f,
               .tailLength = 0.12f, .tailThickness = 0.07f, .tailPitch = 10.0f,
               .horns = Horns::Antlers, .hornSize = 0.5f,
               .marks = kMarkBelly | kMarkTailTip}},
    {.type = AnimalType::Ibex, .name = "ibex", .tag = "Ibex", .counter = keys::kIbexKilled,
     .defense = 50.0f, .fights = Fights::WithinReach, .records = "Ibex", .children = kIbexChildren,
     .attackSound = {&AnimalSounds::IbexAttackSound, "IbexAttackSound", "ibex_attack"},
     .dieSound = {}, .windUpClip = "ibex_windup", .voice = {.call = Call::Bleat, .pitchHz = 240.0f, .size = 0.9f, .callEvery = 12.0f, .footfall = 0.55f},
     .look = {{0.7f, 1.2f, 1.3f}, Color::Rgb(140, 120, 95), 2.6f},
     .shape = {.bodyLength = 0.70f, .bodyHeight = 0.44f, .bodyWidth = 0.34f,
               .legLength = 0.56f, .legThickness = 0.07f,
               .neckLength = 0.28f, .neckPitch = 50.0f, .neckThickness = 0.18f,
               .headLength = 0.22f, .headSize = 0.18f, .snoutLength = 0.12f, .snoutSize = 0.08f,
               .earLength = 0.09f, .earWidth = 0.06f, .earTilt = 60.0f,
               .tailLength = 0.10f, .tailThickness = 0.06f, .tailPitch = 30.0f,
               .horns = Horns::Curved, .hornSize = 0.85f, .hornColor = Color::Rgb(150, 130, 100),
               .marks = kMarkBelly | kMarkDarkLegs}},
    {.type = AnimalType::Sheep, .name = "sheep", .tag = "Sheep", .counter = {},
     .defense = 50.0f, .fights = Fights::WithinReach, .records = "Sheep", .children = kAnimalChildren,
     .attackSound = {&AnimalSounds::SheepAttackSound, "SheepAttackSound", "sheep_attack"},
     .dieSound = {}, .windUpClip = "sheep_windup", .voice = {.call = Call::Bleat, .pitchHz = 300.0f, .size = 0.8f, .callEvery = 8.0f, .footfall = 0.45f},
     .look = {{0.8f, 0.9f, 1.2f}, Color::Rgb(232, 228, 215), 1.8f},
     .shape = {.bodyLength = 0.62f, .bodyHeight = 0.52f, .bodyWidth = 0.56f,
               .legLength = 0.36f, .legThickness = 0.05f,
               .neckLength = 0.16f, .neckPitch = 30.0f, .neckThickness = 0.20f,
               .headLength = 0.18f, .headSize = 0.17f, .snoutLength = 0.10f, .snoutSize = 0.08f,
               .earLength = 0.11f, .earWidth = 0.06f, .earTilt = 80.0f,
               .tailLength = 0.12f, .tailThickness = 0.09f, .tailPitch = -60.0f,
               .horns = Horns::Curled, .hornSize = 0.38f, .hornColor = Color::Rgb(176, 156, 120),
               .lightColor = Color::Rgb(45, 40, 38),  // the dark face and legs of the breed
               .marks = kMarkFace | kMarkSocks, .woolly = 1.0f}},
    {.type = AnimalType::Bear, .name = "bear", .tag = "Bear", .counter = keys::kBearKilled,
     .defense = 25.0f, .fights = Fights::Chases, .records = "Bear", .children = kAnimalChildren,
     .attackSound = {&AnimalSounds::BearAttackSound, "BearAttackSound", "bear_attack"},
     .dieSound = {&AnimalSounds::BearDieSound, "BearDieSound", "bear_die"},
     .windUpClip = "bear_windup", .voice = {.call = Call::Growl, .pitchHz = 85.0f, .size = 1.8f, .callEvery = 13.0f, .footfall = 0.85f},
     // It only ever moves to chase: faster than any other kind, slower than the wolf runs.
     .look = {{1.2f, 1.5f, 2.2f}, Color::Rgb(90, 60, 40), 5.0f},
     .shape = {.bodyLength = 1.10f, .bodyHeight = 0.80f, .bodyWidth = 0.78f, .bellyDrop = 0.06f, .hump = 0.16f,
               .legLength = 0.58f, .legThickness = 0.17f,
               .neckLength = 0.22f, .neckPitch = 10.0f, .neckThickness = 0.42f,
               .headLength = 0.30f, .headSize = 0.40f, .snoutLength = 0.16f, .snoutSize = 0.16f,
               .earLength = 0.09f, .earWidth = 0.11f, .earTilt = 25.0f,
               .tailLength = 0.08f, .tailThickness = 0.08f, .tailPitch = -20.0f,
               .hoofColor = Color::Rgb(40, 30, 24), .lightColor = Color::Rgb(170, 130, 90),
               .marks = kMarkFace, .runAbove = 3.0f}},
    {.type = AnimalType::Moose, .name = "moose", .tag = "Moose", .counter = {},
     .defense = 50.0f, .fights = Fights::WithinReach, .records = "Moose", .children = kAnimalChildren,
     .attackSound = {&AnimalSounds::MooseAttackSound, "MooseAttackSound", "moose_attack"},
     .dieSound = {}, .windUpClip = "moose_windup", .voice = {.call = Call::Bellow, .pitchHz = 110.0f, .size = 1.9f, .callEvery = 16.0f, .footfall = 1.0f},
     .look = {{1.1f, 2.1f, 2.6f}, Color::Rgb(80, 62, 45), 2.4f},
     .shape = {.bodyLength = 1.10f, .bodyHeight = 0.80f, .bodyWidth = 0.60f, .hump = 0.34f,
               .legLength = 1.10f, .legThickness = 0.11f,
               .neckLength = 0.36f, .neckPitch = 12.0f, .neckThickness = 0.40f,
               .headLength = 0.50f, .headPitch = 38.0f, .headSize = 0.32f, .snoutLength = 0.36f, .snoutSize = 0.22f,
               .muzzleOverhang = 1.0f, .dewlap = 0.38f,
               .earLength = 0.20f, .earWidth = 0.10f, .earTilt = 65.0f,
               .tailLength = 0.10f, .tailThickness = 0.07f, .tailPitch = -40.0f,
               .horns = Horns::Palmate, .hornSize = 0.95f, .hornColor = Color::Rgb(196, 176, 138),
               .lightColor = Color::Rgb(168, 156, 136),  // the pale grey of its lower legs
               .marks = kMarkSocks}},
    {.type = AnimalType::Pig, .name = "pig", .tag = "Pig", .counter = keys::kPigKilled,
     .defense = 50.0f, .fights = Fights::WithinReach, .records = "Pig", .children = kAnimalChildren,
     .attackSound = {&AnimalSounds::PigAttackSound, "PigAttackSound", "pig_attack"},
     .dieSound = {&AnimalSounds::PigDieSound, "PigDieSound", "pig_die"},
     .windUpClip = "pig_windup", .voice = {.call = Call::Grunt, .pitchHz = 120.0f, .size = 0.9f, .callEvery = 7.0f, .footfall = 0.5f},
     .look = {{0.7f, 0.7f, 1.2f}, Color::Rgb(230, 160, 160), 2.0f},
     .shape = {.bodyLength = 0.70f, .bodyHeight = 0.48f, .bodyWidth = 0.46f, .bellyDrop = 0.05f,
               .legLength = 0.24f, .legThickness = 0.07f,
               .neckLength = 0.08f, .neckPitch = 5.0f, .neckThickness = 0.34f,
               .headLength = 0.22f, .headSize = 0.30f, .snoutLength = 0.12f, .snoutSize = 0.14f,
               .earLength = 0.12f, .earWidth = 0.11f, .earTilt = 50.0f,
               .tailLength = 0.12f, .tailThickness = 0.03f, .tailPitch = 20.0f,
               .hoofColor = Color::Rgb(110, 70, 60), .noseColor = Color::Rgb(200, 110, 120)}},
};

inline constexpr int kAnimalTypeCount = static_cast<int>(std::size(kAnimalKinds));

// Index of the kind into the table; a value that is no kind (a broken scene or save) reads as
// the rabbit.
inline constexpr int AnimalIndex(AnimalType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kAnimalTypeCount ? i : 0;
}

inline constexpr const AnimalKind& AnimalKindOf(AnimalType type) { return kAnimalKinds[AnimalIndex(type)]; }

// The kind that records `attacker` as it fights (exact, case-sensitive), or null.
inline constexpr const AnimalKind* AnimalKindRecording(std::string_view attacker) {
  for (const AnimalKind& k : kAnimalKinds)
    if (!k.records.empty() && k.records == attacker) return &k;
  return nullptr;
}

// ---- The table's checks ------------------------------------------------------------------------

namespace animal_kinds_check {

constexpr bool RowsInEnumOrder() {
  for (int i = 0; i < kAnimalTypeCount; ++i)
    if (static_cast<int>(kAnimalKinds[i].type) != i) return false;
  return true;
}

// Names, tags and records tell the kinds apart: the art, the tags' tests and the attack sound
// find a kind by them.
constexpr bool NamesTagsAndRecordsDiffer() {
  for (int i = 0; i < kAnimalTypeCount; ++i)
    for (int j = i + 1; j < kAnimalTypeCount; ++j) {
      const AnimalKind &a = kAnimalKinds[i], &b = kAnimalKinds[j];
      if (a.name == b.name || a.tag == b.tag || (!a.records.empty() && a.records == b.records)) return false;
    }
  return true;
}

constexpr bool Complete(const AnimalSound& s, bool voiced) {
  return !s.field || (!s.name.empty() && !s.clip.empty() && voiced);
}

}  // namespace animal_kinds_check

static_assert(std::size(kAnimalKinds) == static_cast<std::size_t>(AnimalType::End),
              "one row per AnimalType value: a value has no row, or a row no value");
static_assert(animal_kinds_check::RowsInEnumOrder(), "row i of kAnimalKinds is AnimalType i");
static_assert(animal_kinds_check::NamesTagsAndRecordsDiffer(), "two kinds share a name, a tag or a record");
static_assert([] {
  for (const AnimalKind& k : kAnimalKinds) {
    if (k.name.empty() || k.tag.empty() || !(k.defense > 0.0f) || !k.children.IsPermutation()) return false;
    if (!(k.look.walkSpeed > 0.0f) || !(k.look.size.x > 0.0f && k.look.size.y > 0.0f && k.look.size.z > 0.0f)) return false;
    if (k.fights != Fights::Never && k.fights != Fights::WithinReach && k.fights != Fights::Chases) return false;
    if (k.shape == QuadrupedParams{}) return false;
  }
  return true;
}(), "every kind needs a name, a tag, a defence, a way of fighting, a look, a shape of its own and its four children in 0..3");
static_assert([] {
  for (const AnimalKind& k : kAnimalKinds)
    if ((k.fights != Fights::Never && k.records.empty()) || (!k.records.empty() && !k.attackSound.field)) return false;
  return true;
}(), "a kind that fights records itself, and one that records has an attack sound, or its blows play nothing");
static_assert([] {
  for (const AnimalKind& k : kAnimalKinds)
    if ((k.fights != Fights::Never) == k.windUpClip.empty()) return false;
  return true;
}(), "a kind that fights names the clip of its blows' wind-up, and one that never fights names none");
static_assert([] {
  for (const AnimalKind& k : kAnimalKinds) {
    const bool voiced = k.voice.call != Call::None && k.voice.pitchHz > 0.0f && k.voice.size > 0.0f;
    if (!voiced || !(k.voice.callEvery > 0.0f)) return false;
    if (!animal_kinds_check::Complete(k.attackSound, voiced) || !animal_kinds_check::Complete(k.dieSound, voiced)) return false;
  }
  return true;
}(), "every kind has a voice (its .call, .pitchHz, .size and .callEvery), and a kind's sound names its field and its clip");

}  // namespace fh
