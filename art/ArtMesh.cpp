/*
 * Builds flat-shaded triangle meshes, joins them and fits them to a unit box.
 */
#include "art/ArtMesh.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace fh::art {

void ArtMesh::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& color) {
  Vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // A triangle without area has no direction to normalise; it gets an upward normal instead of a
  // division by zero.
  n = len > 1e-9f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (const Vec3& p : {a, b, c}) vertices.push_back({p, n, color});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void ArtMesh::Append(const ArtMesh& other) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  // The other mesh's indices count from its own first vertex, so they move up by the vertices
  // already here.
  for (const std::uint32_t i : other.indices) indices.push_back(base + i);
}

void ArtMesh::Bounds(Vec3& lo, Vec3& hi) const {
  // An empty mesh keeps these values, with lo above hi.
  lo = Vec3(1e30f);
  hi = Vec3(-1e30f);
  for (const ArtVertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
}

void ArtMesh::FitUnitBox() {
  if (vertices.empty()) return;
  Vec3 lo, hi;
  Bounds(lo, hi);
  const Vec3 centre = 0.5f * (lo + hi);
  // A mesh flat along one axis has no extent there; the floor keeps the scale finite.
  const Vec3 extent = glm::max(hi - lo, Vec3(1e-6f));
  const Vec3 scale = 1.0f / extent;
  for (ArtVertex& v : vertices) {
    v.position = (v.position - centre) * scale;
    // Normals of a scaled surface scale by the inverse.
    v.normal = glm::normalize(v.normal / scale);
  }
}

}  // namespace fh::art
