#pragma once
// Dresses the wolf's model in the coat of the chosen wolf: each time its object becomes active,
// the object's skinned mesh gets entry n - 1 of `mat`, n being "SelectedBus" (default 1).
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Material.h"

namespace fh {

class TextureChangeScript : public Behaviour {
  FH_BEHAVIOUR(TextureChangeScript)
 public:
  static void Describe(ClassInfo<TextureChangeScript>& c);

  std::vector<Material> mat;  // scene; one coat per wolf, entry n - 1 for wolf n (one per row of kinds/WolfCoats.h)

 protected:
  void Activated() override;
};

}  // namespace fh
