/*
 * Lists a visual with its engine's registry on attachment and removes it on destruction if still
 * attached.
 */
#include "platform/MeshVisual.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/VisualRegistry.h"

namespace fh {

MeshVisual::~MeshVisual() {
  if (IsAttached()) GetEngine().Visuals().Remove(*this);
}

void MeshVisual::Attached() { GetEngine().Visuals().Add(*this); }

}  // namespace fh
