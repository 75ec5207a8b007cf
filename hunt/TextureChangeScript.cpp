#include "hunt/TextureChangeScript.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/SkinnedMesh.h"
#include "platform/TextFormat.h"
#include "kinds/StoreKeys.h"

namespace fh {

void TextureChangeScript::Describe(ClassInfo<TextureChangeScript>& c) { FH_FIELDS(c, TextureChangeScript, mat); }

void TextureChangeScript::Activated() {
  const int bus = Store().Get(keys::kSelectedBus);
  SkinnedMeshRenderer* mesh = Object().GetComponent<SkinnedMeshRenderer>();
  if (!mesh) {
    Log("TextureChangeScript on '" + Object().Path() + "' has no skinned mesh; the coat was not changed");
    return;
  }
  // A save edited by hand can hold any number: the wolf then keeps the coat it has.
  if (bus < 1 || bus > static_cast<int>(mat.size())) {
    Log("TextureChangeScript: no coat for SelectedBus " + FormatInt(bus) + " (" + FormatInt(static_cast<long long>(mat.size())) +
        " coats); the coat was not changed");
    return;
  }
  mesh->SetMaterial(mat[static_cast<std::size_t>(bus - 1)]);
}

}  // namespace fh
