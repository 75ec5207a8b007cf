#pragma once
// Detour's mesh data as read back from a cache file, checked before Detour sees it. Detour
// trusts the counts in its tile header: a count past the data, a polygon naming a vertex or a
// neighbour that is not there, or a bounding-volume node jumping outside its tree sends it
// reading and writing outside the tile (a crash at load, or at a later path query). The check
// walks every count, offset and index against the data's size, and holds the tile to what
// BuildNavMeshData makes for `input` (one tile at the origin of the grid, no off-mesh links,
// the ground's rectangle and the agent's size), so a file made for another ground is refused
// too. It costs one pass over the data, far less than a build.
#include <cstddef>
#include <string>

namespace fh {

struct NavMeshInput;

// True when `data` (its `size` bytes, 4-byte aligned) is a tile Detour can take safely and that
// was made for `input`; false with what is wrong in `reason`.
bool CheckNavMeshData(const unsigned char* data, std::size_t size, const NavMeshInput& input, std::string& reason);

}  // namespace fh
