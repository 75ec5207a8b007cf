/*
 * Moves a level from its opening state to the hunt itself. It checks the level number and the
 * level object, swaps child 0 for the targets in child 1, then follows the reveal kind of the
 * level's row. Missing children pass through the helpers as null, so one gap in the scene costs
 * just its own step.
 */
#include "hunt/LevelSetup.h"

#include "hunt/GameplayHandlerScript.h"
#include "platform/SceneRefs.h"
#include "platform/GameObject.h"
#include "platform/MinimapMarker.h"

namespace fh {

namespace {

// Child() logs an index the scene did not build; the step that needed it is skipped.
GameObject* ChildOf(GameObject* o, int i) { return o ? o->Child(i) : nullptr; }

void EnableMarker(GameObject* o) {
  if (MinimapMarker* m = o ? o->GetComponent<MinimapMarker>() : nullptr) m->SetEnabled(true);
}

}  // namespace

void ApplyLevelSetup(GameplayHandlerScript& handler) {
  const int level = handler.curentLevel;
  // Levels count from 1: with 8 levels, 0 and 9 both leave the scene untouched.
  if (level < 1 || level > handler.LevelCount()) return;
  GameObject* cl = handler.CL;
  if (!cl) return;
  refs::SetActive(ChildOf(cl, 0), false);
  GameObject* targets = ChildOf(cl, 1);
  refs::SetActive(targets, true);
  if (!targets) return;

  switch (handler.RulesOf(level).reveal) {
    case TargetReveal::Tutorial:
      refs::SetActive(handler.TutorialUI, true);
      refs::SetActive(handler.btns, false);
      break;
    case TargetReveal::EachTarget:
      for (GameObject* t : targets->Children()) {
        EnableMarker(t);
        refs::SetActive(ChildOf(t, 0), true);
      }
      break;
    case TargetReveal::TargetsObject:
      EnableMarker(targets);
      refs::SetActive(ChildOf(targets, 1), true);
      break;
    case TargetReveal::EachFirstChild:
      for (GameObject* t : targets->Children()) {
        // The path from CL is child 1, each target, its child 0, then that child's child 2.
        GameObject* first = ChildOf(t, 0);
        EnableMarker(first);
        refs::SetActive(ChildOf(first, 2), true);
      }
      break;
  }
}

}  // namespace fh
