#pragma once
// Flat-shaded meshes with their corners shared. A flat facet carries one normal and one colour,
// so a vertex stage that hands them on with flat interpolation reads them from one corner only:
// the last of its three indices (the provoking vertex of GL and GLES). ShareFacetCorners gives
// every triangle a vertex of its own in that place and lets its other two corners reuse any
// vertex at the same spot, so the vertex stage runs about once per facet instead of three times.
// The triangles, their winding and every facet's look are unchanged.
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace fh::art {

// What makes two corners the same spot: their position, and whatever else moves a vertex (a
// skinned vertex's bones and weight), as raw bits.
using CornerKey = std::array<std::uint32_t, 6>;

template <class T>
std::uint32_t CornerBits(T value) {
  static_assert(sizeof(T) == sizeof(std::uint32_t));
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// A corner's place: its position, and up to three more words of what moves it.
inline CornerKey CornerKeyAt(const Vec3& p, std::uint32_t a = 0, std::uint32_t b = 0, std::uint32_t c = 0) {
  return {CornerBits(p.x), CornerBits(p.y), CornerBits(p.z), a, b, c};
}

struct CornerKeyHash {
  std::size_t operator()(const CornerKey& k) const {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::uint32_t w : k) h = (h ^ w) * 1099511628211ull;
    return static_cast<std::size_t>(h);
  }
};

// Re-indexes the triangle list (`indices` into `vertices`, each triangle flat: its three
// vertices share its normal and colour) in place. `keyOf(vertex)` says where a vertex stands.
template <class Vertex, class KeyOf>
void ShareFacetCorners(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, KeyOf keyOf) {
  const std::size_t triangles = indices.size() / 3;
  std::vector<Vertex> out;
  out.reserve(triangles + triangles / 4);
  std::vector<std::uint32_t> outIndices(triangles * 3);
  std::unordered_map<CornerKey, std::uint32_t, CornerKeyHash> at;  // a vertex of `out` at this spot
  at.reserve(triangles);
  // Each facet's own vertex, at a corner no earlier facet has put a vertex on where it can (so
  // fewer corners are left needing one), rotated to be its last (the winding is kept).
  std::vector<std::uint8_t> own(triangles, 0);
  for (std::size_t t = 0; t < triangles; ++t) {
    for (std::uint8_t c = 0; c < 3; ++c)
      if (!at.contains(keyOf(vertices[indices[t * 3 + c]]))) {
        own[t] = c;
        break;
      }
    const Vertex& v = vertices[indices[t * 3 + own[t]]];
    const auto index = static_cast<std::uint32_t>(out.size());
    out.push_back(v);
    at.try_emplace(keyOf(v), index);
    outIndices[t * 3 + 2] = index;
  }
  // The other two corners: any vertex at their spot, or a new one.
  for (std::size_t t = 0; t < triangles; ++t)
    for (int k = 0; k < 2; ++k) {
      const Vertex& v = vertices[indices[t * 3 + (own[t] + 1 + k) % 3]];
      const auto [it, added] = at.try_emplace(keyOf(v), static_cast<std::uint32_t>(out.size()));
      if (added) out.push_back(v);
      outIndices[t * 3 + k] = it->second;
    }
  vertices = std::move(out);
  indices = std::move(outIndices);
}

}  // namespace fh::art
