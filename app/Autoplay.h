#pragma once
// The autoplay bot: from whatever the save holds, it plays the game as a player would, only
// through taps, the movement stick and keys (BotHands.h), until the last level is completed:
//   boot splash -> menu (collects what the daily chest offers and closes it, skips the intro and
//   the tutorial, leaves the profile for later, claims completed daily quests) -> wolf shop
//   (chooses the best wolf it owns or can afford, buying it with Cash) -> level selection (the
//   highest unlocked level) -> the hunt, played to its objective (AutoplayHunt.h) -> Home -> ...
// It reads the scene to decide what to do; it never calls a handler or writes the store.
//
// Deterministic: with the same save, seed, clock and frame time it makes the same moves. It
// gives up when nothing moves the game on for `stuckSeconds` of game time (a level failed too
// often, a control it needs covered, a goal it cannot get nearer to), naming what it was doing.
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/AutoplayHunt.h"
#include "app/BotHands.h"
#include "app/FrameTime.h"
#include "scenes/levels/LevelTable.h"

namespace fh {

class Engine;
class GameplayHandlerScript;
class ProgressStore;

struct AutoplayOptions {
  float frameSeconds = kFixedFrameSeconds;  // game seconds per frame (the run's fixed frame time)
  double stuckSeconds = 120.0;        // game seconds without progress before it gives up
  double maxGameSeconds = 3600.0;     // the whole run's bound, in game seconds
  int maxTriesPerLevel = 5;           // failed hunts of one level before it gives up
  int lastLevel = kHuntLevelCount;    // the level whose completion ends the run
};

struct LevelResult {
  int level = 0;
  std::string objective;  // what the wolf chased last ("tutorial markers", "coins", "animals", ...)
  double seconds = 0.0;   // game seconds from the hunt scene's load to the complete dialog
  int kills = 0;
  int reward = 0;         // the completion's total reward in Cash
  int cashAfter = 0;      // the stored "Cash" once the level is complete
  int tries = 1;          // hunts of this level it took (failed ones included)
};

struct AutoplayResult {
  bool completed = false;  // the last level was completed (now or before the run)
  std::string reason;      // why it stopped short; empty when completed
  std::vector<LevelResult> levels;
  double gameSeconds = 0.0;
  std::uint64_t frames = 0;
  int questsClaimed = 0;
  int chestSlotsCollected = 0;
  int wolvesBought = 0;
  std::string saveProblem;  // why progress could not be saved, naming the file; empty when it was
};

class Autoplay {
 public:
  // `step` runs one frame of `options.frameSeconds` (the session moves its clock there). One
  // line per event and per level goes to `out`.
  Autoplay(Engine& engine, std::function<void()> step, std::ostream& out, AutoplayOptions options = {});

  AutoplayResult Run();

  static std::string LevelLine(const LevelResult& r);
  static std::string SummaryLine(const AutoplayResult& r, int cash, int diamonds);

 private:
  // A tap whose outcome is reported after the next frame, with the balances it changed.
  struct PendingReport {
    std::string what;
    int cash = 0, diamonds = 0, userCash = 0;
    int wolf = 0;  // a wolf the tap may buy (0: none)
  };

  void ObserveScene();
  void Act();
  void ActMenu();
  void ActHunt(GameplayHandlerScript& hunt);
  bool OpenChest();
  bool ClaimQuests();
  bool ChooseLevel();
  bool ChooseWolf();
  bool OpenShop();
  bool CloseProfile();
  bool TapFirst(std::string_view handler, const std::string& screen, const std::string& report = {});
  bool TapControl(GameObject& control, const std::string& screen, const std::string& report = {});
  void RecordLevel(GameplayHandlerScript& hunt);
  void SetScreen(const std::string& screen);
  void Progress();
  void Say(const std::string& line);
  void FlushReport();
  bool UiReady() const;
  bool Owned(int wolf) const;
  const ProgressStore& Store() const;

  Engine& engine_;
  std::function<void()> step_;
  std::ostream& out_;
  AutoplayOptions options_;
  BotHands hands_;
  ControlIndex controls_;
  double nextIndex_ = 0.0;
  HuntDriver hunt_;
  AutoplayResult result_;
  bool done_ = false;
  std::string stopReason_;

  // Where the game is.
  std::uint64_t sceneKey_ = 0;   // the scene's first root's id: changes with every scene load
  std::string screen_;
  std::string detail_;           // what blocks the bot on this screen ("" nothing known)
  double lastProgress_ = 0.0;
  std::uint64_t huntProgress_ = 0;
  int tapsOnScreen_ = 0;
  double nextUi_ = 0.0;

  // The hunt being played.
  std::uint64_t huntObject_ = 0;  // the object of the scene's GameplayHandlerScript
  int huntLevel_ = 0;
  double huntStart_ = 0.0;
  bool recorded_ = false;
  bool failNoted_ = false;
  std::map<int, int> tries_;     // level -> hunts started

  // The menus.
  bool levelChosen_ = false;
  bool chestOpened_ = false;
  int shopTaps_ = 0;
  std::set<std::pair<int, int>> claimed_;  // (day, task) claimed or given up in this run
  std::vector<PendingReport> pending_;
};

}  // namespace fh
