#include "menus/LevelSelectionScript.h"

#include <algorithm>
#include <string>

#include "platform/SceneRefs.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/TextFormat.h"
#include "progress/SceneIndices.h"
#include "kinds/HuntingGrounds.h"
#include "kinds/StoreKeys.h"

namespace fh {

namespace {
constexpr float kLoadDelaySeconds = 5.0f;
}  // namespace

void LevelSelectionScript::Describe(ClassInfo<LevelSelectionScript>& c) {
  FH_HANDLERS(c, LevelSelectionScript, LevelButtonClicked, LoadLevel);
  FH_FIELDS(c, LevelSelectionScript, locks, Loading, currentMode, done, GroundText);
}

void LevelSelectionScript::Activated() {
  currentMode = Store().Get(keys::kSelectedMode);
  GetEngine().SetTimeScale(1.0f);
  int unlocked = Store().Get(keys::kTotalLevels);
  // Level 1 is always open; an edited save below it would lock every level.
  if (unlocked < 1) {
    Log("Stored totalLevels " + FormatInt(unlocked) + " is below 1; level 1 is open");
    unlocked = 1;
  }
  for (GameObject* lock : locks) refs::SetActive(lock, true);
  const int open = std::min(unlocked, static_cast<int>(locks.size()));
  for (int i = 0; i < open; ++i) refs::SetActive(refs::At(locks, i), false);

  for (int i = 0; i < static_cast<int>(done.size()); ++i)
    refs::SetActive(refs::At(done, i), Store().Get(keys::LevelDone(i + 1)) == 1);
  const int env = Store().Get(keys::kEnv);
  refs::SetLabel(GroundText, "Hunting ground: " + std::string(HuntingGroundFor(env).name));
}

// A second press within the 5 s stores its level and schedules a second load; the first load
// to fire starts the hunt with the level stored last.
void LevelSelectionScript::LevelButtonClicked(int level) {
  Store().Set(keys::kCurrentLevel, level);
  refs::SetActive(Loading, true);
  Invoke(&LevelSelectionScript::LoadLevel, kLoadDelaySeconds);
}

void LevelSelectionScript::LoadLevel() { GetEngine().LoadScene(kHuntSceneIndex); }

}  // namespace fh
