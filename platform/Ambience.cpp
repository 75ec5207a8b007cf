/*
 * Adds an ambience to the engine's sounds on attachment; destruction removes it.
 */
#include "platform/Ambience.h"

#include "platform/Engine.h"

namespace fh {

Ambience::~Ambience() {
  if (IsAttached()) GetEngine().Sounds().Remove(*this);
}

void Ambience::Attached() { GetEngine().Sounds().Add(*this); }

}  // namespace fh
