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
#include "kinds/QuadrupedParams.h"
#include "platform/Color.h"

namespace fh::art {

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

// Every animal kind by its row's name ("rabbit", "fox", ... the row's shape), "wolf" and every
// wolf coat ("wolf1", ..., one per row of kinds/WolfCoats.h; "wolf" is "wolf1"): null for
// another name.
const QuadrupedParams* FindQuadruped(std::string_view name);
// The same for a name that must be known (an animal kind, the wolf, a coat): one that is not
// stops the program with a message naming it.
const QuadrupedParams& RequireQuadruped(std::string_view name);
// Every name FindQuadruped knows, animals first, then the coats.
std::span<const std::string_view> QuadrupedNames();

}  // namespace fh::art
