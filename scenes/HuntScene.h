#pragma once
// The hunt scene (build index 1, "Gameplay"): the forest, the wolf ("Player"), one object per
// level of the level table, the HUD canvas ("HUD") with its dialogs and splashes, the sounds, the main camera
// with its orbit rig, and the hunt controller with every reference configured. Data only.
namespace fh {

class Engine;

void BuildHuntScene(Engine& engine);

}  // namespace fh
