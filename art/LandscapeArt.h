#pragma once
// Everything the landscape is drawn from, generated at start: the plants and stones of every
// biome by model name, and the pictures the ground and the sky sample. The ground meshes are made
// on demand (MakeGroundMesh), as their size comes from the scene.
//
// Model names are "<kind>@<biome>", e.g. "pine@snow": kinds "pine", "broadleaf", "birch", "bush",
// "rock", and "grass" and "flower" (the tufts the renderer strews near the camera).
#include <string>
#include <string_view>
#include <vector>

#include "art/ArtMesh.h"
#include "art/Biome.h"
#include "art/Textures.h"

namespace fh::art {

struct NamedMesh {
  std::string name;
  ArtMesh mesh;
};

struct LandscapeArt {
  std::vector<NamedMesh> meshes;
  PixelBuffer groundDetail;  // 256 x 256, see MakeGroundDetail
  PixelBuffer clouds;        // 256 x 256, see MakeCloudMap
};

// `withPictures` false: the meshes only, for a front end that has the two pictures made ahead
// (they take most of the time: the web page carries them in its data).
LandscapeArt BuildLandscapeArt(bool withPictures = true);
// "<kind>@<biome name>".
std::string PlantModelName(std::string_view kind, const Biome& biome);
// The name of a tree species as a model kind: "pine", "broadleaf", "birch".
std::string_view SpeciesName(TreeSpecies species);
// Whether a model name is a tree's ("pine@snow"), not a bush's, a rock's or anything else.
bool IsTreeModel(std::string_view model);

}  // namespace fh::art
