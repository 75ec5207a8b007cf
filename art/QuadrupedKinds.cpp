// The proportions of every animal the game names, and the wolf coats' models in their rows'
// marks (kinds/WolfCoats.h). The sizes are the animals' own in metres; the renderer scales each
// to its visual's size.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "art/Quadruped.h"
#include "kinds/WolfCoats.h"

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

QuadrupedParams Rabbit() {
  QuadrupedParams q;
  q.bodyLength = 0.20f; q.bodyHeight = 0.22f; q.bodyWidth = 0.20f; q.bellyDrop = 0.02f;
  q.legLength = 0.14f; q.legThickness = 0.045f; q.frontLegScale = 0.8f;
  q.neckLength = 0.06f; q.neckPitch = 55.0f; q.neckThickness = 0.12f;
  q.headLength = 0.12f; q.headSize = 0.13f; q.snoutLength = 0.05f; q.snoutSize = 0.05f;
  q.earLength = 0.20f; q.earWidth = 0.05f; q.earTilt = 8.0f;
  q.tailLength = 0.06f; q.tailThickness = 0.09f; q.tailPitch = 40.0f;
  q.noseColor = Color::Rgb(220, 120, 140);
  q.marks = kMarkBelly | kMarkTailTip;
  q.bounds = true;
  q.walkDuty = 0.3f; q.runDuty = 0.25f; q.runAbove = 1.0f;
  return q;
}

QuadrupedParams Fox() {
  QuadrupedParams q;
  q.bodyLength = 0.50f; q.bodyHeight = 0.22f; q.bodyWidth = 0.18f;
  q.legLength = 0.30f; q.legThickness = 0.045f;
  q.neckLength = 0.14f; q.neckPitch = 35.0f; q.neckThickness = 0.12f;
  q.headLength = 0.16f; q.headSize = 0.15f; q.snoutLength = 0.15f; q.snoutSize = 0.06f;
  q.earLength = 0.13f; q.earWidth = 0.08f; q.earTilt = 14.0f;
  q.tailLength = 0.45f; q.tailThickness = 0.12f; q.tailPitch = -10.0f;
  q.marks = kMarkBelly | kMarkMask | kMarkDarkLegs | kMarkTailTip;
  return q;
}

QuadrupedParams Deer() {
  QuadrupedParams q;
  q.bodyLength = 0.85f; q.bodyHeight = 0.40f; q.bodyWidth = 0.30f;
  q.legLength = 0.82f; q.legThickness = 0.055f;
  q.neckLength = 0.45f; q.neckPitch = 60.0f; q.neckThickness = 0.14f;
  q.headLength = 0.22f; q.headSize = 0.17f; q.snoutLength = 0.14f; q.snoutSize = 0.08f;
  q.earLength = 0.14f; q.earWidth = 0.08f; q.earTilt = 55.0f;
  q.tailLength = 0.12f; q.tailThickness = 0.07f; q.tailPitch = 10.0f;
  q.horns = Horns::Antlers; q.hornSize = 0.5f;
  q.marks = kMarkBelly | kMarkTailTip;
  return q;
}

QuadrupedParams Ibex() {
  QuadrupedParams q;
  q.bodyLength = 0.70f; q.bodyHeight = 0.44f; q.bodyWidth = 0.34f;
  q.legLength = 0.56f; q.legThickness = 0.07f;
  q.neckLength = 0.28f; q.neckPitch = 50.0f; q.neckThickness = 0.18f;
  q.headLength = 0.22f; q.headSize = 0.18f; q.snoutLength = 0.12f; q.snoutSize = 0.08f;
  q.earLength = 0.09f; q.earWidth = 0.06f; q.earTilt = 60.0f;
  q.tailLength = 0.10f; q.tailThickness = 0.06f; q.tailPitch = 30.0f;
  q.horns = Horns::Curved; q.hornSize = 0.85f;
  q.hornColor = Color::Rgb(150, 130, 100);
  q.marks = kMarkBelly | kMarkDarkLegs;
  return q;
}

QuadrupedParams Sheep() {
  QuadrupedParams q;
  q.bodyLength = 0.62f; q.bodyHeight = 0.52f; q.bodyWidth = 0.56f; q.woolly = 1.0f;
  q.legLength = 0.36f; q.legThickness = 0.05f;
  q.neckLength = 0.16f; q.neckPitch = 30.0f; q.neckThickness = 0.20f;
  q.headLength = 0.18f; q.headSize = 0.17f; q.snoutLength = 0.10f; q.snoutSize = 0.08f;
  q.earLength = 0.11f; q.earWidth = 0.06f; q.earTilt = 80.0f;
  q.tailLength = 0.12f; q.tailThickness = 0.09f; q.tailPitch = -60.0f;
  q.horns = Horns::Curled; q.hornSize = 0.38f;
  q.hornColor = Color::Rgb(176, 156, 120);
  q.lightColor = Color::Rgb(45, 40, 38);  // the dark face and legs of the breed
  q.marks = kMarkFace | kMarkSocks;
  return q;
}

QuadrupedParams Bear() {
  QuadrupedParams q;
  q.bodyLength = 1.10f; q.bodyHeight = 0.80f; q.bodyWidth = 0.78f; q.bellyDrop = 0.06f; q.hump = 0.16f;
  q.legLength = 0.58f; q.legThickness = 0.17f;
  q.neckLength = 0.22f; q.neckPitch = 10.0f; q.neckThickness = 0.42f;
  q.headLength = 0.30f; q.headSize = 0.40f; q.snoutLength = 0.16f; q.snoutSize = 0.16f;
  q.earLength = 0.09f; q.earWidth = 0.11f; q.earTilt = 25.0f;
  q.tailLength = 0.08f; q.tailThickness = 0.08f; q.tailPitch = -20.0f;
  q.hoofColor = Color::Rgb(40, 30, 24);
  q.lightColor = Color::Rgb(170, 130, 90);
  q.marks = kMarkFace;
  q.runAbove = 3.0f;
  return q;
}

QuadrupedParams Moose() {
  QuadrupedParams q;
  q.bodyLength = 1.10f; q.bodyHeight = 0.80f; q.bodyWidth = 0.60f; q.hump = 0.34f;
  q.legLength = 1.10f; q.legThickness = 0.11f;
  q.neckLength = 0.36f; q.neckPitch = 12.0f; q.neckThickness = 0.40f;
  q.headLength = 0.50f; q.headPitch = 38.0f; q.headSize = 0.32f; q.snoutLength = 0.36f; q.snoutSize = 0.22f;
  q.muzzleOverhang = 1.0f; q.dewlap = 0.38f;
  q.earLength = 0.20f; q.earWidth = 0.10f; q.earTilt = 65.0f;
  q.tailLength = 0.10f; q.tailThickness = 0.07f; q.tailPitch = -40.0f;
  q.horns = Horns::Palmate; q.hornSize = 0.95f;
  q.hornColor = Color::Rgb(196, 176, 138);
  q.lightColor = Color::Rgb(168, 156, 136);  // the pale grey of its lower legs
  q.marks = kMarkSocks;
  return q;
}

QuadrupedParams Pig() {
  QuadrupedParams q;
  q.bodyLength = 0.70f; q.bodyHeight = 0.48f; q.bodyWidth = 0.46f; q.bellyDrop = 0.05f;
  q.legLength = 0.24f; q.legThickness = 0.07f;
  q.neckLength = 0.08f; q.neckPitch = 5.0f; q.neckThickness = 0.34f;
  q.headLength = 0.22f; q.headSize = 0.30f; q.snoutLength = 0.12f; q.snoutSize = 0.14f;
  q.earLength = 0.12f; q.earWidth = 0.11f; q.earTilt = 50.0f;
  q.tailLength = 0.12f; q.tailThickness = 0.03f; q.tailPitch = 20.0f;
  q.noseColor = Color::Rgb(200, 110, 120);
  q.hoofColor = Color::Rgb(110, 70, 60);
  return q;
}

struct Entry {
  std::string_view name;
  QuadrupedParams params;
};

// The coats' model names ("wolf1" ..., coat n at n - 1), which the table's entries point into.
const std::array<std::string, kWolfCoatCount>& CoatNames() {
  static const std::array<std::string, kWolfCoatCount> names = [] {
    std::array<std::string, kWolfCoatCount> n;
    for (int i = 0; i < kWolfCoatCount; ++i) n[static_cast<std::size_t>(i)] = WolfCoatModel(i + 1);
    return n;
  }();
  return names;
}

const std::vector<Entry>& Table() {
  static const std::vector<Entry> table = [] {
    std::vector<Entry> t{{"rabbit", Rabbit()}, {"fox", Fox()}, {"deer", Deer()}, {"ibex", Ibex()},
                         {"sheep", Sheep()}, {"bear", Bear()}, {"moose", Moose()}, {"pig", Pig()},
                         {"wolf", Wolf(WolfCoatOf(1).marks)}};
    // Then the coats, each in its row's marks (kinds/WolfCoats.h); their colours come from the tint.
    for (int n = 1; n <= kWolfCoatCount; ++n) t.push_back({CoatNames()[static_cast<std::size_t>(n - 1)], Wolf(WolfCoatOf(n).marks)});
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

std::span<const std::string_view> QuadrupedNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n;
    for (const Entry& e : Table()) n.push_back(e.name);
    return n;
  }();
  return names;
}

}  // namespace fh::art
