/*
 * Hands the object to the engine's delayed destruction, so no tick is needed.
 */
#include "hunt/DestroyScript.h"

#include "platform/Engine.h"

namespace fh {

void DestroyScript::FirstRun() { GetEngine().Destroy(&Object(), kLifetime); }

}  // namespace fh
