#pragma once
// The plants and stones of a hunting ground as low-poly meshes: three tree species with trunks
// and layered foliage, bushes, rocks, and the grass tufts and flowers strewn near the camera.
// Colours come from the biome; shapes vary with `seed` (the same seed, the same mesh).
//
// Trees, bushes and rocks are fitted to the unit box (ArtMesh::FitUnitBox), so a visual's size
// sets their height and spread; tufts and flowers keep metres, standing on y = 0.
#include <cstdint>

#include "art/ArtMesh.h"
#include "art/Biome.h"

namespace fh::art {

ArtMesh MakeTree(TreeSpecies species, const Biome& biome, std::uint32_t seed);
ArtMesh MakeBush(const Biome& biome, std::uint32_t seed);
ArtMesh MakeRock(const Biome& biome, std::uint32_t seed);
// About 0.35 m tall: a few blades, each seen from both sides.
ArtMesh MakeGrassTuft(const Biome& biome, std::uint32_t seed);
// About 0.4 m tall: a stem and a small head in the biome's flower colour.
ArtMesh MakeFlower(const Biome& biome, std::uint32_t seed);

}  // namespace fh::art
