/*
 * Offers handlers that show or hide an object, and fires a configured list of calls at set times.
 * FirstRun sorts the list, then a single sequence walks it.
 */
#include "menus/SceneActions.h"

#include <algorithm>

#include "platform/SceneRefs.h"
#include "platform/Log.h"

namespace fh {

void SceneActions::Describe(ClassInfo<SceneActions>& c) {
  FH_HANDLERS(c, SceneActions, Show, Hide);
  FH_FIELDS(c, SceneActions, AtFirstRun);
}

void SceneActions::Show(GameObject* object) {
  if (!object) Log("SceneActions.Show: the control names no object; nothing shown");
  refs::SetActive(object, true);
}

void SceneActions::Hide(GameObject* object) {
  if (!object) Log("SceneActions.Hide: the control names no object; nothing hidden");
  refs::SetActive(object, false);
}

void SceneActions::FirstRun() {
  if (AtFirstRun.empty()) return;
  // The walk needs rising delays; the stable sort keeps calls with equal delays in their
  // configured order.
  std::stable_sort(AtFirstRun.begin(), AtFirstRun.end(),
                   [](const TimedCall& a, const TimedCall& b) { return a.delaySeconds < b.delaySeconds; });
  StartSequence(RunTimedCalls());
}

Sequence SceneActions::RunTimedCalls() {
  float elapsed = 0.0f;
  for (const TimedCall& timed : AtFirstRun) {
    // Only the difference is waited: delays 2, 2 and 5 wait 2 s, nothing, then 3 s.
    if (timed.delaySeconds > elapsed) {
      co_await Wait(timed.delaySeconds - elapsed);
      elapsed = timed.delaySeconds;
    }
    timed.call.Fire();
  }
}

}  // namespace fh
