/*
 * Runs one hunt from its set-up to its result. GameStart loads the player's values from the store
 * and prepares the level, and ObjectiveOkBtnClicked sets isGameStart, which lets Tick drain
 * stamina and raise Move for the animals. The animals report back through UpdateKillCount,
 * DamageCall and the Add methods. A hunt ends either through Comp, Final and GameComplete, each
 * scheduling the next, or through GameFail. Both ends share huntEnded_: the first to arrive sets
 * it, and a later one changes nothing but a log line and the splash.
 */
#include "hunt/GameplayHandlerScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "hunt/LevelLayout.h"
#include "hunt/LevelSetup.h"
#include "hunt/ScreenShake.h"
#include "platform/SceneRefs.h"
#include "platform/Advertising.h"
#include "platform/Analytics.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/MeshVisual.h"
#include "platform/OrbitCamera.h"
#include "platform/ProgressStore.h"
#include "platform/Random.h"
#include "platform/SoundSource.h"
#include "platform/Text.h"
#include "platform/TextFormat.h"
#include "progress/SaturatingAdd.h"
#include "progress/SceneIndices.h"
#include "kinds/AnimalKinds.h"
#include "kinds/Skills.h"
#include "kinds/StoreKeys.h"
#include "progress/HitPulse.h"

namespace fh {

// ---- Constants --------------------------------------------------------------------------------

namespace {

constexpr float kMaxHealth = 100.0f;         // AddHealth caps current health here
constexpr float kMaxStamina = 100.0f;
constexpr float kStaminaDrainPerSecond = 0.1f;
constexpr float kLowHealth = 2.0f;           // at or below: a hit fails the hunt
constexpr float kFailAfterFatalHit = 4.0f;   // seconds from the hit that takes health below 2
constexpr float kFailAfterHitAtLow = 3.0f;   // seconds from a hit that finds health at or below 2
constexpr float kDamageEffectSeconds = 0.3f;
constexpr int kFamilyPoseChild = 4;          // child of Player that gives Family its pose
constexpr const char* kExhausted = "Your wolf ran out of stamina.";
constexpr const char* kHurt = "Your wolf was too badly hurt to go on.";

// Main camera draw distances for layers 6..11 (props, trees, trees, rocks, animals, effects).
constexpr int kFirstLimitedLayer = 6;
constexpr float kLayerLimits[] = {50.0f, 300.0f, 300.0f, 100.0f, 100.0f, 50.0f};

// Scene references may be unset, so this and PlaySound skip a null instead of making each caller
// check.
void SetFill(Image* i, float f) {
  if (i) i->SetFillAmount(f);
}
void PlaySound(SoundSource* s) {
  if (s) s->Play();
}

// Entry i of a per-level array the scene configures; a short array is a scene mistake: logged,
// and the step that needed the entry is skipped.
GameObject* Entry(const std::vector<GameObject*>& list, int i, const char* what) {
  if (GameObject* o = refs::At(list, i)) return o;
  Log(std::string("GameplayHandlerScript: ") + what + " has no entry " + std::to_string(i) + "; that step was skipped");
  return nullptr;
}

// Analytics is optional: without the service the event is dropped.
void Progression(Engine& engine, ProgressionStatus status, const std::string& text) {
  if (AnalyticsService* a = engine.Services().Get<AnalyticsService>()) a->ProgressionEvent(status, text);
}

}  // namespace

// ---- Class description ------------------------------------------------------------------------

void GameplayHandlerScript::Describe(ClassInfo<GameplayHandlerScript>& c) {
  using G = GameplayHandlerScript;
  FH_HANDLERS(c, G, GameStart, ObjectiveOkBtnClicked, UpdateKillCount, DamageCall, AddHealth, AddStamina,
      AddExperience, AddCash, AddDiamond, Comp, Final, GameComplete, GameFail, FinalFail, PauseBtnClicked,
      ResumeBtnClicked, RestartBtnClicked, HomeBtnClicked, VideoButtonClicked, CompleteMethod,
      DamageEffectCall, nextbtnTrue, CP);
  FH_FIELDS(c, G, Testing, testLevel, testMode, Env, EnvLocked, EnvPos, PauseDialog, CompleteDialog,
      FailDialog, ObjectiveDialog, GameplayButtons, TagetBar, btns, skillunlocked, Objectives, HealthText,
      StaminaText, ExpereienceText, TargetCount, HealthBar, StaminaBar, ExpereinceBar, health, currenthealth,
      stamina, Experience, CashText, DiamondText, ObjectiveText, LevelText, Cash, Diamond,
      LevelWiseTotalKillCount, currentKillCount, isGameStart, cam, curentLevel, currentBus, currentMode,
      totalLevels, PlayerTextures, PlayerTextures1, Player, PlayerMesh, LevelsObject, PlayerPos, Modes, Levels,
      ManinCamera, AtackSound, AngrySound, CompleteSound, FailSound, CoinSound, GPSound, BearAttackSound,
      BearDieSound, DeerAttackSound, DeerDieSound, JumpSound, PigAttackSound, PigDieSound, FoxAttackSound,
      FoxDieSound, DamageEffect, CL, Family, InsGhost, AttackingAnimal, Mat, currentLevelGA, GameplayUI,
      TutorialUI, SnowParticals, CoinsRewardText, StaminaRewardText, KilsRewardText, TotalRewardText,
      coinsreward, staminareward, Killsreward, totalreward, NextBtn, CompleteSplash, FailSplash, VideoButton,
      FailReasonText, IbexAttackSound, SheepAttackSound, MooseAttackSound, ShakeTarget, HitSound, RewardText, UnlockedText);
}

// ---- Start ------------------------------------------------------------------------------------

void GameplayHandlerScript::FirstRun() {
  // Time may still be stopped from a pause, so it is set running before anything else.
  GetEngine().SetTimeScale(1.0f);
  GameStart();
  // CompleteMethod pays out totalreward, so the rewards stand at zero until GameComplete draws
  // them.
  coinsreward = 0;
  staminareward = 0;
  Killsreward = 0;
  totalreward = 0;
}

// The order matters: test values go into the store before it is read, the level is clamped before
// its index is used, and the wolf is placed before the family and the camera take their pose from
// it.
void GameplayHandlerScript::GameStart() {
  Engine& engine = GetEngine();
  ProgressStore& store = Store();

  // Rebuilt from the children of LevelsObject, so their order in the scene decides which object
  // belongs to which level.
  Levels.clear();
  if (LevelsObject) Levels = LevelsObject->Children();

  engine.SetTimeScale(1.0f);

  if (ManinCamera) {
    LayerDistances distances{};
    // Entry i belongs to layer 6 + i: i = 4 sets layer 10, the animals, to 100. Layers outside
    // 6..11 keep the zero they were initialised with.
    for (int i = 0; i < static_cast<int>(std::size(kLayerLimits)); ++i) distances[kFirstLimitedLayer + i] = kLayerLimits[i];
    ManinCamera->SetLayerCullDistances(distances);
  }

  if (Testing) {
    // Written to the store rather than only to the fields, because the level is read back from
    // there below. The test values stay stored after the hunt.
    store.Set(keys::kSelectedMode, testMode);
    currentMode = store.Get(keys::kSelectedMode);
    store.Set(keys::kCurrentLevel, testLevel);
  }

  // The hunt waits behind the objective dialog; until ObjectiveOkBtnClicked runs, Tick returns at
  // once.
  isGameStart = false;
  huntEnded_ = false;

  Cash = store.Get(keys::kCash);
  refs::SetLabel(CashText, FormatInt(Cash));
  Diamond = store.Get(keys::kDiamond);
  refs::SetLabel(DiamondText, FormatInt(Diamond));

  health = store.Get(keys::kHealthGameplay);
  // Nothing writes it, so only an edited save holds something no hunt can start with.
  if (!std::isfinite(health) || health <= 0.0f) {
    Log("Stored HealthGameplay " + FormatFloat(health) + " is not a positive number; the hunt starts with " +
        FormatFloat(kMaxHealth));
    health = kMaxHealth;
  }
  // From here on health is the full amount that ShowHealth divides by, and currenthealth is what
  // blows and kills change. That is why health must be above zero.
  currenthealth = health;

  Experience = store.Get(keys::kExperience);
  ShowExperience(Experience, store.Get(keys::kTotalExperience));

  // The shop's direct start of play can store one past the last level; a broken save anything.
  // The hunt plays the nearest valid level and leaves the stored value to the menus.
  const int stored = store.Get(keys::kCurrentLevel);
  if (Rules.empty()) Log("GameplayHandlerScript: the scene gave no level rules; the hunt plays level 1 as a plain hunt");
  // At least 1, because std::clamp needs an upper bound that is not below the lower one. With 20
  // levels, a stored 21 plays level 20 and a stored 0 plays level 1.
  const int levelCount = std::max(1, LevelCount());
  curentLevel = std::clamp(stored, 1, levelCount);
  playedLevel_ = curentLevel;
  // Remembers which skills were held before the hunt; UnlockedLine compares this with the store at
  // the end. Entry i matches the key numbered i + 1.
  skillsHeld_.clear();
  for (int i = 0; i < kSkillCount; ++i) skillsHeld_.push_back(store.Get(keys::SkillLocked(i + 1)) == 1);
  if (curentLevel != stored)
    Log("Stored CurrentLevel " + FormatInt(stored) + " is outside 1.." + FormatInt(levelCount) + "; playing level " +
        FormatInt(curentLevel));
  const int index = LevelIndex();
  if (index >= 0 && index < static_cast<int>(Objectives.size())) {
    refs::SetLabel(ObjectiveText, Objectives[index]);
  } else {
    Log("GameplayHandlerScript: Objectives has no entry " + FormatInt(index) + "; the objective text was left as it is");
  }

  if (GameObject* marker = Entry(PlayerPos, index, "PlayerPos"); marker && Player) {
    Player->SetPosition(marker->Position());
    Player->SetRotation(marker->LocalRotation());
  }

  CL = Entry(Levels, index, "Levels");
  refs::SetActive(CL, true);

  // Adds the stored health on top of itself under the cap of 100, so with 100 stored it changes
  // nothing and only draws the bar and label.
  AddHealth(health);
  // Capped as well, so any starting stamina of zero or more ends at 100.
  AddStamina(kMaxStamina);

  // The target is the number of direct children of this object, while kills are reported one by
  // one. A child that never reports a kill would keep the count from reaching the target.
  GameObject* targets = CL ? CL->Child(kLevelTargetsChild) : nullptr;
  LevelWiseTotalKillCount = targets ? targets->ChildCount() : 0;
  currentKillCount = 0;
  // Adding zero writes the label with the new target.
  UpdateKillCount(0);

  currentBus = store.Get(keys::kSelectedBus);

  // A stored 0 means that the sound is on.
  if (GPSound) GPSound->Object().SetActive(store.Get(keys::kSound) == 0);

  refs::SetActive(GameplayButtons, false);

  // The pose is a child of the wolf, so this has to follow the wolf's placement above. On such a
  // level Tick does not raise Move.
  if (CurrentRules().familyBeside && Family && Player) {
    if (GameObject* pose = Player->Child(kFamilyPoseChild)) {
      Family->SetActive(true);
      Family->SetPosition(pose->Position());
      Family->SetRotation(pose->LocalRotation());
    }
  }

  currentLevelGA = stored;  // nothing above wrote the key since it was read

  if (Player) {
    // Starts the camera at the wolf's heading, and so runs after the wolf has been turned to its
    // marker.
    if (OrbitCamera* orbit = FindObjectOfType<OrbitCamera>())
      orbit->SetHorizontalAxis(NormalizeDegrees(Player->EulerAngles().y));
  }

  Progression(engine, ProgressionStatus::Start, "Start Level " + FormatInt(curentLevel));
}

// The true start of play. ApplyLevelSetup comes last, when the buttons, the hunt flag and the
// camera object are already on.
void GameplayHandlerScript::ObjectiveOkBtnClicked() {
  refs::SetActive(ObjectiveDialog, false);
  refs::SetActive(GameplayButtons, true);
  isGameStart = true;
  refs::SetActive(cam, true);
  ApplyLevelSetup(*this);
}

// ---- Every frame ------------------------------------------------------------------------------

void GameplayHandlerScript::Tick() {
  if (!isGameStart) return;
  // Runs before the stamina drain, so the animals still take their step in the tick that uses up
  // the last stamina.
  if (!CurrentRules().familyBeside && Move.HasSubscribers()) Move.Raise();
  if (stamina >= 0.0f) {
    // At 0.1 per second a full 100 lasts about 1000 s of game time. The tick that takes stamina
    // below zero still shows it; the next one takes the else branch and fails the hunt.
    stamina += DeltaTime() * -kStaminaDrainPerSecond;
    SetFill(StaminaBar, stamina / kMaxStamina);
    // The label shows whole units, so it is written again only when that number changes (or
    // the label does, or AddStamina wrote it last).
    const long long shown = static_cast<long long>(stamina);
    if (StaminaText != staminaLabel_ || shown != staminaShown_) {
      refs::SetLabel(StaminaText, FormatInt(shown) + " / 100");
      staminaLabel_ = StaminaText;
      staminaShown_ = shown;
    }
  } else {
    GameFail();
  }
}

// ---- Reports from the animals -----------------------------------------------------------------

void GameplayHandlerScript::UpdateKillCount(int val) {
  // Equality, not "at least", keeps a kill beyond the target from scheduling the completion again.
  // From the last kill it takes 1 s to Comp, 1 more to Final and 3 more to GameComplete. The hunt
  // goes on during those 5 s, so it can still fail.
  currentKillCount += val;
  refs::SetLabel(TargetCount, JoinSlash(FormatInt(currentKillCount), FormatInt(LevelWiseTotalKillCount)));
  if (CurrentRules().killsComplete && currentKillCount == LevelWiseTotalKillCount) Invoke(&GameplayHandlerScript::Comp, 1.0f);
}

void GameplayHandlerScript::DamageCall(float h) {
  // After the end no blow reaches the wolf: the splash would stay over the dialog.
  if (huntEnded_) return;
  // With blows of 5, a health of 5 drops to 0, which is below 2, and the hunt fails 4 s later. A
  // health of 7 drops to exactly 2 and the hunt goes on; the next blow finds 2, takes nothing off
  // and fails it after 3 s.
  if (currenthealth > kLowHealth) {
    currenthealth -= h;
    ShowHealth();
    refs::SetActive(DamageEffect, true);
    // The attack sound of the kind recorded as fighting; another record plays none.
    if (const AnimalKind* attacker = AnimalKindRecording(AttackingAnimal)) PlaySound(this->*attacker->attackSound.field);
    if (ShakeTarget)
      if (auto* shake = ShakeTarget->GetComponent<ScreenShake>()) shake->Shake();
    PulseForHit(GetEngine(), kBlowPulseMs);
    Invoke(&GameplayHandlerScript::DamageEffectCall, kDamageEffectSeconds);
    if (currenthealth < kLowHealth) {
      refs::SetActive(FailSplash, true);
      Invoke(&GameplayHandlerScript::GameFail, kFailAfterFatalHit);
    }
  } else {
    refs::SetActive(FailSplash, true);
    // May be scheduled more than once, also beside the 4 s one above. A blow 0.5 s after the fatal
    // one fails the hunt at 3.5 s, and the later calls find huntEnded_ set.
    Invoke(&GameplayHandlerScript::GameFail, kFailAfterHitAtLow);
  }
}

// The cap is the constant 100, not the hunt's own health value. A kill's 20 on top of 90 gives
// 100.
void GameplayHandlerScript::AddHealth(float h) {
  currenthealth = std::min(currenthealth + h, kMaxHealth);
  ShowHealth();
}

// The cap means that a kill near full stamina pays less than its 5: 98 goes to 100.
void GameplayHandlerScript::AddStamina(float s) {
  stamina = std::min(stamina + s, kMaxStamina);
  SetFill(StaminaBar, stamina / kMaxStamina);
  refs::SetLabel(StaminaText, FormatFloat(stamina) + " / 100");
  staminaLabel_ = nullptr;  // the next tick writes its whole number again
}

// With a total of 500 and 480 stored, a gain of 50 stores 530 and leaves the level alone. The next
// gain finds 530 at or over 500, raises the level and stores 0. The total itself is not changed
// here.
void GameplayHandlerScript::AddExperience(float h) {
  ProgressStore& store = Store();
  const float total = store.Get(keys::kTotalExperience);
  const float stored = store.Get(keys::kExperience);
  float next = stored + h;
  // The level rises on the first gain after the total was reached; that gain is dropped.
  if (stored >= total) {
    store.Set(keys::kPlayerLevel, SaturatingAdd(store.Get(keys::kPlayerLevel), 1, keys::kPlayerLevel));
    next = 0.0f;
  }
  Experience = next;
  ShowExperience(next, total);
  store.Set(keys::kExperience, next);
}

// Starts from the stored amount, not the Cash field, so the store stays the authority. The cash
// label is left alone during the hunt; GameComplete and CompleteMethod write it after paying.
void GameplayHandlerScript::AddCash(int Val) {
  Cash = SaturatingAdd(Store().Get(keys::kCash), Val, keys::kCash);
  Store().Set(keys::kCash, Cash);
}

void GameplayHandlerScript::AddDiamond(int Val) {
  Diamond = SaturatingAdd(Store().Get(keys::kDiamond), Val, keys::kDiamond);
  refs::SetLabel(DiamondText, FormatInt(Diamond));
  Store().Set(keys::kDiamond, Diamond);
}

// ---- Completion -------------------------------------------------------------------------------

void GameplayHandlerScript::Comp() {
  // A failure can come between the last kill and this call, so Comp, Final and GameComplete each
  // check again.
  if (huntEnded_) {
    Log("GameplayHandlerScript: the hunt has already ended; this completion changes nothing");
    return;
  }
  Invoke(&GameplayHandlerScript::Final, 1.0f);
  PlaySound(CompleteSound);
}

void GameplayHandlerScript::Final() {
  if (huntEnded_) {
    Log("GameplayHandlerScript: the hunt has already ended; this completion changes nothing");
    return;
  }
  refs::SetActive(CompleteSplash, true);
  Invoke(&GameplayHandlerScript::GameComplete, 3.0f);
}

void GameplayHandlerScript::GameComplete() {
  // Hidden before the check, so the splash goes even when the hunt has ended in the meantime.
  refs::SetActive(CompleteSplash, false);
  if (huntEnded_) {
    Log("GameplayHandlerScript: the hunt has already ended; this completion changes nothing");
    return;
  }
  // Set before anything is stored or paid, so a second call cannot advance the level or pay again.
  huntEnded_ = true;
  // Kept aside because curentLevel is about to be replaced by the stored level, which may lie
  // outside the playable range.
  const int played = curentLevel;
  refs::SetActive(FailSplash, false);
  refs::SetActive(CompleteDialog, true);
  isGameStart = false;

  ProgressStore& store = Store();
  currentMode = store.Get(keys::kSelectedMode);
  curentLevel = store.Get(keys::kCurrentLevel);
  totalLevels = store.Get(keys::kTotalLevels);
  // A stored level below 1 played level 1 (see GameStart): the next one is 2.
  if (curentLevel < 1) curentLevel = played;
  if (totalLevels < 1) {
    Log("Stored totalLevels " + FormatInt(totalLevels) + " is below 1; counted from 1");
    totalLevels = 1;
  }
  // The level played is done, whichever level it was (the level selection marks it).
  if (played >= 1 && played <= LevelCount()) store.Set(keys::LevelDone(played), 1);
  const int levelsBefore = totalLevels;
  // With 20 levels, completing 5 with 5 open stores 6 for both. Completing 20 stores a current
  // level of 21 but leaves the open levels at 20. A stored 21 is past the end, so neither value
  // moves.
  if (curentLevel <= LevelCount()) {
    curentLevel += 1;
    if (totalLevels <= LevelCount() - 1) totalLevels += 1;
    store.Set(keys::kCurrentLevel, curentLevel);
    store.Set(keys::kTotalLevels, totalLevels);
  }
  refs::SetLabel(UnlockedText, UnlockedLine(levelsBefore, totalLevels));

  Random& rng = Rng();
  staminareward = rng.Range(100, 200);
  refs::SetLabel(StaminaRewardText, FormatInt(staminareward));
  coinsreward = rng.Range(100, 200);
  refs::SetLabel(CoinsRewardText, FormatInt(coinsreward));
  // One draw serves for all the kills: a draw of 40 with 5 kills gives 200. With 150 for stamina
  // and 120 for coins the total is 470.
  Killsreward = rng.Range(30, 60) * currentKillCount;
  refs::SetLabel(KilsRewardText, FormatInt(Killsreward));
  totalreward = staminareward + coinsreward + Killsreward;
  refs::SetLabel(TotalRewardText, FormatInt(totalreward));
  AddCash(totalreward);
  // The hunt is over: the Cash label shows what the player now holds.
  refs::SetLabel(CashText, FormatInt(Cash));

  Invoke(&GameplayHandlerScript::nextbtnTrue, 0.0f);

  // The level just completed: the one this hunt played (the stored level minus one whenever
  // the stored level was in range).
  Progression(GetEngine(), ProgressionStatus::Complete, "Complete Level " + FormatInt(played));
}

// Lists the skills that the store shows as held now but the snapshot from GameStart did not, then
// the newly opened level. Going from 5 to 6 levels gives "Level 6 is open now."; with no change
// the line is empty. Each skill sentence ends in a space, which is trimmed when nothing follows.
std::string GameplayHandlerScript::UnlockedLine(int levelsBefore, int levelsAfter) const {
  std::string line;
  for (int i = 0; i < kSkillCount && i < static_cast<int>(skillsHeld_.size()); ++i)
    if (!skillsHeld_[static_cast<std::size_t>(i)] && Store().Get(keys::SkillLocked(i + 1)) == 1)
      line += "New skill: " + std::string(kSkills[i].name) + ", in the shop. ";
  if (levelsAfter > levelsBefore) line += "Level " + FormatInt(levelsAfter) + " is open now.";
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

void GameplayHandlerScript::VideoButtonClicked() {
  if (videoPaid_ || videoAsked_) {
    Log("GameplayHandlerScript: this hunt's video reward is " + std::string(videoPaid_ ? "paid" : "on its way") +
        "; no other video");
    return;
  }
  AdvertisingService* ads = GetEngine().Services().Get<AdvertisingService>();
  if (!ads || !ads->IsRewardedVideoAvailable()) return;
  // Set before the video is requested, so another press while it runs is refused. The callback
  // clears it, so a video not watched to its end can be tried again.
  videoAsked_ = true;
  // The answer comes on a later frame; by then the scene may have been left, so the callback
  // finds this controller again by its object instead of keeping a pointer.
  Engine* engine = &GetEngine();
  const std::uint64_t objectId = Object().Id();
  ads->ShowRewardedVideo([engine, objectId](bool watchedToEnd) {
    GameObject* o = engine->FindById(objectId);
    auto* self = o ? o->GetComponent<GameplayHandlerScript>() : nullptr;
    if (!self) {
      Log("A rewarded video ended after its hunt was left; no reward was paid");
      return;
    }
    self->videoAsked_ = false;
    self->CompleteMethod(watchedToEnd);
  });
}

// Pays the total a second time. After a total of 470 the label shows 940, but only another 470 is
// added, since GameComplete has paid the first half. The check of videoPaid_ is repeated here
// because this is a handler and can be called without VideoButtonClicked.
void GameplayHandlerScript::CompleteMethod(bool completed) {
  if (!completed) return;
  if (videoPaid_) {
    Log("GameplayHandlerScript: the video reward of this hunt was paid already; nothing paid");
    return;
  }
  videoPaid_ = true;
  // Doubled as long long, so a large total cannot overflow int.
  refs::SetLabel(TotalRewardText, FormatInt(2LL * totalreward));
  AddCash(totalreward);
  refs::SetLabel(CashText, FormatInt(Cash));
  refs::SetActive(VideoButton, false);
}

void GameplayHandlerScript::nextbtnTrue() { refs::SetActive(NextBtn, true); }

// ---- Failure ----------------------------------------------------------------------------------

void GameplayHandlerScript::GameFail() {
  if (huntEnded_) {
    Log("GameplayHandlerScript: the hunt has already ended; this failure changes nothing");
    return;
  }
  // Blocks the completion calls that may still be scheduled, as well as further failures.
  huntEnded_ = true;
  refs::SetActive(FailSplash, false);
  refs::SetActive(CompleteSplash, false);
  // Stamina below 0 ends the hunt from the tick; everything else that fails it is a blow.
  refs::SetLabel(FailReasonText, stamina < 0.0f ? kExhausted : kHurt);
  refs::SetActive(FailDialog, true);
  // Stops Tick, and with it the stamina drain and the animals' steps. The stored level is not
  // touched, so a restart plays the same level again.
  isGameStart = false;
  PlaySound(FailSound);
  Progression(GetEngine(), ProgressionStatus::Fail, "Fail Level " + FormatInt(curentLevel));
}

void GameplayHandlerScript::FinalFail() {
  // Done here too, because GameFail returns before hiding the splash once the hunt has ended.
  refs::SetActive(FailSplash, false);
  GameFail();
}

void GameplayHandlerScript::DamageEffectCall() { refs::SetActive(DamageEffect, false); }

// ---- Buttons ----------------------------------------------------------------------------------

void GameplayHandlerScript::PauseBtnClicked() {
  // Only game time stops. isGameStart stays true, so resuming needs nothing but the time scale and
  // the dialog.
  GetEngine().SetTimeScale(0.0f);
  refs::SetActive(PauseDialog, true);
}

void GameplayHandlerScript::ResumeBtnClicked() {
  GetEngine().SetTimeScale(1.0f);
  refs::SetActive(PauseDialog, false);
}

void GameplayHandlerScript::RestartBtnClicked() {
  // Restored before the scene changes, since the press may come while a pause holds the scale at
  // zero.
  GetEngine().SetTimeScale(1.0f);
  // After a completed hunt curentLevel is already the next level, so the reload plays that one.
  // Past the last level, such as 21 of 20, there is nothing to reload and the menu opens instead.
  if (curentLevel <= LevelCount()) {
    GetEngine().ReloadScene();
  } else {
    GetEngine().LoadScene(kMenuSceneName);
  }
}

void GameplayHandlerScript::HomeBtnClicked() {
  GetEngine().SetTimeScale(1.0f);
  GetEngine().LoadScene(kMenuSceneName);
}

// Listed among the handlers in Describe; calling it has no effect.
void GameplayHandlerScript::CP() {}

// ---- Labels -----------------------------------------------------------------------------------

void GameplayHandlerScript::ShowHealth() {
  // GameStart has made sure that health is above zero. A current health of 45 out of 100 fills the
  // bar to 0.45.
  SetFill(HealthBar, currenthealth / health);
  refs::SetLabel(HealthText, JoinSlash(FormatFloat(currenthealth), FormatFloat(health)));
}

void GameplayHandlerScript::ShowExperience(float value, float total) {
  // The value can pass the total until the next gain raises the level: 530 of 500 hands the bar
  // 1.06.
  SetFill(ExpereinceBar, value / total);
  refs::SetLabel(ExpereienceText, JoinSlash(FormatFloat(value), FormatFloat(total)));
}

}  // namespace fh
