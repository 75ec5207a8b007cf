#pragma once
// The hunt's score follows the hunt: exploring while it goes its way, danger while a bear
// chases the wolf (a living bear within its chase range) or the wolf's health is under
// kDangerHealth, and exploring again once the hunt is over. Each kill of the running hunt
// plays KillSting. The score's seed is the level's, so each level has its own music. It only
// sets the MusicScore's mood and plays the sting: when the music plays and stops stays the
// controller's (its GPSound).
#include <vector>

#include "platform/Behaviour.h"

namespace fh {

class EnemyScript;
class GameplayHandlerScript;
class MusicScore;
class SoundSource;

class HuntMusic : public Behaviour {
  FH_BEHAVIOUR(HuntMusic)
 public:
  static void Describe(ClassInfo<HuntMusic>& c);

  static constexpr float kDangerHealth = 30.0f;
  static constexpr unsigned kSeedBase = 1000;  // the score of level n is composed from kSeedBase + n

  GameplayHandlerScript* Controller = nullptr;  // scene
  MusicScore* Score = nullptr;                  // scene; on the controller's GPSound object
  SoundSource* KillSting = nullptr;             // scene, optional

 protected:
  void Created() override;
  void Tick() override;

 private:
  bool BearChasing() const;

  std::vector<EnemyScript*> bears_;  // every bear of the scene, found at the first tick
  bool foundBears_ = false;
  int kills_ = 0;
};

}  // namespace fh
