// The shapes FindQuadruped knows: every animal kind's (its row's), the wolf's proportions and
// its coats in their rows' marks (kinds/WolfCoats.h). The sizes are the animals' own in metres;
// the renderer scales each to its visual's size.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "art/Quadruped.h"
#include "kinds/AnimalKinds.h"
#include "kinds/WolfCoats.h"

namespace fh::art {

namespace {

// Builds the proportions that the ten coats share; `marks` is the sole difference between them. As
// in the other builders here, a field left unset keeps its default from QuadrupedParams, so
// changing a default there also changes the animals that don't set it: the wolf, for one, gets its
// walkDuty of 0.62 and its lack of horns that way.
QuadrupedParams Wolf(std::uint8_t marks) {
  QuadrupedParams q;
  q.bodyLength = 0.80f; q.bodyHeight = 0.36f; q.bodyWidth = 0.30f; q.hump = 0.04f;
  q.legLength = 0.58f; q.legThickness = 0.075f;
  q.neckLength = 0.30f; q.neckPitch = 35.0f; q.neckThickness = 0.20f;
  q.headLength = 0.26f; q.headSize = 0.24f; q.snoutLength = 0.20f; q.snoutSize = 0.11f;
  q.earLength = 0.15f; q.earWidth = 0.09f; q.earTilt = 12.0f;
  q.tailLength = 0.50f; q.tailThickness = 0.13f; q.tailPitch = -25.0f;
  q.eyeColor = Color::Rgb(235, 180, 40);
  q.marks = marks;
  // Above the default 4.5, so at 4.8 m/s a wolf still walks where a fox already runs.
  q.runAbove = 5.0f;
  return q;
}

// The name is a view and owns no characters; the entries use string literals, which last as long
// as the program. A name built at run time would dangle here.
struct Entry {
  std::string_view name;
  QuadrupedParams params;
};

// The animal kinds (their rows), the wolf, then its coats.
constexpr std::size_t kEntryCount = std::size(kAnimalKinds) + 1 + kWolfCoatCount;

// The coats' model names ("wolf1", ..., coat n at n - 1), which the table's entries point into.
const std::array<std::string, kWolfCoatCount>& CoatNames() {
  static const std::array<std::string, kWolfCoatCount> names = [] {
    std::array<std::string, kWolfCoatCount> n;
    for (int i = 0; i < kWolfCoatCount; ++i) n[static_cast<std::size_t>(i)] = WolfCoatModel(i + 1);
    return n;
  }();
  return names;
}

const std::array<Entry, kEntryCount>& Table() {
  static const std::array<Entry, kEntryCount> table = [] {
    std::array<Entry, kEntryCount> t;
    std::size_t n = 0;
    for (const AnimalKind& k : kAnimalKinds) t[n++] = {k.name, k.shape};
    t[n++] = {"wolf", Wolf(WolfCoatOf(1).marks)};
    // Each coat in its row's marks; its colours come from the coat's tint.
    for (int c = 1; c <= kWolfCoatCount; ++c) t[n++] = {CoatNames()[static_cast<std::size_t>(c - 1)], Wolf(WolfCoatOf(c).marks)};
    return t;
  }();
  return table;
}

}  // namespace

// Scans the table in order for an exact, case-sensitive match, so "Wolf" and "wolf11" both give
// null. The table owns the result: callers read it and must not free it.
const QuadrupedParams* FindQuadruped(std::string_view name) {
  // An entry left unfilled would have an empty name, and this keeps an empty request from matching
  // it.
  if (name.empty()) return nullptr;
  for (const Entry& e : Table())
    if (e.name == name) return &e.params;
  return nullptr;
}

const QuadrupedParams& RequireQuadruped(std::string_view name) {
  if (const QuadrupedParams* p = FindQuadruped(name)) return *p;
  // A kind or coat the art has no shape for is a table out of step, not a player's doing.
  std::fprintf(stderr, "art: no quadruped named '%.*s' (FindQuadruped knows the animal kinds' rows, \"wolf\" and its coats)\n",
               static_cast<int>(name.size()), name.data());
  std::abort();
}

std::span<const std::string_view> QuadrupedNames() {
  static const std::array<std::string_view, kEntryCount> names = [] {
    std::array<std::string_view, kEntryCount> n;
    for (std::size_t i = 0; i < n.size(); ++i) n[i] = Table()[i].name;
    return n;
  }();
  return names;
}

}  // namespace fh::art
