#pragma once
// The night picture behind the boot splash and the intro: the grey wolf on its ridge above the
// pines (the front end's "moonwolf" shot, tinted to moonlight), the moon with its halo, and stars
// over the sky. Fills its parent; takes no presses.
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fh::kit {

GameObject* NightBackdrop(Engine& e, GameObject* parent);

}  // namespace fh::kit
