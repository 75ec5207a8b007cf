/*
 * Raises the shared Water event once in each late tick.
 */
#include "hunt/WaterHandlerScript.h"

namespace fh {

void WaterHandlerScript::LateTick() { Water.Raise(); }

}  // namespace fh
