/*
 * Activated finds the wolf's script and the label and resets the state; Tick then polls Step and
 * acts when its result changes. Step works progress out afresh from the marker count and the prey.
 */
#include "hunt/TutorialPath.h"

#include <algorithm>

#include "hunt/EnemyScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "hunt/PlayerHandlerScript.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace fh {

void TutorialPath::Describe(ClassInfo<TutorialPath>& c) { FH_FIELDS(c, TutorialPath, Prey, EndMarkers, Steps); }

void TutorialPath::Activated() {
  path_ = FindObjectOfType<PlayerHandlerScript>();
  const auto* hunt = FindObjectOfType<GameplayHandlerScript>();
  GameObject* tutorial = hunt ? hunt->TutorialUI : nullptr;
  label_ = tutorial && tutorial->ChildCount() > kStepLabelChild ? tutorial->Child(kStepLabelChild)->GetComponent<Text>() : nullptr;
  if (!path_ || !label_) Log("TutorialPath: the scene has no wolf's PlayerHandlerScript or no tutorial step label; the path shows no steps");
  // No step is -1, so the first Tick writes a text even for step 0.
  shown_ = -1;
  revealed_ = false;
  for (GameObject* m : EndMarkers)
    if (m) m->SetActive(false);
}

int TutorialPath::Step() const {
  // The cap leaves 3 to the prey's death: two markers and dead prey give 2 + 1 = 3, one marker and
  // dead prey stay at 1.
  const int reached = path_ ? std::min(path_->MarkersReached, 2) : 0;
  return reached + (reached == 2 && Prey && Prey->IsDead() ? 1 : 0);
}

void TutorialPath::Tick() {
  if (!path_ || path_->MarkersReached >= PlayerHandlerScript::kTutorialPathMarkers) return;
  const int step = Step();
  if (step == 3 && !revealed_) {
    revealed_ = true;
    for (GameObject* m : EndMarkers)
      if (m) m->SetActive(true);
  }
  // Tested after the reveal, so the end markers appear even without a label.
  if (step == shown_ || !label_) return;
  shown_ = step;
  if (step < static_cast<int>(Steps.size())) label_->SetText(Steps[static_cast<std::size_t>(step)]);
}

}  // namespace fh
