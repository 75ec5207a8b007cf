// The shapes FindQuadruped knows: every animal kind's (its row's), the wolf's proportions and the
// marks of its ten coats. The sizes are the animals' own in metres; the renderer scales each to
// its visual's size.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "art/Quadruped.h"
#include "kinds/AnimalKinds.h"

namespace fh::art {

namespace {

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
  q.runAbove = 5.0f;
  return q;
}

// The wolf coats' marks, coat n being entry n - 1; their colours come from the coat's tint.
constexpr std::array<std::uint8_t, 10> kCoatMarks = {
    kMarkSaddle | kMarkBelly | kMarkMask,             // grey timber wolf
    kMarkBelly,                                       // brown
    kMarkNone,                                        // white
    kMarkSocks | kMarkMask,                           // black with pale socks and face
    kMarkSaddle | kMarkBelly | kMarkTailTip,          // tawny with a dark back
    kMarkStripes | kMarkBelly,                        // red-brown, banded
    kMarkSocks | kMarkTailTip,                        // cream
    kMarkStripes | kMarkMask | kMarkSocks,            // blue-grey, banded
    kMarkMask | kMarkDarkLegs | kMarkTailTip | kMarkBelly,  // red, fox-like
    kMarkSaddle | kMarkSocks | kMarkMask,             // golden with a dark saddle
};

struct Entry {
  std::string_view name;
  QuadrupedParams params;
};

// The animal kinds (their rows), the wolf, then its coats.
constexpr std::size_t kEntryCount = std::size(kAnimalKinds) + 1 + kCoatMarks.size();

const std::array<Entry, kEntryCount>& Table() {
  static const std::array<Entry, kEntryCount> table = [] {
    static constexpr std::string_view kCoatNames[] = {"wolf1", "wolf2", "wolf3", "wolf4", "wolf5",
                                                      "wolf6", "wolf7", "wolf8", "wolf9", "wolf10"};
    static_assert(std::size(kCoatNames) == kCoatMarks.size(), "one name per coat");
    std::array<Entry, kEntryCount> t;
    std::size_t n = 0;
    for (const AnimalKind& k : kAnimalKinds) t[n++] = {k.name, k.shape};
    t[n++] = {"wolf", Wolf(kCoatMarks[0])};
    for (std::size_t i = 0; i < kCoatMarks.size(); ++i) t[n++] = {kCoatNames[i], Wolf(kCoatMarks[i])};
    return t;
  }();
  return table;
}

}  // namespace

const QuadrupedParams* FindQuadruped(std::string_view name) {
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
