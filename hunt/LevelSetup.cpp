#include "hunt/LevelSetup.h"

#include "hunt/GameplayHandlerScript.h"
#include "platform/GameObject.h"
#include "platform/MinimapMarker.h"

namespace fh {

namespace {

void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

// Child() logs an index the scene did not build; the step that needed it is skipped.
GameObject* ChildOf(GameObject* o, int i) { return o ? o->Child(i) : nullptr; }

void EnableMarker(GameObject* o) {
  if (MinimapMarker* m = o ? o->GetComponent<MinimapMarker>() : nullptr) m->SetEnabled(true);
}

}  // namespace

void ApplyLevelSetup(GameplayHandlerScript& handler) {
  const int level = handler.curentLevel;
  if (level < 1 || level > GameplayHandlerScript::kLevelCount) return;
  GameObject* cl = handler.CL;
  if (!cl) return;
  Show(ChildOf(cl, 0), false);
  GameObject* targets = ChildOf(cl, 1);
  Show(targets, true);
  if (!targets) return;

  switch (TargetRevealOf(level)) {
    case TargetReveal::Tutorial:
      Show(handler.TutorialUI, true);
      Show(handler.btns, false);
      break;
    case TargetReveal::EachTarget:
      for (GameObject* t : targets->Children()) {
        EnableMarker(t);
        Show(ChildOf(t, 0), true);
      }
      break;
    case TargetReveal::TargetsObject:
      EnableMarker(targets);
      Show(ChildOf(targets, 1), true);
      break;
    case TargetReveal::EachFirstChild:
      for (GameObject* t : targets->Children()) {
        GameObject* first = ChildOf(t, 0);
        EnableMarker(first);
        Show(ChildOf(first, 2), true);
      }
      break;
  }
}

}  // namespace fh
