#pragma once
// The boot splash scene, "Boot": the scene the game starts in. Its FirstLoadingScript shows the
// first-load panel for 6.5 s and then loads "MainMenu". The root "Services" holds the behaviours
// that set up the outside services at start.
#include "platform/Engine.h"

namespace fh {

void BuildBootScene(Engine& engine);

}  // namespace fh
