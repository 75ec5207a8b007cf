#pragma once
// The level-specific part of GameplayHandlerScript::ObjectiveOkBtnClicked, run right after its
// common part: child 0 of the level object (CL) gives way to child 1 (the targets), and the
// level's row reveals and marks its targets in its own way (LevelRules::reveal; TargetReveal
// says what each way shows). A level number outside the controller's levels gets no set-up.
namespace fh {

class GameplayHandlerScript;

void ApplyLevelSetup(GameplayHandlerScript& handler);

}  // namespace fh
