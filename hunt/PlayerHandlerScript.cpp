/*
 * Turns what the wolf touches into hunt progress. TriggerEntered only remembers a pick-up in
 * reach, and PickBtnClicked takes it later; coins, completion zones, model swaps and tutorial
 * markers act on contact. The level ends by three routes: CompleteEventCall fades to black and
 * then calls the controller's Comp, the power calls Final directly, and the tutorial calls the
 * controller's GameComplete after a delay. Delayed steps run through Invoke, and Rules, looked up
 * by curentLevel, decides which touches count.
 */
#include "hunt/PlayerHandlerScript.h"

#include <algorithm>
#include <string>

#include "hunt/GameplayHandlerScript.h"
#include "hunt/LevelLayout.h"
#include "hunt/SimpleJoystick.h"
#include "platform/SceneRefs.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MinimapMarker.h"
#include "platform/ProgressStore.h"
#include "platform/SoundSource.h"
#include "platform/Text.h"
#include "kinds/StoreKeys.h"
#include "progress/Tags.h"

namespace fh {

namespace {

constexpr float kOpeningFade = 2.0f;          // seconds of black when the hunt scene opens
constexpr float kCompleteDelay = 1.0f;        // trigger to the controller's Comp
constexpr float kFadeLength = 2.0f;           // trigger to the black image hiding
// Has to stay below kFadeLength: at 1 s against 2 s the models change while the screen is black,
// and a longer delay would swap them in plain view.
constexpr float kSwapDelay = 1.0f;            // JumpStop trigger to the model swap
constexpr float kTutorialEnd3 = 1.0f;         // marker "3" to the end of the tutorial
constexpr float kTutorialEnd4 = 2.0f;         // marker "4"
constexpr const char* kTutorialDone = "Tutorial Complete.";
constexpr const char* kStreamCrossing = "Your wolf leaps across the stream...";

// Child i of child j of `o`, or nullptr (Child() logs a missing index).
GameObject* Grandchild(GameObject* o, int j, int i) {
  // The outer index comes first: Grandchild(level, 1, 2) is child 2 of the level's child 1.
  GameObject* c = o ? o->Child(j) : nullptr;
  return c ? c->Child(i) : nullptr;
}

}  // namespace

void PlayerHandlerScript::Describe(ClassInfo<PlayerHandlerScript>& c) {
  using P = PlayerHandlerScript;
  FH_HANDLERS(c, P, PickBtnClicked, CompleteEventCall, JumpStopEventCall, ChildOn, GameComplete,
      TutorialComplete, EndCutSceneOn, BlackImgFalse);
  FH_FIELDS(c, P, PickBtn, GhostinJaw, PlantinJaw, Handler, Ghost, Plant, power, BlackImg, coincount,
      curentLevel, currentMode, GhostPickCount, FadeText, MarkersReached, PowerPicked);
}

// ---- Start ------------------------------------------------------------------------------------

void PlayerHandlerScript::FirstRun() {
  coincount = 0;
  refs::SetActive(BlackImg, true);
  Invoke(&PlayerHandlerScript::BlackImgFalse, kOpeningFade);
  currentMode = Store().Get(keys::kSelectedMode);
  // Rules() looks up its row by curentLevel, so contacts are judged by the level set here until a
  // pick click reads the store again.
  curentLevel = PlayedLevel();
  GhostPickCount = 0;
  MarkersReached = 0;
  PowerPicked = false;
  completing_ = false;
}

// ---- What the wolf touches --------------------------------------------------------------------

void PlayerHandlerScript::TriggerEntered(Collider& other) {
  GameObject& o = other.Object();
  if (o.CompareTag(tags::kGhost)) {
    refs::SetActive(PickBtn, true);
    Ghost = &o;
  }
  if (o.CompareTag(tags::kPower)) {
    refs::SetActive(PickBtn, true);
    power = &o;
  }
  if (o.CompareTag(tags::kPlant)) {
    refs::SetActive(PickBtn, true);
    Plant = &o;
  }
  // The zone is switched off before its event runs, so one zone fires once; coins and jump zones
  // below follow the same order.
  if (o.CompareTag(tags::kComplete)) {
    o.SetActive(false);
    CompleteEventCall();
  }
  if (o.CompareTag(tags::kCoin)) {
    o.SetActive(false);
    CoinCollected();
  }
  if (o.CompareTag(tags::kJumpStop)) {
    o.SetActive(false);
    JumpStopEventCall();
  }
  // Markers are told apart by object name rather than tag, so this check is limited to the
  // tutorial: elsewhere an object that happens to be named "1" has no effect.
  if (Rules().objective == LevelObjective::Tutorial) TutorialMarker(o);
}

void PlayerHandlerScript::CoinCollected() {
  coincount += 1;
  if (Handler && Handler->CoinSound) Handler->CoinSound->Play();
  const int coinsToComplete = Rules().coinsToComplete;
  // With a goal of 10, coin 10 starts the completion; coin 11 passes this test too and is turned
  // away inside CompleteEventCall.
  if (coinsToComplete > 0 && coincount >= coinsToComplete) CompleteEventCall();
}

void PlayerHandlerScript::TutorialMarker(GameObject& marker) {
  const std::string& name = marker.Name();
  GameObject* level = Handler ? Handler->CL : nullptr;
  GameObject* tutorial = Handler ? Handler->TutorialUI : nullptr;
  // Shared ending of both paths. `labelChild` picks which text of the tutorial overlay announces
  // the end (child 2 for marker "3", child 4 for "4"), and `delay` keeps it on screen before
  // TutorialComplete hides the overlay.
  auto finish = [&](int labelChild, float delay) {
    marker.SetActive(false);
    if (Text* t = tutorial && tutorial->Child(labelChild) ? tutorial->Child(labelChild)->GetComponent<Text>() : nullptr)
      t->SetText(kTutorialDone);
    Invoke(&PlayerHandlerScript::TutorialComplete, delay);
  };
  // "3" ends the path and "4" the side path: either reaches the last of the path's markers.
  if (name == "1" || name == "2") MarkersReached = std::min(MarkersReached + 1, kTutorialPathMarkers - 1);
  // Assigned rather than added, so the counter ends full on either path: "1", "2", "3" counts 1,
  // 2, 3, while "1" then "4" counts 1, 3. The cap above keeps markers "1" and "2" from reaching 3
  // by themselves.
  if (name == "3" || name == "4") MarkersReached = kTutorialPathMarkers;
  if (name == "1") {
    marker.SetActive(false);
    refs::SetActive(Grandchild(level, 1, 1), true);
  } else if (name == "2") {
    marker.SetActive(false);
    refs::SetActive(Grandchild(level, 1, 2), true);
  } else if (name == "3") {
    finish(2, kTutorialEnd3);
  } else if (name == "4") {
    finish(4, kTutorialEnd4);
  }
}

// The reference is dropped along with the button, so a click after the wolf has walked away finds
// null and takes nothing.
void PlayerHandlerScript::TriggerExited(Collider& other) {
  GameObject& o = other.Object();
  if (o.CompareTag(tags::kGhost)) {
    refs::SetActive(PickBtn, false);
    Ghost = nullptr;
  }
  if (o.CompareTag(tags::kPlant)) {
    refs::SetActive(PickBtn, false);
    Plant = nullptr;
  }
  if (o.CompareTag(tags::kPower)) {
    refs::SetActive(PickBtn, false);
    power = nullptr;
  }
}

// ---- The pick button --------------------------------------------------------------------------

void PlayerHandlerScript::PickBtnClicked() {
  curentLevel = PlayedLevel();
  const LevelRules& rules = Rules();
  if (rules.powerCompletes && power && Handler && Handler->HuntEnded()) {
    // The hunt has ended (a failure, say): the power no longer completes it nor unlocks a skill.
    Log("PlayerHandlerScript: the hunt is over; the power pick-up changes nothing");
    return;
  }
  // Unlike CompleteEventCall, this route has no fade or delay: Final runs within the click, with
  // PowerPicked already set for the objective counter to read.
  if (rules.powerCompletes && power) {
    refs::SetActive(power, false);
    power = nullptr;
    PowerPicked = true;
    if (Handler) Handler->Final();
    Store().Set(keys::SkillLocked(kPowerSkillKey), 1);
  }
  if (rules.ghostsToReveal > 0 && Ghost) {
    refs::SetActive(PickBtn, false);
    refs::SetActive(Ghost, false);
    Ghost = nullptr;
    refs::SetActive(GhostinJaw, true);
    GhostPickCount += 1;
    // Equality makes the reveal happen once: with a goal of 3, the third ghost shows the den and
    // its zone, and a fourth would not repeat it. Carrying ghosts does not complete the level by
    // itself; entering a "Complete" zone does.
    if (GhostPickCount == rules.ghostsToReveal) {
      GameObject* reveal = Handler && Handler->CL ? Handler->CL->Child(kLevelDenChild) : nullptr;
      refs::SetActive(reveal, true);
      refs::SetActive(reveal ? reveal->Child(kDenZoneChild) : nullptr, true);
    }
  }
  // No level rule gates the plant, so one click can take a ghost and a plant together. Taking it
  // changes only what is shown, not any count.
  if (Plant) {
    if (MinimapMarker* m = Plant->GetComponent<MinimapMarker>()) m->SetActive(false);
    refs::SetActive(PickBtn, false);
    refs::SetActive(Plant, false);
    Plant = nullptr;
    refs::SetActive(PlantinJaw, true);
  }
}

// ---- Scripted events --------------------------------------------------------------------------

void PlayerHandlerScript::CompleteEventCall() {
  if (completing_ || (Handler && Handler->HuntEnded())) {
    Log("PlayerHandlerScript: the hunt is already completing or over; this completion changes nothing");
    return;
  }
  // Set before the timers start and cleared only in FirstRun. It covers the second between this
  // trigger and Comp, when the controller has not yet been told of the completion.
  completing_ = true;
  Log("Abc");
  refs::SetActive(BlackImg, true);
  if (Handler) refs::SetActive(Handler->GameplayButtons, false);
  Invoke(&PlayerHandlerScript::EndCutSceneOn, kCompleteDelay);
  Invoke(&PlayerHandlerScript::BlackImgFalse, kFadeLength);
  Invoke(&PlayerHandlerScript::GameComplete, kCompleteDelay);
}

void PlayerHandlerScript::JumpStopEventCall() {
  refs::SetLabel(FadeText, kStreamCrossing);
  refs::SetActive(BlackImg, true);
  Invoke(&PlayerHandlerScript::ChildOn, kSwapDelay);
  Invoke(&PlayerHandlerScript::BlackImgFalse, kFadeLength);
}

void PlayerHandlerScript::ChildOn() {
  // The models hang from the root of the hierarchy, which need not be the object carrying this
  // behaviour.
  GameObject* wolf = Object().Root();
  refs::SetActive(wolf->Child(1), false);
  refs::SetActive(wolf->Child(0), false);
  GameObject* model = wolf->Child(2);
  refs::SetActive(model, true);
  // The stick keeps a pointer to the wolf's model, so it has to be moved to the one now shown.
  if (SimpleJoystick* stick = FindObjectOfType<SimpleJoystick>()) stick->PlayerAnimator = model;
}

void PlayerHandlerScript::GameComplete() {
  if (Handler) Handler->Comp();
}

// Reached only by the timer in TutorialMarker. It calls the controller's GameComplete, not this
// class's method of that name, which calls Comp.
void PlayerHandlerScript::TutorialComplete() {
  if (!Handler) return;
  refs::SetActive(Handler->TutorialUI, false);
  Handler->GameComplete();
}

void PlayerHandlerScript::EndCutSceneOn() {}

void PlayerHandlerScript::BlackImgFalse() {
  refs::SetActive(BlackImg, false);
  refs::SetLabel(FadeText, "");
}

int PlayerHandlerScript::PlayedLevel() const {
  // As the controller plays it: a stored level outside the table plays the nearest one.
  const int stored = Store().Get(keys::kCurrentLevel);
  // Without a controller there is no table to limit the level, so the stored number becomes its
  // own upper bound and only the lower bound of 1 applies.
  const int count = Handler ? std::max(1, Handler->LevelCount()) : stored;
  // With 10 levels, a stored 0 plays level 1 and a stored 14 plays level 10. The inner max matters
  // without a controller: a stored -2 would otherwise put the upper bound below the lower one,
  // which std::clamp does not allow.
  return std::clamp(stored, 1, std::max(1, count));
}

// Both branches give a reference, not a copy; with no controller, the empty table leads to
// RulesOfLevel's static default row, which outlives the call.
const LevelRules& PlayerHandlerScript::Rules() const {
  return Handler ? Handler->RulesOf(curentLevel) : RulesOfLevel({}, curentLevel);
}

}  // namespace fh
