#include "hunt/LevelSetup.h"

#include "hunt/GameplayHandlerScript.h"
#include "hunt/EnemyScript.h"
#include "hunt/LevelLayout.h"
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
  if (level < 1 || level > handler.LevelCount()) return;
  GameObject* cl = handler.CL;
  if (!cl) return;
  refs::SetActive(ChildOf(cl, kLevelStartChild), false);
  GameObject* targets = ChildOf(cl, kLevelTargetsChild);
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
        refs::SetActive(ChildOf(t, kTargetShownChild), true);
      }
      break;
    case TargetReveal::TargetsObject: {
      // The mark sits on the marked target itself (an animal's group marks its animal), so it
      // follows it and goes when it dies or is picked up.
      GameObject* marked = ChildOf(targets, kMarkedTargetChild);
      refs::SetActive(marked, true);
      GameObject* animal = marked && marked->ChildCount() > kGroupAnimalChild ? marked->Child(kGroupAnimalChild) : nullptr;
      if (animal && animal->GetComponent<EnemyScript>()) {
        EnableMarker(animal);
        refs::SetActive(ChildOf(animal, EnemyScript::ChildrenOf(animal).beacon), true);
      } else {
        EnableMarker(marked);
      }
      break;
    }
    case TargetReveal::EachFirstChild:
      for (GameObject* t : targets->Children()) {
        // Each target is an animal's group: the animal is marked and shows its beacon.
        GameObject* animal = ChildOf(t, kGroupAnimalChild);
        EnableMarker(animal);
        refs::SetActive(ChildOf(animal, EnemyScript::ChildrenOf(animal).beacon), true);
      }
      break;
  }
}

}  // namespace fh
