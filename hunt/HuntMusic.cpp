/*
 * Picks the mood of the hunt's music anew each frame from the controller's state and the distance
 * of the bears. The seed is set once at creation, while the list of bears is gathered on the first
 * tick that has both a controller and a score.
 */
#include "hunt/HuntMusic.h"

#include "hunt/EnemyScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "kinds/StoreKeys.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MusicScore.h"
#include "platform/ProgressStore.h"
#include "platform/SceneRefs.h"
#include "platform/SoundSource.h"

namespace fh {

void HuntMusic::Describe(ClassInfo<HuntMusic>& c) { FH_FIELDS(c, HuntMusic, Controller, Score, KillSting); }

void HuntMusic::Created() {
  if (Score) Score->seed = kSeedBase + static_cast<unsigned>(GetEngine().Store().Get(keys::kCurrentLevel));
}

bool HuntMusic::BearChasing() const {
  const GameObject* wolf = Controller->Player;
  if (!wolf) return false;
  for (const EnemyScript* bear : bears_) {
    if (!bear->Object().ActiveInHierarchy() || bear->IsDead()) continue;
    const Vec3 d = bear->Object().Position() - wolf->Position();
    // Compares squared lengths, which avoids a square root; height difference counts too.
    if (glm::dot(d, d) < EnemyScript::kChaseRange * EnemyScript::kChaseRange) return true;
  }
  return false;
}

void HuntMusic::Tick() {
  if (!Controller || !Score) return;
  if (!foundBears_) {
    foundBears_ = true;
    // Runs once, so a bear added to the scene later never raises the danger mood.
    for (EnemyScript* animal : GetEngine().FindObjectsOfType<EnemyScript>(true))
      if (animal->AnimalTyp == AnimalType::Bear) bears_.push_back(animal);
  }
  const bool running = Controller->isGameStart;
  const bool danger = running && (Controller->currenthealth < kDangerHealth || BearChasing());
  Score->mood = danger ? MusicMood::Danger : MusicMood::Explore;
  if (running && Controller->currentKillCount > kills_ && KillSting) KillSting->Play();
  // Updated even while the hunt is not running, so those kills set off no late sting. Two kills
  // within one frame play it once.
  kills_ = Controller->currentKillCount;
}

}  // namespace fh
