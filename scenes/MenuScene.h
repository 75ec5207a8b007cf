#pragma once
// The menu scene, "MainMenu" (build index 0): the main page, the one-time intro, the wolf shop,
// level selection, the profile entry and the tutorial, with the containers the daily quest panel
// ("DailyQuestsRoot") and the daily chest ("DailyChestRoot") are built into.
//
// First start of an installation: Loading covers the menu for 5 s, then the intro plays (skip
// control, or its own end after 33 s); the profile panel follows over the tutorial. Either can
// be closed (profile: Later; tutorial: Skip), and both stay on the main page's buttons.
#include "platform/Engine.h"

namespace fh {

void BuildMenuScene(Engine& engine);

}  // namespace fh
