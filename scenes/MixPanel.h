#pragma once
// The mix's panel (progress/MixSettings): over everything on `canvas`, a dialog with a row per
// bus (its name, a quieter button, its slider, a louder button, its percent) and Close (Escape).
// Both the menu's settings and the hunt's pause dialog open it with a VOLUME button.
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fh {

class MixSettings;

// `background` is the dimmed cover under the dialog (the menu's or the hunt's).
MixSettings* BuildMixPanel(Engine& e, GameObject* canvas, Color background, Color box);

}  // namespace fh
