#pragma once
// A skinned model (the wolf's body): a named model the front end poses with its animation, drawn
// with one material, the coat. Setting the material replaces the coat of this mesh only.
#include <string>

#include "platform/Component.h"
#include "platform/Material.h"

namespace fh {

class SkinnedMeshRenderer : public Component {
  FH_COMPONENT(SkinnedMeshRenderer)
 public:
  SkinnedMeshRenderer() = default;
  explicit SkinnedMeshRenderer(std::string modelName, Material coat = {})
      : model(std::move(modelName)), material_(std::move(coat)) {}

  const Material& GetMaterial() const { return material_; }
  void SetMaterial(const Material& m) { material_ = m; }

  std::string model;  // "wolf", ... (the front end's models)

 private:
  Material material_;
};

}  // namespace fh
