#pragma once
// The behaviour on the player's wolf that reacts to what the wolf's trigger volume touches:
// pick-ups ("Ghost", "power", "Plant") taken with the pick button, coins ("Coin"), completion
// zones ("Complete"), model-swap zones ("JumpStop") and, on the tutorial, the markers named "1"
// to "4". What completes the level comes from the level's row in the controller's Rules, for the
// stored "CurrentLevel" (the default row, a plain hunt, without a controller or for a level it
// has no row for). It also owns the black fade image: the hunt opens from black, and scripted
// completions and model swaps happen under it. No per-frame tick.
//
// Timelines from the trigger: a completion shows black at 0 s, the controller's Comp at 1 s,
// the black image hides at 2 s (the controller's Final follows from Comp); a JumpStop swaps the
// wolf's model (children 0 and 1 of the wolf give way to child 2) at 1 s under the black image,
// which hides at 2 s.
//
// A hunt completes once: a completion already under way, or a hunt already ended, makes a later
// coin past the goal or a second "Complete" zone change nothing (logged). A pick-up that was
// taken is forgotten at once, so a storm of clicks takes it once.
#include "platform/Behaviour.h"

namespace fh {

class GameplayHandlerScript;
class Text;
struct LevelRules;

class PlayerHandlerScript : public Behaviour {
  FH_BEHAVIOUR(PlayerHandlerScript)
 public:
  static constexpr int kTutorialPathMarkers = 3;     // the tutorial: markers "1" to "3" end the path
  static constexpr int kPowerSkillKey = 2;           // "SkillLocked2": skill 1, the second skill
  static void Describe(ClassInfo<PlayerHandlerScript>& c);

  // ---- Fields, in declared order (scene: configured by the scene, never assigned) ------------
  GameObject* PickBtn = nullptr;            // scene; shown while a pick-up is in reach
  GameObject* GhostinJaw = nullptr;         // scene; shown once a ghost is picked
  GameObject* PlantinJaw = nullptr;         // scene; shown once a plant is picked
  GameplayHandlerScript* Handler = nullptr; // scene; the hunt controller
  GameObject* Ghost = nullptr;              // the "Ghost" pick-up in reach, or none
  GameObject* Plant = nullptr;              // the "Plant" pick-up in reach, or none
  GameObject* power = nullptr;              // the "power" pick-up in reach, or none
  GameObject* BlackImg = nullptr;           // scene; covers the screen during fades
  Text* FadeText = nullptr;                 // scene, optional; the line over the stream crossing's fade
  int coincount = 0;                        // coins collected in this hunt
  int curentLevel = 1;                      // "CurrentLevel"
  int currentMode = 1;                      // "SelectedMode"; nothing reads it
  int GhostPickCount = 0;                   // ghosts picked in this hunt
  int MarkersReached = 0;                   // level 1: tutorial markers reached in this hunt
  bool PowerPicked = false;                 // level 3: the power was taken in this hunt

  // ---- Operations ------------------------------------------------------------------------
  void TriggerEntered(Collider& other) override;
  void TriggerExited(Collider& other) override;
  void PickBtnClicked();
  void CompleteEventCall();
  void JumpStopEventCall();
  void ChildOn();
  void GameComplete();

 protected:
  void FirstRun() override;

 private:
  void TutorialComplete();
  void EndCutSceneOn();
  void BlackImgFalse();
  void TutorialMarker(GameObject& marker);
  void CoinCollected();
  // The row of the level curentLevel names.
  const LevelRules& Rules() const;
  // The stored "CurrentLevel" as the hunt plays it.
  int PlayedLevel() const;

  bool completing_ = false;  // this hunt's completion sequence has started
};

}  // namespace fh
