#pragma once
// Every creature the game draws, built once: each name of FindQuadruped with its meshes, clips and
// the box its rest mesh fills (the renderer centres the mesh on that box and scales it to the
// visual's size). Built on first use, or up front by BuildCreatures (the front end calls it at
// start, so no hunt frame pays for it).
#include <span>
#include <string_view>

#include "art/Clips.h"
#include "art/Quadruped.h"

namespace fh::art {

struct Creature {
  std::string_view name;
  CreatureMesh mesh;
  CreatureMesh coarse;  // the same creature for a far view (Detail::Coarse), posed by the same bones
  ClipSet clips;
  Vec3 nominal{1.0f};  // the rest mesh's size, metres
  Vec3 centre{0.0f};   // the middle of its box
};

// All creatures, in QuadrupedNames order.
std::span<const Creature> Creatures();
// The index of `name` in Creatures(), or -1.
int FindCreature(std::string_view name);
// The creature `name`, which must be one (an animal kind's name, "wolf", a coat): another
// stops the program with a message naming it.
const Creature& RequireCreature(std::string_view name);
// Builds every creature now (a no-op once built).
void BuildCreatures();
// Builds the whole set afresh and returns it (for measuring; the game uses Creatures()).
std::vector<Creature> BuildCreatureSet();

// Which clip an animal plays, from what the game knows of it: the name of its Animator's clip
// ("" without one) and how fast it moves over the ground (m/s). Death, attack, hit and bite play
// as asked; otherwise it stands, walks or runs by speed (a "Run" clip runs whenever it moves).
Clip ChooseClip(std::string_view animatorClip, float speed, const QuadrupedParams& params);

}  // namespace fh::art
