#pragma once
// The hunt controller: one per hunt scene. When the scene loads it sets up the level stored in
// "CurrentLevel" (wolf pose, level objects, bars and labels) and waits on the objective dialog;
// once the objective is confirmed the hunt runs: every frame it drains stamina and ticks every
// wild animal through the class-level `Move` event. Animals report kills, rewards and damage
// through UpdateKillCount / AddHealth / AddStamina / AddExperience / AddCash / AddDiamond /
// DamageCall; the completion chain is Comp (+1 s) -> Final (+3 s) -> GameComplete, the failure
// ends in GameFail. Everything kept across hunts lives in the store.
//
// One end per hunt: the first of GameComplete and GameFail ends the hunt; a later Comp, Final,
// GameComplete, GameFail, FinalFail or DamageCall of the same hunt changes nothing (no second
// dialog, splash, level advance, reward or analytics event). Either end takes both splashes
// down, so none stays drawn over the dialog; the fail dialog's FailReasonText says whether
// stamina or health ran out.
//
// The scene hands the controller one LevelRules row per level (Rules); the count of rows is the
// count of levels. A stored "CurrentLevel" outside 1..count plays the nearest valid level (one
// past the last plays the last); the stored value is left as it is until a completion, which stores 2 after
// a level below 1.
#include <string>
#include <vector>

#include "hunt/LevelRules.h"
#include "kinds/AnimalSounds.h"
#include "platform/Behaviour.h"
#include "platform/StaticEvent.h"

namespace fh {

class Camera;
class GameObject;
class Image;
class MeshVisual;
class SoundSource;
class Text;

// The animal kinds' attack and death sounds (BearAttackSound, BearDieSound, ...) are fields of
// AnimalSounds, which each kind's row points into; Describe lists them in the game's order.
class GameplayHandlerScript : public Behaviour, public AnimalSounds {
  FH_BEHAVIOUR(GameplayHandlerScript)
 public:
  static void Describe(ClassInfo<GameplayHandlerScript>& c);

  // The animals' per-frame tick: a subscriber is a member function bound to its animal, with
  // no argument and no result. The animals subscribe through AnimalSystem::Subscribe.
  using AiMove = StaticEvent<>::Subscriber;
  static inline StaticEvent<> Move;

  // ---- Fields, in declared order (scene: configured by the scene, never assigned) ------------
  bool Testing = false;                  // scene; forces testLevel / testMode into the store
  int testLevel = 1;                     // scene
  int testMode = 1;                      // scene
  std::vector<GameObject*> Env;          // scene; not used
  std::vector<GameObject*> EnvLocked;    // scene; not used
  std::vector<GameObject*> EnvPos;       // scene; not used
  GameObject* PauseDialog = nullptr;     // scene
  GameObject* CompleteDialog = nullptr;  // scene; holds the reward labels
  GameObject* FailDialog = nullptr;      // scene
  GameObject* ObjectiveDialog = nullptr; // scene; shown at load, hidden by ObjectiveOkBtnClicked
  GameObject* GameplayButtons = nullptr; // scene; hidden at start, shown when the hunt starts
  GameObject* TagetBar = nullptr;        // scene; not used
  GameObject* btns = nullptr;            // scene; hidden when level 1 starts
  std::vector<GameObject*> skillunlocked;  // scene; not used
  std::vector<std::string> Objectives;   // scene; objective text per level, entry level - 1
  Text* HealthText = nullptr;            // "current / maximum"
  Text* StaminaText = nullptr;           // "stamina / 100"
  Text* ExpereienceText = nullptr;       // "experience / total"
  Text* TargetCount = nullptr;           // "kills / target"
  Image* HealthBar = nullptr;
  Image* StaminaBar = nullptr;
  Image* ExpereinceBar = nullptr;
  float health = 100.0f;                 // maximum health of this hunt
  float currenthealth = 100.0f;
  float stamina = 100.0f;                // 0..100; the scene value only seeds the start
  float Experience = 0.0f;               // mirrors the stored "Experience"
  Text* CashText = nullptr;              // Cash as read at the start (not refreshed by AddCash)
  Text* DiamondText = nullptr;
  Text* ObjectiveText = nullptr;
  Text* LevelText = nullptr;             // scene; not used
  int Cash = 0;
  int Diamond = 0;
  int LevelWiseTotalKillCount = 0;       // children of child 1 of the level object
  int currentKillCount = 0;
  bool isGameStart = false;              // true while the hunt runs
  GameObject* cam = nullptr;             // scene; shown when the hunt starts
  int curentLevel = 1;                   // level being played, 1..LevelCount() (the store may hold 11)
  int currentBus = 1;
  int currentMode = 1;
  int totalLevels = 1;
  std::vector<MeshVisual*> PlayerTextures;   // scene; looks the scene may list; not used
  std::vector<MeshVisual*> PlayerTextures1;  // scene; not used
  GameObject* Player = nullptr;          // scene; the wolf (at least five children)
  GameObject* PlayerMesh = nullptr;      // scene; not used
  GameObject* LevelsObject = nullptr;    // scene; level n is child n - 1
  std::vector<GameObject*> PlayerPos;    // scene; start pose markers, entry level - 1
  std::vector<GameObject*> Modes;        // scene; not used
  std::vector<GameObject*> Levels;       // children of LevelsObject, built at the start
  Camera* ManinCamera = nullptr;         // scene; per-layer draw distances set at the start
  SoundSource* AtackSound = nullptr;     // scene; not used
  SoundSource* AngrySound = nullptr;     // scene; stopped by an animal when it is removed
  SoundSource* CompleteSound = nullptr;
  SoundSource* FailSound = nullptr;
  SoundSource* CoinSound = nullptr;
  SoundSource* GPSound = nullptr;        // its object is active only while sound is on
  // BearAttackSound, BearDieSound, DeerAttackSound, DeerDieSound: AnimalSounds
  SoundSource* JumpSound = nullptr;      // scene; not used
  // PigAttackSound, PigDieSound, FoxAttackSound, FoxDieSound: AnimalSounds
  GameObject* DamageEffect = nullptr;    // scene; shown for 0.3 s per hit
  GameObject* CL = nullptr;              // the current level object
  GameObject* Family = nullptr;          // scene; placed at the wolf's side on level 4
  GameObject* InsGhost = nullptr;        // scene; not used
  std::string AttackingAnimal;           // the fighting kind's record ("Bear", ...): picks the attack sound
  std::vector<MeshVisual*> Mat;          // scene; not used
  int currentLevelGA = 1;
  GameObject* GameplayUI = nullptr;      // scene; not used
  GameObject* TutorialUI = nullptr;      // scene; level-1 overlay, children 2 and 4 carry labels
  GameObject* SnowParticals = nullptr;   // scene; not used
  Text* CoinsRewardText = nullptr;
  Text* StaminaRewardText = nullptr;
  Text* KilsRewardText = nullptr;
  Text* TotalRewardText = nullptr;
  int coinsreward = 0;
  int staminareward = 0;
  int Killsreward = 0;
  int totalreward = 0;
  GameObject* NextBtn = nullptr;         // scene; shown right after the rewards are computed
  GameObject* CompleteSplash = nullptr;  // scene; shown between Final and GameComplete
  GameObject* FailSplash = nullptr;      // scene; shown when health runs out
  GameObject* VideoButton = nullptr;     // scene; the complete dialog's video control, hidden once it has paid
  Text* FailReasonText = nullptr;        // scene, optional; the fail dialog's line saying why
  // IbexAttackSound, SheepAttackSound, MooseAttackSound (optional): AnimalSounds
  GameObject* ShakeTarget = nullptr;     // scene, optional; shaken for a moment by each blow
  SoundSource* HitSound = nullptr;       // scene, optional; a bite landing on an animal
  Text* RewardText = nullptr;            // scene, optional; hidden template of a kill's floating rewards
  Text* UnlockedText = nullptr;          // scene, optional; the complete dialog's line of what the hunt unlocked
  // The rules of level n at n - 1 (scene; from the level table). Not an inspector field: rows
  // are data, not references or values a script follows.
  std::vector<LevelRules> Rules;

  // ---- Operations ------------------------------------------------------------------------
  void GameStart();
  void ObjectiveOkBtnClicked();
  void UpdateKillCount(int val);
  void DamageCall(float h);
  void AddHealth(float h);
  void AddStamina(float s);
  void AddExperience(float h);
  void AddCash(int Val);
  void AddDiamond(int Val);
  void Comp();
  void Final();
  void GameComplete();
  void GameFail();
  void FinalFail();
  void PauseBtnClicked();
  void ResumeBtnClicked();
  void RestartBtnClicked();
  void HomeBtnClicked();
  void VideoButtonClicked();
  void CompleteMethod(bool completed);
  void DamageEffectCall();
  void nextbtnTrue();
  void CP();

  // True once this hunt has ended (completed or failed); later ends change nothing.
  bool HuntEnded() const { return huntEnded_; }
  // The number of levels: one per row of Rules.
  int LevelCount() const { return static_cast<int>(Rules.size()); }
  // The row of `level`, or the default row (a plain hunt) for a level Rules has none for.
  const LevelRules& RulesOf(int level) const { return RulesOfLevel(Rules, level); }
  // The row of curentLevel: the level being played, or the next one once this hunt is completed.
  const LevelRules& CurrentRules() const { return RulesOf(curentLevel); }
  // The row of the level this hunt plays, fixed at its start: what its HUD goes on showing behind
  // the complete dialog.
  const LevelRules& PlayedRules() const { return RulesOf(playedLevel_); }

 protected:
  void FirstRun() override;
  void Tick() override;

 private:
  // Index into the per-level arrays for curentLevel (already clamped into 1..LevelCount()).
  int LevelIndex() const { return curentLevel - 1; }
  void ShowHealth();
  void ShowExperience(float value, float total);

  // What the completion unlocked: skills won in this hunt, the next level. Empty when nothing.
  std::string UnlockedLine(int levelsBefore, int levelsAfter) const;

  bool huntEnded_ = false;
  int playedLevel_ = 1;
  std::vector<bool> skillsHeld_;  // each skill's flag as the hunt started
  // One rewarded video per completed hunt: asked for (answer pending), and paid.
  bool videoAsked_ = false;
  bool videoPaid_ = false;
  // What the last tick wrote to StaminaText: the label it wrote to and the whole number.
  // AddStamina clears the label, so the next tick writes its number again.
  const Text* staminaLabel_ = nullptr;
  long long staminaShown_ = 0;
};

}  // namespace fh
