#pragma once
// One hunt level's rules as plain data: what the objective asks, what completes the level, how
// the objective's OK reveals its targets, and what the autoplay bot goes for. The rows are
// written beside the level builders (scenes/levels/LevelTable.h) and handed to the hunt as scene
// configuration (GameplayHandlerScript::Rules), so the hunt's behaviours, the level validator
// and the bot read one row instead of each testing level numbers of its own.
//
// A default row is a plain hunt: every target killed completes it, its targets are revealed
// one by one (EachFirstChild), and the bot goes for the animals first. A level number the hunt
// has no row for plays by the default row.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace fh {

// What the level asks of the player (the objective dialog's kind of task).
enum class LevelObjective : std::uint8_t {
  Tutorial,  // follow the markers "1".."4" (child 2 of the level object); "3" or "4" ends it
  Coins,     // collect coinsToComplete coins
  Power,     // pick up the "power"
  Den,       // carry ghostsToReveal ghosts, then reach the den's "Complete" zone
  Hunt,      // hunt every target
};

// How the objective's OK reveals and marks the targets (child 1 of the level object).
enum class TargetReveal : std::uint8_t {
  Tutorial,        // the tutorial overlay is shown and `btns` hidden; markers reveal targets 1, 2
  EachTarget,      // every target: its minimap marker enabled, its child 0 shown
  TargetsObject,   // the targets object itself marked, its child 1 (the marked target) shown
  EachFirstChild,  // every target's child 0 marked, that child's child 2 shown
};

// The kinds of thing the autoplay bot chases. The numbers index the bot's per-kind tables.
enum class LevelGoal : std::uint8_t { Marker, Coin, Power, Ghost, Zone, Animal };
inline constexpr int kLevelGoalCount = static_cast<int>(LevelGoal::Animal) + 1;

// The bot's goal kinds for one level, first wanted first: a later kind is chased only when no
// earlier one is left. Holds up to kLevelGoalCount kinds; more fail to compile in a table.
class LevelGoals {
 public:
  constexpr LevelGoals() : LevelGoals({LevelGoal::Animal, LevelGoal::Coin, LevelGoal::Zone}) {}
  constexpr LevelGoals(std::initializer_list<LevelGoal> goals) {
    for (LevelGoal g : goals) kinds_[static_cast<std::size_t>(count_++)] = g;
  }
  constexpr const LevelGoal* begin() const { return kinds_.data(); }
  constexpr const LevelGoal* end() const { return kinds_.data() + count_; }
  constexpr int size() const { return count_; }

 private:
  std::array<LevelGoal, kLevelGoalCount> kinds_{};
  int count_ = 0;
};

struct LevelRules {
  LevelObjective objective = LevelObjective::Hunt;
  TargetReveal reveal = TargetReveal::EachFirstChild;
  bool killsComplete = true;    // the last target killed completes the level
  int coinsToComplete = 0;      // the coin collected that completes it; 0: coins never do
  bool powerCompletes = false;  // picking up the "power" completes it and unlocks the second skill
  int ghostsToReveal = 0;       // ghosts are carried; this many reveal the den; 0: none are carried
  bool familyBeside = false;    // Family stands at the wolf's side and the animals are not ticked
  LevelGoals botGoals;          // what the autoplay bot goes for, first wanted first
};

// Whether a row hangs together: its objective is one the row can complete, and it can complete
// at all. Level tables check every row with it at compile time.
constexpr bool IsCompletable(const LevelRules& r) {
  const bool objectiveFits = [&] {
    switch (r.objective) {
      case LevelObjective::Tutorial: return r.reveal == TargetReveal::Tutorial;
      case LevelObjective::Coins: return r.coinsToComplete > 0;
      case LevelObjective::Power: return r.powerCompletes;
      case LevelObjective::Den: return r.ghostsToReveal > 0;
      case LevelObjective::Hunt: return r.killsComplete;
    }
    return false;
  }();
  const bool tutorialRevealFits = (r.reveal == TargetReveal::Tutorial) == (r.objective == LevelObjective::Tutorial);
  return objectiveFits && tutorialRevealFits && r.coinsToComplete >= 0 && r.ghostsToReveal >= 0 && r.botGoals.size() > 0;
}

// The row of level `level` (1-based) in `table`, or the default row when the table has none.
inline const LevelRules& RulesOfLevel(std::span<const LevelRules> table, int level) {
  static constexpr LevelRules kDefault{};
  return level >= 1 && level <= static_cast<int>(table.size()) ? table[static_cast<std::size_t>(level - 1)] : kDefault;
}

}  // namespace fh
