/*
 * Polls one key through the engine's Input system and drops the result.
 */
#include "hunt/CheethaScript.h"

#include "platform/Engine.h"
#include "platform/Input.h"

namespace fh {

void CheethaScript::Tick() { (void)GetEngine().System<Input>().WentDown("W"); }

}  // namespace fh
