#pragma once
// The settings' controls page ("ControlsPage" under `canvas`, hidden): five rows of actions a
// page with their key and pad button (ControlsPageScript), the pages' arrows, the camera's turn
// speed and inverted vertical turn, Defaults and Back (Escape), every control thumb-sized (at
// least 90 units tall: 48 CSS pixels on a phone held sideways). Back hides the page and shows
// `backTo`; a "CONTROLS" button placed by the caller opens it (OpenControlsPage).
#include "platform/Engine.h"

namespace fh {

class Button;
class SceneActions;

GameObject* BuildControlsPage(Engine& e, GameObject* canvas, GameObject* backTo, SceneActions* actions);
// Binds `opener` to show `page` and hide `from`.
void OpenControlsPage(Button& opener, GameObject* page, GameObject* from, SceneActions* actions);

}  // namespace fh
