#pragma once
// The level-specific part of GameplayHandlerScript::ObjectiveOkBtnClicked, run right after its
// common part: child 0 of the level object (CL) gives way to child 1 (the targets), and each
// level reveals and marks its targets in its own way:
//   level 1              the tutorial overlay shown, `btns` hidden
//   level 2              every target: its minimap marker enabled, its child 0 shown
//   levels 3, 4, 7, 9    the targets object itself marked, its child 1 shown
//   levels 5, 6, 8, 10   every target's child 0 marked, that child's child 2 shown
// A level number outside 1..10 gets no set-up at all.
namespace fh {

class GameplayHandlerScript;

// How a level's set-up reveals and marks its targets (the groups listed above).
enum class TargetReveal {
  Tutorial,        // level 1
  EachTarget,      // level 2
  TargetsObject,   // levels 3, 4, 7, 9
  EachFirstChild,  // levels 5, 6, 8, 10 (and any other number)
};

inline constexpr TargetReveal TargetRevealOf(int level) {
  switch (level) {
    case 1: return TargetReveal::Tutorial;
    case 2: return TargetReveal::EachTarget;
    case 3: case 4: case 7: case 9: return TargetReveal::TargetsObject;
    default: return TargetReveal::EachFirstChild;
  }
}

void ApplyLevelSetup(GameplayHandlerScript& handler);

}  // namespace fh
