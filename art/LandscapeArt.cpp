/*
 * Generates the plant and stone meshes of every biome under "<kind>@<biome>" names, and optionally
 * the two pictures. PlantModelName writes those names and IsTreeModel takes them apart again, both
 * relying on SpeciesName for the tree kinds.
 */
#include "art/LandscapeArt.h"

#include "art/Trees.h"

namespace fh::art {

std::string PlantModelName(std::string_view kind, const Biome& biome) {
  return std::string(kind) + "@" + biome.name;
}

std::string_view SpeciesName(TreeSpecies species) {
  switch (species) {
    case TreeSpecies::Pine: return "pine";
    case TreeSpecies::Broadleaf: return "broadleaf";
    case TreeSpecies::Birch: return "birch";
    case TreeSpecies::Count: break;
  }
  return "pine";
}

bool IsTreeModel(std::string_view model) {
  // The whole part before the '@' must match a species, so "pine" alone and "pinecone@snow" are
  // both refused.
  const std::size_t at = model.find('@');
  if (at == std::string_view::npos) return false;
  for (int s = 0; s < static_cast<int>(TreeSpecies::Count); ++s)
    if (model.substr(0, at) == SpeciesName(static_cast<TreeSpecies>(s))) return true;
  return false;
}

LandscapeArt BuildLandscapeArt(bool withPictures) {
  LandscapeArt art;
  for (int id = 0; id < kBiomeCount; ++id) {
    const Biome& b = BiomeOf(static_cast<BiomeId>(id));
    // Seeds are fixed, so each start grows the same plants: biome 0 has trees from 1000 and its
    // bush at 1010, biome 1 starts at 2000.
    const auto seed = static_cast<std::uint32_t>((id + 1) * 1000);
    for (int s = 0; s < static_cast<int>(TreeSpecies::Count); ++s) {
      const auto species = static_cast<TreeSpecies>(s);
      art.meshes.push_back({PlantModelName(SpeciesName(species), b), MakeTree(species, b, seed + static_cast<std::uint32_t>(s))});
    }
    art.meshes.push_back({PlantModelName("bush", b), MakeBush(b, seed + 10)});
    art.meshes.push_back({PlantModelName("rock", b), MakeRock(b, seed + 11)});
    art.meshes.push_back({PlantModelName("grass", b), MakeGrassTuft(b, seed + 12)});
    art.meshes.push_back({PlantModelName("flower", b), MakeFlower(b, seed + 13)});
  }
  // Without pictures both buffers stay as default-constructed.
  if (withPictures) {
    art.groundDetail = MakeGroundDetail(256, 17);
    art.clouds = MakeCloudMap(256, 0.5f, 29);
  }
  return art;
}

}  // namespace fh::art
