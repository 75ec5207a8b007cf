#pragma once
// The named simple props a MeshVisual of Shape::Model can ask for, each assembled from the unit
// primitives of MeshData.h: "tree", "pine", "rock", "ghost", "plant", "coin", "chest", "orb". The
// animals are the generated creatures (art/Creatures.h), whose names the renderer looks up
// first; a name neither knows draws as a box of the visual's size (the renderer logs it once).
//
// A model is centred on its object, faces +z and is scaled to the visual's size: each axis by
// size / nominal, kept within a factor of 1.4 of the others so that an odd size still leaves the
// prop recognisable. Tinted parts take the visual's colour (the foliage) times their shade; fixed
// parts (eyes, bark, gold) keep their own colour.
#include <string_view>
#include <vector>

#include "desktop/MeshData.h"
#include "platform/Color.h"
#include "platform/Math.h"

namespace fh {

struct ModelPart {
  BaseMesh mesh = BaseMesh::Cube;
  Vec3 center{0.0f};      // in the model's frame, metres
  Vec3 scale{1.0f};       // the unit primitive's extent along each of its axes
  Vec3 euler{0.0f};       // degrees, applied after scaling
  Color color{};          // the shade (tinted) or the colour (fixed)
  bool tinted = true;
  // Set when the model is finished: the unit primitive's place in the model (translate(center) *
  // rotation(euler) * scale(scale)).
  glm::mat4 local{1.0f};
};

struct Model {
  std::vector<ModelPart> parts;
  Vec3 nominal{1.0f};     // the bounding box of the parts; the parts are centred on its middle
  bool spins = false;     // turns about y on its own (coins)
  bool floats = false;    // bobs up and down on its own (ghosts, coins)
};

// The model of that name, or nullptr. The models are built once and shared.
const Model* FindModel(std::string_view name);

// The per-axis scale that maps `model` onto a visual of `size` (see above).
Vec3 ModelScale(const Model& model, const Vec3& size);
// The same for anything of `nominal` size (the skinned creatures).
Vec3 FitScale(const Vec3& nominal, const Vec3& size);

}  // namespace fh
