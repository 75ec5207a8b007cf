#include "platform/NavMeshData.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/NavMeshBuild.h"

namespace fh {
namespace {

// Detour pads each section of a tile to 4 bytes.
constexpr std::size_t Align4(std::size_t bytes) { return (bytes + 3) & ~std::size_t{3}; }

// Counts far past any ground's mesh (a 512 x 512 ground has a few thousand polygons) are refused
// before a size is computed from them. It also keeps Detour's polygon bits within its limit.
constexpr int kMaxCount = 1 << 20;

// How far a vertex may stand outside the tile's bounds (world units): Detour rounds vertices to
// its cells, a fraction of a unit.
constexpr float kBoundsSlack = 1.0f;

// A detail triangle's edge flags, two bits an edge: any of its three edges on the boundary.
constexpr unsigned kAnyBoundaryEdge = DT_DETAIL_EDGE_BOUNDARY | (DT_DETAIL_EDGE_BOUNDARY << 2) | (DT_DETAIL_EDGE_BOUNDARY << 4);

// Element `index` of the section at byte `offset`, copied out (the data need not be aligned for
// the element's type).
template <class T>
T At(const unsigned char* data, std::size_t offset, std::size_t index) {
  T out;
  std::memcpy(&out, data + offset + index * sizeof(T), sizeof(T));
  return out;
}

bool FiniteInside(const float v[3], const float bmin[3], const float bmax[3]) {
  for (int k = 0; k < 3; ++k)
    if (!std::isfinite(v[k]) || v[k] < bmin[k] - kBoundsSlack || v[k] > bmax[k] + kBoundsSlack) return false;
  return true;
}

}  // namespace

bool CheckNavMeshData(const unsigned char* data, std::size_t size, const NavMeshInput& input, std::string& reason) {
  auto refuse = [&reason](std::string why) {
    reason = std::move(why);
    return false;
  };
  if (!data || size < sizeof(dtMeshHeader)) return refuse("shorter than a tile header");
  const dtMeshHeader h = At<dtMeshHeader>(data, 0, 0);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return refuse("not a tile of this Detour");
  if (h.x != 0 || h.y != 0 || h.layer != 0) return refuse("not the one tile at the grid's origin");
  for (const int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                          h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
    if (count < 0 || count > kMaxCount) return refuse("a count out of range (" + std::to_string(count) + ")");
  if (h.polyCount == 0 || h.vertCount < 3) return refuse("no polygons");
  // Detour chains every link into its free list, starting from the last one.
  if (h.maxLinkCount == 0) return refuse("no room for links");
  if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) return refuse("off-mesh links, which no build makes");
  if (h.detailMeshCount != h.polyCount) return refuse("a detail mesh count other than its polygon count");

  // The sections in Detour's order; their sizes must add up to the data exactly.
  const auto count = [](int n) { return static_cast<std::size_t>(n); };
  std::size_t offset = Align4(sizeof(dtMeshHeader));
  const auto section = [&offset](std::size_t bytes) {
    const std::size_t at = offset;
    offset += Align4(bytes);
    return at;
  };
  const std::size_t verts = section(sizeof(float) * 3 * count(h.vertCount));
  const std::size_t polys = section(sizeof(dtPoly) * count(h.polyCount));
  section(sizeof(dtLink) * count(h.maxLinkCount));  // Detour fills them in itself
  const std::size_t details = section(sizeof(dtPolyDetail) * count(h.detailMeshCount));
  const std::size_t detailVerts = section(sizeof(float) * 3 * count(h.detailVertCount));
  const std::size_t detailTris = section(4 * count(h.detailTriCount));
  const std::size_t nodes = section(sizeof(dtBVNode) * count(h.bvNodeCount));
  section(sizeof(dtOffMeshConnection) * count(h.offMeshConCount));
  if (offset != size)
    return refuse("its counts call for " + std::to_string(offset) + " bytes, the tile has " + std::to_string(size));

  // Made for this ground and this agent: the bounds and sizes are copied through the build
  // unchanged, so they compare exactly.
  float bmin[3], bmax[3];
  NavMeshBounds(input, bmin, bmax);
  if (h.bmin[0] != bmin[0] || h.bmin[1] != bmin[1] || h.bmin[2] != bmin[2] || h.bmax[0] != bmax[0] ||
      h.bmax[2] != bmax[2] || !(h.bmax[1] >= bmax[1]) || !std::isfinite(h.bmax[1]))
    return refuse("made for another ground");
  if (h.walkableHeight != input.agentHeight || h.walkableRadius != input.agentRadius ||
      h.walkableClimb != input.agentClimb)
    return refuse("made for another size of animal");
  // Queries quantise positions into the tile's bounds as 16-bit numbers.
  if (!std::isfinite(h.bvQuantFactor) || !(h.bvQuantFactor > 0.0f))
    return refuse("a bounding volume scale out of range");
  for (int k = 0; k < 3; ++k)
    if (!(static_cast<double>(h.bmax[k] - h.bmin[k]) * h.bvQuantFactor <= 65535.0))
      return refuse("a bounding volume scale out of range");

  for (int i = 0; i < h.vertCount; ++i) {
    const float v[3] = {At<float>(data, verts, count(i) * 3), At<float>(data, verts, count(i) * 3 + 1),
                        At<float>(data, verts, count(i) * 3 + 2)};
    if (!FiniteInside(v, h.bmin, h.bmax)) return refuse("a vertex outside its bounds");
  }
  for (int i = 0; i < h.detailVertCount; ++i) {
    const float v[3] = {At<float>(data, detailVerts, count(i) * 3), At<float>(data, detailVerts, count(i) * 3 + 1),
                        At<float>(data, detailVerts, count(i) * 3 + 2)};
    if (!FiniteInside(v, h.bmin, h.bmax)) return refuse("a detail vertex outside its bounds");
  }

  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly p = At<dtPoly>(data, polys, count(i));
    if (p.getType() != DT_POLYTYPE_GROUND) return refuse("a polygon that is not ground");
    if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON)
      return refuse("polygon " + std::to_string(i) + " has " + std::to_string(p.vertCount) + " corners");
    for (int j = 0; j < p.vertCount; ++j) {
      if (p.verts[j] >= h.vertCount) return refuse("polygon " + std::to_string(i) + " names a vertex that is not there");
      // 0: a wall; with DT_EXT_LINK: the edge towards a neighbouring tile (there is none);
      // else 1 + the neighbour's index.
      const unsigned neighbour = p.neis[j];
      if (neighbour != 0 && !(neighbour & DT_EXT_LINK) && neighbour - 1 >= static_cast<unsigned>(h.polyCount))
        return refuse("polygon " + std::to_string(i) + " names a neighbour that is not there");
    }
    const dtPolyDetail d = At<dtPolyDetail>(data, details, count(i));
    if (std::uint64_t{d.vertBase} + d.vertCount > static_cast<std::uint64_t>(h.detailVertCount) ||
        std::uint64_t{d.triBase} + d.triCount > static_cast<std::uint64_t>(h.detailTriCount) || d.triCount == 0)
      return refuse("the detail mesh of polygon " + std::to_string(i) + " reaches past the tile");
    // A detail triangle's corner is one of the polygon's vertices, then one of its own. Its
    // fourth byte flags the edges on the polygon's boundary; Detour finds the point nearest a
    // polygon among those edges and reads through a null pointer when there are none.
    const unsigned corners = unsigned{p.vertCount} + d.vertCount;
    bool boundary = false;
    for (unsigned t = 0; t < d.triCount; ++t) {
      const std::size_t tri = (std::size_t{d.triBase} + t) * 4;
      for (unsigned k = 0; k < 3; ++k)
        if (At<unsigned char>(data, detailTris, tri + k) >= corners)
          return refuse("a detail triangle of polygon " + std::to_string(i) + " names a corner that is not there");
      if (At<unsigned char>(data, detailTris, tri + 3) & kAnyBoundaryEdge) boundary = true;
    }
    if (!boundary) return refuse("the detail mesh of polygon " + std::to_string(i) + " has no edge on its boundary");
  }

  // A leaf names its polygon; an inner node the number of nodes to skip past its subtree.
  for (int i = 0; i < h.bvNodeCount; ++i) {
    const dtBVNode n = At<dtBVNode>(data, nodes, count(i));
    if (n.i >= 0 ? n.i >= h.polyCount : static_cast<std::int64_t>(i) - static_cast<std::int64_t>(n.i) > h.bvNodeCount)
      return refuse("a bounding volume node that points outside its tree");
  }
  return true;
}

}  // namespace fh
