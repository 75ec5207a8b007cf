#pragma once
// The parametric quadruped: one generator that sculpts every animal of the game (and the wolf)
// from its proportions, as a low-poly, flat-shaded mesh skinned to the shared skeleton
// (Skeleton.h). Pure and deterministic: the same parameters give the same mesh, byte for byte.
//
// Model frame: metres, feet on y = 0, +z forward, the body centred on x = 0. Every part is a
// closed loft of rings (body, hump, neck, dewlap, head, snout, jaw, ears, legs, tail, horns,
// antlers, wool) or, for a palmate antler's palm, a closed flat slab; each vertex follows at most
// two bones.
//
// Detail: the coarse mesh is the same creature for a far view, at about half the triangles: fewer
// sides per loft (each coarse ring stretched so the loft keeps the full one's width and height,
// its caps' tips where the full one's are), the rings that only round a part off left out, the
// eyes left out. Same skeleton, bones, clips, proportions and coat; the renderer
// places it by the full mesh's box.
//
// Colour: a vertex carries its colour and how much of it the instance's tint multiplies (1: the
// coat, which takes the visual's colour times the vertex shade; 0: fixed parts such as eyes,
// hooves, horns and the light marks of a coat pattern).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "art/Skeleton.h"
#include "kinds/CoatMarks.h"
#include "platform/Color.h"

namespace fh::art {

enum class Horns : std::uint8_t { None, Curved, Antlers, Palmate, Curled };

struct QuadrupedParams {
  float bodyLength = 1.0f;    // pelvis to chest
  float bodyHeight = 0.35f;   // the torso's depth at the chest
  float bodyWidth = 0.30f;
  float bellyDrop = 0.0f;     // how far the middle sags below the line (a pig, a bear)
  float hump = 0.0f;          // extra height over the shoulders (a bear, a moose); from 0.1 a
                              // lump of its own over the withers
  float legLength = 0.55f;    // hip to ground
  float legThickness = 0.07f;
  float frontLegScale = 1.0f; // front legs' length relative to the hind (rabbits: shorter)
  float neckLength = 0.3f;
  float neckPitch = 40.0f;    // degrees above horizontal
  float neckThickness = 0.14f;
  float headLength = 0.30f;
  float headPitch = 16.7f;    // degrees the head points below horizontal
  float headSize = 0.18f;
  float snoutLength = 0.18f;
  float snoutSize = 0.09f;
  float muzzleOverhang = 0.0f; // 0..1: a bulbous nose that hangs over a shorter lower jaw (a moose)
  float dewlap = 0.0f;        // the length of a flap of skin hanging under the throat, metres
  float earLength = 0.14f;
  float earWidth = 0.06f;
  float earTilt = 15.0f;      // degrees outward
  float tailLength = 0.4f;
  float tailThickness = 0.06f;
  float tailPitch = -30.0f;   // degrees above horizontal (negative: hangs)
  Horns horns = Horns::None;
  float hornSize = 0.3f;
  Color hornColor = Color::Rgb(226, 214, 186);
  Color hoofColor = Color::Rgb(45, 36, 30);
  Color noseColor = Color::Rgb(25, 22, 20);
  Color eyeColor = Color::Rgb(25, 22, 20);
  Color lightColor = Color::Rgb(238, 230, 212);  // light coat marks
  std::uint8_t marks = kMarkNone;
  float woolly = 0.0f;        // 0..1: a lumpier, rounder torso (a sheep)
  // Gait: the share of a cycle a foot stays on the ground when walking and running, and whether
  // the legs move in pairs (a bound: rabbits) instead of a walk or trot.
  float walkDuty = 0.62f;
  float runDuty = 0.42f;
  bool bounds = false;
  float runAbove = 4.5f;      // m/s: faster than this, a walk clip plays as a run
};

enum class Detail : std::uint8_t { Full, Coarse };
inline constexpr std::size_t kDetailCount = 2;

struct SkinVertex {
  Vec3 position;
  Vec3 normal;
  Vec3 color;
  float tint = 1.0f;
  std::uint8_t bone[2] = {0, 0};
  float weight = 1.0f;  // of bone[0]; bone[1] takes the rest
};

struct CreatureMesh {
  std::vector<SkinVertex> vertices;  // flat shaded: three per triangle
  std::vector<std::uint32_t> indices;
  Skeleton skeleton;
  Vec3 boundsMin{0.0f}, boundsMax{0.0f};  // at rest
  QuadrupedParams params;
};

CreatureMesh BuildQuadruped(const QuadrupedParams& params, Detail detail = Detail::Full);

// The kinds the game names ("wolf", "rabbit", "fox", "deer", "ibex", "sheep", "bear", "moose",
// "pig") and every wolf coat ("wolf1" ..., one per row of kinds/WolfCoats.h; "wolf" is "wolf1"):
// null for another name.
const QuadrupedParams* FindQuadruped(std::string_view name);
// Every name FindQuadruped knows, animals first, then the coats.
std::span<const std::string_view> QuadrupedNames();

}  // namespace fh::art
