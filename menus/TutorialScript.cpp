/*
 * Steps through a tutorial: count indexes three parallel lists, and both Skip and the last OK go
 * through skipbtnclicked, whose delayed restartScene reloads the scene.
 */
#include "menus/TutorialScript.h"

#include "platform/SceneRefs.h"
#include "platform/Engine.h"
#include "platform/ProgressStore.h"
#include "platform/Text.h"
#include "kinds/StoreKeys.h"

namespace fh {

namespace {
constexpr float kRestartDelaySeconds = 4.8f;
}

void TutorialScript::Describe(ClassInfo<TutorialScript>& c) {
  // restartScene must be listed although no button needs it: Invoke looks its name up here and
  // aborts on an unlisted handler.
  FH_HANDLERS(c, TutorialScript, OkbtnClicked, skipbtnclicked, restartScene);
  FH_FIELDS(c, TutorialScript, Btns, Hands, DisplayObjectives, Displaytext, Loading, count);
}

void TutorialScript::FirstRun() {
  count = 0;
  refs::SetActive(refs::At(Btns, 0), true);
  refs::SetActive(refs::At(Hands, 0), true);
}

// The controls of earlier steps stay shown; only the hand moves on.
void TutorialScript::OkbtnClicked() {
  // Casting before subtracting makes an empty Btns give -1, so OK finishes at once; with 3
  // entries, OK at count 2 finishes.
  if (count >= static_cast<int>(Btns.size()) - 1) {
    skipbtnclicked();
    return;
  }
  ++count;
  refs::SetActive(refs::At(Btns, count), true);
  refs::SetActive(refs::At(Hands, count - 1), false);
  refs::SetActive(refs::At(Hands, count), true);
  // A step without a text keeps the previous one.
  if (static_cast<std::size_t>(count) < DisplayObjectives.size())
    refs::SetLabel(Displaytext, DisplayObjectives[static_cast<std::size_t>(count)]);
}

void TutorialScript::skipbtnclicked() {
  Store().Set(keys::kTutorial, 1);
  refs::SetActive(Loading, true);
  Invoke(&TutorialScript::restartScene, kRestartDelaySeconds);
}

void TutorialScript::restartScene() { GetEngine().ReloadScene(); }

}  // namespace fh
