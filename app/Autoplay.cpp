// The autoplay bot.
//
// Index:
//   [Run]      the frame loop, stuck detection, the reports
//   [Scenes]   what a scene load resets
//   [Menus]    chest, intro, tutorial, profile, quests, shop, level selection
//   [Hunt]     the hunt's dialogs around the driver (AutoplayHunt.cpp)
#include "app/Autoplay.h"

#include <algorithm>
#include <cstdio>

#include "daily/DailyQuestScript.h"
#include "daily/RealTimeScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "menus/CarSelectionScript.h"
#include "menus/EnterNameAndFlagScript.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScript.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProgressStore.h"
#include "kinds/StoreKeys.h"
#include "kinds/WolfCoats.h"
#include "scenes/SceneList.h"

namespace fh {
namespace {

// Waits and limits here are in game seconds, the clock of Engine::GameTime(), so they don't depend
// on how fast frames are computed.
constexpr double kSettleSeconds = 0.2;  // after a tap, before the next one: handlers run, screens change
constexpr double kLookEvery = 0.05;     // a menu with nothing to tap is looked at again this much later
constexpr double kReindexEvery = 1.0;   // game seconds between two walks of the scene for its controls
// The count restarts only when the screen's name changes, so Run gives up at the 61st tap made
// under one name, even if other things counted as progress meanwhile.
constexpr int kTapsPerScreen = 60;      // taps on one screen that change nothing: the bot is going round
constexpr int kShopTaps = 6;            // taps in the shop before it settles for the chosen wolf
// ClaimQuests looks at no more than this many rows of a day's panel; children after the fifth are
// ignored.
constexpr int kTasks = 5;

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", s);
  return buf;
}

// std::to_string writes the minus itself, so only the plus is added: 150 gives "+150", -40 gives
// "-40".
std::string Signed(int n) { return (n >= 0 ? "+" : "") + std::to_string(n); }

}  // namespace

// ---- [Run] ------------------------------------------------------------------------------------

Autoplay::Autoplay(Engine& engine, std::function<void()> step, std::ostream& out, AutoplayOptions options)
    : engine_(engine),
      step_(std::move(step)),
      out_(out),
      options_(options),
      hands_(engine),
      hunt_(engine, hands_) {}

std::string Autoplay::LevelLine(const LevelResult& r) {
  std::string line = "level " + std::to_string(r.level) + "  objective: " + r.objective + "  time " + Seconds(r.seconds) +
                     " s  kills " + std::to_string(r.kills) + "  reward " + std::to_string(r.reward) + "  Cash " +
                     std::to_string(r.cashAfter);
  if (r.tries > 1) line += "  (" + std::to_string(r.tries) + " tries)";
  return line;
}

// The balances are passed in because the result doesn't hold them. Kills are summed over the
// completed levels only, so those of failed hunts don't count. The reason appears only for a run
// that fell short.
std::string Autoplay::SummaryLine(const AutoplayResult& r, int cash, int diamonds) {
  int kills = 0;
  for (const LevelResult& l : r.levels) kills += l.kills;
  std::string line = r.completed ? "autoplay: done: " : "autoplay: stuck: " + r.reason + "; ";
  line += std::to_string(r.levels.size()) + " levels completed in " + Seconds(r.gameSeconds) + " game seconds (" +
          std::to_string(r.frames) + " frames), kills " + std::to_string(kills) + ", Cash " + std::to_string(cash) +
          ", Diamonds " + std::to_string(diamonds) + ", quests claimed " + std::to_string(r.questsClaimed) +
          ", chest slots " + std::to_string(r.chestSlotsCollected) + ", wolves bought " +
          std::to_string(r.wolvesBought);
  return line;
}

void Autoplay::Say(const std::string& line) { out_ << line << '\n'; }

const ProgressStore& Autoplay::Store() const { return engine_.Store(); }

// Restarts the stuck clock. The note on what blocked the bot is dropped with it, since it
// described the state before this step forward.
void Autoplay::Progress() {
  lastProgress_ = engine_.GameTime();
  detail_.clear();
}

// Naming the current screen again does nothing, so callers can do it every frame without putting
// off the stuck limit. A real change restarts both the stuck clock and the tap count, which leaves
// maxGameSeconds to bound a run that keeps moving between screens.
void Autoplay::SetScreen(const std::string& screen) {
  if (screen == screen_) return;
  screen_ = screen;
  tapsOnScreen_ = 0;
  Progress();
}

// Gates the menu and dialog taps only; the hunt driver keeps its own timing for bites and picks.
bool Autoplay::UiReady() const { return engine_.GameTime() >= nextUi_; }

// Each turn observes the scene, checks the limits, acts, runs one frame and then reports. Acting
// comes before the step so that the frame plays out the bot's input, and reporting after it so
// that the balances include the outcome. The limits end the loop through stopReason_, a finished
// or hopeless game through done_.
AutoplayResult Autoplay::Run() {
  const double start = engine_.GameTime();
  // The engine's clock may already be past zero here, so both limits count from the start of the
  // run.
  lastProgress_ = start;
  while (!done_) {
    if (engine_.QuitRequested()) {
      stopReason_ = "the game quit";
      break;
    }
    // Must come before the stuck check: a scene load counts as progress and has to restart that
    // clock first.
    ObserveScene();
    if (done_) break;
    const double now = engine_.GameTime();
    if (now - lastProgress_ > options_.stuckSeconds) {
      stopReason_ = "no progress for " + Seconds(options_.stuckSeconds) + " game seconds on " +
                    (screen_.empty() ? std::string("the first screen") : screen_);
      // The driver keeps its last goal after the hunt scene is left, so its text is added only
      // while that scene is active.
      if (engine_.ActiveSceneIndex() == kHuntSceneIndex) stopReason_ += "; the wolf is after " + hunt_.GoalText();
      if (!detail_.empty()) stopReason_ += "; " + detail_;
      break;
    }
    if (now - start > options_.maxGameSeconds) {
      stopReason_ = "the run took more than " + Seconds(options_.maxGameSeconds) + " game seconds";
      break;
    }
    if (tapsOnScreen_ > kTapsPerScreen) {
      stopReason_ = std::to_string(tapsOnScreen_) + " taps on " + screen_ + " changed nothing";
      break;
    }
    Act();
    step_();
    hands_.AfterFrame();
    ++result_.frames;
    FlushReport();
  }
  // Every way out of the loop passes here, so the stick is never left pushed.
  hands_.ReleaseStick();
  result_.gameSeconds = engine_.GameTime() - start;
  // done_ alone doesn't mean success: a level failed too often sets it as well, together with a
  // stopReason_.
  result_.completed = done_ && stopReason_.empty();
  result_.reason = stopReason_;
  Say(SummaryLine(result_, Store().Get(keys::kCash), Store().Get(keys::kDiamond)));
  return result_;
}

// Compares each tap's stored balances with the present ones: 500 Cash before and 650 now adds
// "+150 Cash". Every entry gets this one look and is then dropped, so an outcome that takes longer
// than a frame isn't waited for.
void Autoplay::FlushReport() {
  for (const PendingReport& p : pending_) {
    std::string line = p.what;
    const int cash = Store().Get(keys::kCash) - p.cash;
    const int diamonds = Store().Get(keys::kDiamond) - p.diamonds;
    const int userCash = Store().Get(keys::kUserCash) - p.userCash;
    if (p.wolf > 0) {
      // An entry carries a wolf only if that wolf was not owned before the tap, so owning it now
      // means the tap bought it.
      if (!Owned(p.wolf)) continue;  // the select only chose; nothing was bought
      ++result_.wolvesBought;
      line = "shop: bought wolf " + std::to_string(p.wolf);
    }
    if (cash != 0) line += "  " + Signed(cash) + " Cash";
    if (diamonds != 0) line += "  " + Signed(diamonds) + " Diamonds";
    if (userCash != 0) line += "  " + Signed(userCash) + " chest cash";
    Say(line);
  }
  pending_.clear();
}

// ---- [Scenes] ---------------------------------------------------------------------------------

void Autoplay::ObserveScene() {
  // The first root of the scene's own (objects that survive loads carry over): a load renews it.
  std::uint64_t key = 0;
  // If no root qualifies, the key stays 0, which also equals the initial sceneKey_, so nothing is
  // reset before a first scene exists.
  for (const GameObject* root : engine_.Roots())
    if (!root->SurvivesSceneLoads()) {
      key = root->Id();
      break;
    }
  if (key == sceneKey_) {
    // Controls can come and go within one scene, so the index is renewed on a timer as well as on
    // a load.
    if (engine_.GameTime() >= nextIndex_) {
      controls_.Rebuild(engine_);
      nextIndex_ = engine_.GameTime() + kReindexEvery;
    }
    return;
  }
  sceneKey_ = key;
  controls_.Rebuild(engine_);
  nextIndex_ = engine_.GameTime() + kReindexEvery;
  // Forgets the old scene's controller, which makes Act search for the new one.
  huntObject_ = 0;
  Progress();
  levelChosen_ = false;
  chestOpened_ = false;
  shopTaps_ = 0;
  // Cancels any wait left from a tap in the previous scene; the new one can be tapped at once.
  nextUi_ = engine_.GameTime();
  if (engine_.ActiveSceneIndex() == kHuntSceneIndex) {
    // The hunt reads the level the menu (or the last completion) stored.
    huntLevel_ = Store().Get(keys::kCurrentLevel);
    huntStart_ = engine_.GameTime();
    recorded_ = false;
    failNoted_ = false;
    // Tries are counted when the hunt scene loads, so the first hunt of a level is already try 1
    // when its dialog appears.
    ++tries_[huntLevel_];
    hunt_.NewHunt();
  }
}

void Autoplay::Act() {
  const int scene = engine_.ActiveSceneIndex();
  if (scene == kHuntSceneIndex) {
    // The scene's one controller, found once per scene.
    GameObject* holder = huntObject_ ? engine_.FindById(huntObject_) : nullptr;
    GameplayHandlerScript* hunt = holder ? holder->GetComponent<GameplayHandlerScript>() : nullptr;
    if (!hunt && (hunt = engine_.FindObjectOfType<GameplayHandlerScript>())) huntObject_ = hunt->Object().Id();
    if (hunt) {
      ActHunt(*hunt);
    } else {
      // The name stays the same from frame to frame, so the stuck clock keeps running if the
      // controller never turns up.
      SetScreen("the hunt scene (no hunt controller)");
    }
  } else if (scene == kMenuSceneIndex) {
    ActMenu();
  } else {
    SetScreen("the boot splash");
  }
}

// Returns whether the tap was made. A refused tap leaves the screen, the tap count and the wait
// untouched, so the caller can try another control in the same frame.
bool Autoplay::TapControl(GameObject& control, const std::string& screen, const std::string& report) {
  // Read before the tap so that the later comparison includes whatever its handler changes.
  const int cash = Store().Get(keys::kCash), diamonds = Store().Get(keys::kDiamond), userCash = Store().Get(keys::kUserCash);
  if (!hands_.Tap(control)) return false;
  // Some callers pass screen_ itself as the name; SetScreen then sees equal strings and returns
  // before assigning.
  SetScreen(screen);
  ++tapsOnScreen_;
  nextUi_ = engine_.GameTime() + kSettleSeconds;
  if (!report.empty()) pending_.push_back({report, cash, diamonds, userCash, 0});
  return true;
}

// Several controls may be bound to one handler; those that refuse the tap are passed over until
// one accepts.
bool Autoplay::TapFirst(std::string_view handler, const std::string& screen, const std::string& report) {
  for (GameObject* c : controls_.Bound(engine_, handler))
    if (TapControl(*c, screen, report)) return true;
  return false;
}

// ---- [Menus] ----------------------------------------------------------------------------------

void Autoplay::ActMenu() {
  if (!UiReady()) return;
  nextUi_ = engine_.GameTime() + kLookEvery;  // a tap below sets its own, longer wait
  // What covers the menu comes first: a notice over the chest, the chest's slots, its close
  // control; the intro, the tutorial and the profile it leads to.
  if (TapFirst("RealTimeScript.Ok", "the daily chest")) return;
  if (TapFirst("DailyQuestScript.CloseDayChangeNotice", "the daily quests")) return;
  // Not done with TapFirst because the report needs the name of the slot that was tapped, and the
  // slot has to be counted.
  for (GameObject* c : controls_.Bound(engine_, "RealTimeScript.lastCollectClick"))
    if (TapControl(*c, "the daily chest", "chest: collected slot " + c->Name())) {
      ++result_.chestSlotsCollected;
      return;
    }
  if (TapFirst("RealTimeScript.CrossClick", "the daily chest")) return;
  if (TapFirst("AnimationEnd.AnimEnd", "the intro", "intro: skipped")) return;
  if (TapFirst("TutorialScript.skipbtnclicked", "the tutorial", "tutorial: skipped")) return;
  // From here on each step returns true when it has dealt with the frame. The pages are tried from
  // the furthest back: level selection, then wolf shop, then main menu, so an open page is handled
  // before the one that leads to it.
  if (CloseProfile()) return;
  if (OpenChest()) return;
  if (ClaimQuests()) return;
  if (ChooseLevel()) return;
  if (ChooseWolf()) return;
  if (OpenShop()) return;
}

bool Autoplay::CloseProfile() {
  for (auto* profile : engine_.FindObjectsOfType<EnterNameAndFlagScript>()) {
    GameObject* panel = &profile->Object();
    // The panel is part of the match, so a control that hides some other object is not taken for
    // the profile's.
    for (GameObject* c : controls_.Bound(engine_, "SceneActions.Hide", HandlerArg(panel)))
      if (TapControl(*c, "the profile", "profile: later")) return true;
  }
  // A first start's profile closes onto the tutorial.
  return TapFirst("FirstStartSteps.ProfileClosed", "the profile", "profile: later");
}

bool Autoplay::OpenChest() {
  // A slot that became ready while the dialog was closed (the scene reloaded): open the chest
  // once per scene to collect it.
  auto* chest = engine_.FindObjectOfType<RealTimeScript>();
  if (chestOpened_ || !chest || !chest->ChestDialouge || chest->ChestDialouge->ActiveInHierarchy()) return false;
  // ActiveSelf is the right test because the dialog is closed here: nothing below it is active in
  // the hierarchy, whatever its own flag says.
  const bool ready = std::any_of(chest->collectButton.begin(), chest->collectButton.end(),
                                 [](const GameObject* c) { return c && c->ActiveSelf(); });
  if (!ready || !TapFirst("RealTimeScript.DailyRewrdClick", "the daily chest")) return false;
  // Set only after a tap that worked, so a covered chest button is tried again later.
  chestOpened_ = true;
  return true;
}

// Makes at most one tap per call and is called again until no task is left. It serves both the
// menu and the hunt's complete dialog, which differ only in the screen name.
bool Autoplay::ClaimQuests() {
  auto* quests = engine_.FindObjectOfType<DailyQuestScript>();
  if (!quests) return false;
  const int day = Store().Get(keys::kDayNo);
  // Days count from 1 and the list from 0: day 3 uses TotalDays[2], and a stored 0 means there is
  // nothing to claim.
  if (day < 1 || day > static_cast<int>(quests->TotalDays.size()) || !quests->TotalDays[day - 1]) return false;
  GameObject* panel = quests->TotalDays[static_cast<std::size_t>(day - 1)];
  // A completed task shows its collect control (child 4 of its row); the panel may be closed.
  std::vector<std::pair<int, GameObject*>> ready;
  for (int task = 1; task <= std::min(kTasks, panel->ChildCount()); ++task) {
    GameObject* row = panel->Child(task - 1);
    if (row->ChildCount() <= 4) continue;
    GameObject* collect = row->Child(4);
    // Only the objects' own flags are tested, so ready tasks are found while the panel is closed
    // too.
    if (collect->ActiveSelf() && row->ActiveSelf() && !claimed_.count({day, task})) ready.emplace_back(task, collect);
  }
  const std::string screen = engine_.ActiveSceneIndex() == kHuntSceneIndex ? "the hunt's daily quests" : "the daily quests";
  if (panel->ActiveInHierarchy()) {
    for (auto& [task, collect] : ready) {
      claimed_.insert({day, task});  // claimed now, or given up: a second press would pay again
      if (TapControl(*collect, screen, "quest: claimed day " + std::to_string(day) + " task " + std::to_string(task))) {
        ++result_.questsClaimed;
        return true;
      }
      Say("quest: cannot claim day " + std::to_string(day) + " task " + std::to_string(task) + ": " +
          hands_.WhyNotTappable(*collect));
    }
    // With nothing left to claim, the open panel is closed so that it doesn't cover the controls
    // needed next.
    return TapFirst("DailyQuestScript.CloseQuestPanel", screen);
  }
  if (ready.empty()) return false;
  return TapFirst("DailyQuestScript.HideAllDays", screen);
}

// Returns true whenever the page is open, even if no tap was possible, which keeps ActMenu from
// going on to the shop or the main menu behind it.
bool Autoplay::ChooseLevel() {
  auto* levels = engine_.FindObjectOfType<LevelSelectionScript>();
  if (!levels || !levels->Object().ActiveInHierarchy()) return false;
  // levelChosen_ holds until the next scene load, so the level button isn't pressed twice while
  // the hunt loads.
  if (levelChosen_ || (levels->Loading && levels->Loading->ActiveInHierarchy())) {
    SetScreen("the level selection's loading");
    return true;
  }
  SetScreen("the level selection");
  // With lastLevel 10, a stored 0 gives level 1 and a stored 12 gives level 10. std::clamp needs
  // lastLevel to be at least 1.
  const int unlocked = std::clamp(Store().Get(keys::kTotalLevels), 1, options_.lastLevel);
  if (Store().Get(keys::kCurrentLevel) > options_.lastLevel && unlocked >= options_.lastLevel) {
    Say("autoplay: level " + std::to_string(options_.lastLevel) + " was already completed");
    done_ = true;
    return true;
  }
  const std::vector<GameObject*> buttons = controls_.Bound(engine_, "LevelSelectionScript.LevelButtonClicked", unlocked);
  for (GameObject* b : buttons)
    if (TapControl(*b, "the level selection", "")) {
      Say("menu: level " + std::to_string(unlocked) + " chosen");
      levelChosen_ = true;
      return true;
    }
  // Kept for the stuck report: if the button stays out of reach, Run adds this text to its reason.
  detail_ = buttons.empty() ? "no control starts level " + std::to_string(unlocked)
                            : "level " + std::to_string(unlocked) + "'s button: " + hands_.WhyNotTappable(*buttons.front());
  return true;
}

// Wolf 1 counts as owned whatever the store says. For the others, status 1 means owned, and
// ChooseWolf treats 0 as for sale.
bool Autoplay::Owned(int wolf) const {
  return wolf == 1 || Store().Get(keys::BusStatus(wolf)) == 1;
}

bool Autoplay::ChooseWolf() {
  auto* shop = engine_.FindObjectOfType<CarSelectionScript>();
  if (!shop || !shop->Object().ActiveInHierarchy()) return false;
  SetScreen("the wolf shop");
  // The best wolf it owns or can buy now; after a few taps, whichever it has chosen.
  const int cash = Store().Get(keys::kCash);
  int best = Store().Get(keys::kSelectedBus);
  if (shopTaps_ < kShopTaps) {
    // Counts down, so the highest number wins, not the highest price. With 500 Cash and wolves 2
    // and 3 unowned at 300 and 800, wolf 3 is skipped and wolf 2 is picked. A wolf without an
    // entry in WolfPrices can't be bought.
    for (int n = kWolfCoatCount; n >= 1; --n) {
      const bool forSale = Store().Get(keys::BusStatus(n)) == 0 &&
                           n - 1 < static_cast<int>(shop->WolfPrices.size()) && cash >= shop->WolfPrices[n - 1];
      if (Owned(n) || (n > 1 && forSale)) {
        best = n;
        break;
      }
    }
  }
  // Showing the wanted wolf and selecting it are separate taps in separate calls. If no button for
  // it accepts a tap, the code goes on and selects the wolf already shown.
  if (shop->CurrentBus() != best) {
    for (GameObject* c : controls_.Bound(engine_, "CarSelectionScript.PlayerTextureBtnClicked", best))
      if (TapControl(*c, "the wolf shop")) {
        ++shopTaps_;
        return true;
      }
  }
  // Must be read before the tap, since the select may change who owns the wolf.
  const bool buying = !Owned(shop->CurrentBus());
  for (GameObject* c : controls_.Bound(engine_, "CarSelectionScript.SelectButtonClicked"))
    if (TapControl(*c, "the wolf shop")) {
      ++shopTaps_;
      if (buying)
        pending_.push_back({"", cash, Store().Get(keys::kDiamond), Store().Get(keys::kUserCash), shop->CurrentBus()});
      if (!buying) Say("shop: chose wolf " + std::to_string(shop->CurrentBus()));
      return true;
    }
  detail_ = "no select control can be tapped in the wolf shop";
  return true;
}

bool Autoplay::OpenShop() {
  auto* menu = engine_.FindObjectOfType<MainMenuScript>();
  if (!menu || !menu->MainMenuItems || !menu->MainMenuItems->ActiveInHierarchy()) {
    SetScreen("the menu's loading");
    return false;
  }
  SetScreen("the main menu");
  auto* shop = engine_.FindObjectOfType<CarSelectionScript>(true);
  // ChooseWolf has already declined, so a shop found here is not open; it is needed only to tell
  // which page the Show control must name.
  if (shop) {
    GameObject* page = shop->AnimalSelection ? shop->AnimalSelection : &shop->Object();
    for (GameObject* c : controls_.Bound(engine_, "SceneActions.Show", HandlerArg(page)))
      if (TapControl(*c, "the main menu")) return true;
  }
  detail_ = "no control on the main menu opens the wolf shop";
  return false;
}

// ---- [Hunt] -----------------------------------------------------------------------------------

void Autoplay::RecordLevel(GameplayHandlerScript& hunt) {
  // The complete dialog stays up for many frames; this flag, cleared on the next hunt load, keeps
  // the level from being recorded again.
  recorded_ = true;
  LevelResult r;
  r.level = huntLevel_;
  r.objective = hunt_.Pursuit().empty() ? "none" : hunt_.Pursuit();
  r.seconds = engine_.GameTime() - huntStart_;
  r.kills = hunt.currentKillCount;
  r.reward = hunt.totalreward;
  r.cashAfter = Store().Get(keys::kCash);
  r.tries = tries_[huntLevel_];
  result_.levels.push_back(r);
  Say(LevelLine(r));
  Progress();
  // done_ with an empty stopReason_ is what Run reports as completed.
  if (huntLevel_ >= options_.lastLevel) done_ = true;
}

// Dialogs are tested before play, and each branch releases the stick and returns, so the driver
// moves the wolf only when none of them is shown and the controls are up.
void Autoplay::ActHunt(GameplayHandlerScript& hunt) {
  auto shown = [](GameObject* o) { return o && o->ActiveInHierarchy(); };
  const std::uint64_t progress = hunt_.Progress();
  // The driver's counter only grows, even across hunts, so a different value means progress since
  // the last look.
  if (progress != huntProgress_) {
    huntProgress_ = progress;
    Progress();
  }
  if (shown(hunt.CompleteDialog)) {
    hunt_.Idle();
    SetScreen("level " + std::to_string(huntLevel_) + "'s complete dialog");
    if (!recorded_) RecordLevel(hunt);
    // RecordLevel may just have ended the run; no further tap is made then.
    if (done_ || !UiReady()) return;
    if (ClaimQuests()) return;
    // Home: the menu, the shop and the level selection lead to the next level.
    for (GameObject* c : controls_.Bound(engine_, "GameplayHandlerScript.HomeBtnClicked"))
      if (hunt.CompleteDialog && c->ActiveInHierarchy() && TapControl(*c, screen_)) return;
    detail_ = "no Home control can be tapped on the complete dialog";
    return;
  }
  if (shown(hunt.FailDialog)) {
    hunt_.Idle();
    SetScreen("level " + std::to_string(huntLevel_) + "'s fail dialog");
    if (!failNoted_) {
      failNoted_ = true;
      Say("level " + std::to_string(huntLevel_) + " failed after " + Seconds(engine_.GameTime() - huntStart_) +
          " s (health " + std::to_string(static_cast<int>(hunt.currenthealth)) + ", stamina " +
          std::to_string(static_cast<int>(hunt.stamina)) + ")");
      // With the default of 5, the fifth failed hunt ends the run. Setting stopReason_ along with
      // done_ makes Run report it as not completed.
      if (tries_[huntLevel_] >= options_.maxTriesPerLevel) {
        stopReason_ = "level " + std::to_string(huntLevel_) + " failed " + std::to_string(tries_[huntLevel_]) + " times";
        done_ = true;
        return;
      }
    }
    if (UiReady()) TapFirst("GameplayHandlerScript.RestartBtnClicked", screen_);
    return;
  }
  if (shown(hunt.FailSplash)) {
    hunt_.Idle();
    SetScreen("level " + std::to_string(huntLevel_) + "'s fail splash");
    if (UiReady()) TapFirst("GameplayHandlerScript.FinalFail", screen_);
    return;
  }
  if (shown(hunt.PauseDialog)) {
    hunt_.Idle();
    if (UiReady()) TapFirst("GameplayHandlerScript.ResumeBtnClicked", "the pause dialog");
    return;
  }
  if (shown(hunt.ObjectiveDialog)) {
    hunt_.Idle();
    SetScreen("level " + std::to_string(huntLevel_) + "'s objective");
    // A day-change notice of the quests may lie over it.
    if (UiReady() && !TapFirst("DailyQuestScript.CloseDayChangeNotice", screen_))
      TapFirst("GameplayHandlerScript.ObjectiveOkBtnClicked", screen_);
    return;
  }
  if (!hunt.isGameStart || !shown(hunt.GameplayButtons)) {
    // Between the objective and the hunt, or a completion under way (its fade hides the controls).
    hunt_.Idle();
    SetScreen("level " + std::to_string(huntLevel_) + " (no controls)");
    return;
  }
  SetScreen("level " + std::to_string(huntLevel_));
  // Called on every frame of play, without the UiReady wait, because steering has to follow the
  // wolf continuously.
  hunt_.Drive(hunt, huntLevel_);
}

}  // namespace fh
