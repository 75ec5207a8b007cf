/*
 * Builds each quadruped's two meshes, clips and rest box into one list, which a function-local
 * static then holds for every later caller. Names become indices through QuadrupedNames, whose
 * order the list follows. ChooseClip uses none of that: it works from its arguments alone.
 */
#include "art/Creatures.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace fh::art {

namespace {
constexpr float kStandingBelow = 0.25f;  // m/s: slower than this, an animal stands
}  // namespace

std::vector<Creature> BuildCreatureSet() {
  std::vector<Creature> set;
  for (std::string_view name : QuadrupedNames()) {
    Creature c;
    c.name = name;
    c.mesh = BuildQuadruped(RequireQuadruped(name));
    // The skeleton comes from the parameters and not the detail, so clips made from the full mesh
    // fit this one too.
    c.coarse = BuildQuadruped(RequireQuadruped(name), Detail::Coarse);
    c.clips = MakeClips(c.mesh);
    c.nominal = c.mesh.boundsMax - c.mesh.boundsMin;
    c.centre = 0.5f * (c.mesh.boundsMax + c.mesh.boundsMin);
    set.push_back(std::move(c));
  }
  return set;
}

std::span<const Creature> Creatures() {
  static const std::vector<Creature> set = BuildCreatureSet();
  return set;
}

int FindCreature(std::string_view name) {
  // Searching the names rather than the set means a lookup builds nothing.
  const auto names = QuadrupedNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

const Creature& RequireCreature(std::string_view name) {
  const int i = FindCreature(name);
  if (i < 0) {
    std::fprintf(stderr, "art: no creature named '%.*s' (the art draws the animal kinds' rows, \"wolf\" and its coats)\n",
                 static_cast<int>(name.size()), name.data());
    std::abort();
  }
  return Creatures()[static_cast<std::size_t>(i)];
}

void BuildCreatures() { (void)Creatures(); }

Clip ChooseClip(std::string_view animatorClip, float speed, const QuadrupedParams& params) {
  if (animatorClip == "Death") return Clip::Death;
  if (animatorClip == "Attack") return Clip::Attack;
  if (animatorClip == "Hit") return Clip::Hit;
  if (animatorClip == "Bite") return Clip::Bite;
  if (speed < kStandingBelow) return Clip::Idle;
  // Standing was settled above: "Run" at 0.1 m/s idles, at 0.3 it runs whatever runAbove is.
  return animatorClip == "Run" || speed > params.runAbove ? Clip::Run : Clip::Walk;
}

}  // namespace fh::art
