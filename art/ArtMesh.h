#pragma once
// The triangle mesh an art generator returns: positions, normals and colours per vertex, wound
// counter-clockwise seen from outside. Flat-shaded facets (each triangle its own vertices) give
// the low-poly look; the renderer uploads the arrays as they are.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace fh::art {

struct ArtVertex {
  Vec3 position;
  Vec3 normal;
  Vec3 color;
};

struct ArtMesh {
  std::vector<ArtVertex> vertices;
  std::vector<std::uint32_t> indices;

  // One flat facet (its own three vertices, its face normal).
  void Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& color);
  // Appends `other` as it is.
  void Append(const ArtMesh& other);
  // The box around every vertex.
  void Bounds(Vec3& lo, Vec3& hi) const;
  // Moves and scales the mesh into the unit box [-0.5, 0.5]^3 (each axis on its own), the frame
  // every visual's size scales: a tree of size (2, 9, 2) is then 2 m wide and 9 m tall.
  void FitUnitBox();
};

}  // namespace fh::art
