#pragma once
// The hunt's objective counter: a caption and a "done / goal" value that say what the level in
// play asks for, by the objective of its LevelRules row, with the counts of the behaviours that
// keep them: markers reached on the tutorial, coins on a coin level, the power, ghosts on the
// den level, kills on a hunt.
// On a kill goal the controller's own TargetCount label ("kills / target") is the value shown
// (KillValue), on any other goal it is hidden and `Value` shows the count instead. The labels
// are written when what they show changes, after the frame's ticks and contacts.
#include <string>

#include "platform/Behaviour.h"

namespace fh {

class GameplayHandlerScript;
class PlayerHandlerScript;
class Text;

class ObjectiveCounter : public Behaviour {
  FH_BEHAVIOUR(ObjectiveCounter)
 public:
  static void Describe(ClassInfo<ObjectiveCounter>& c);

  // What a level asks for, as the counter shows it.
  struct Goal {
    const char* caption;  // "Kills", "Coins", ...
    int done;
    int target;
    bool kills;           // the controller's kill count is the value
  };
  static Goal GoalOf(const GameplayHandlerScript& hunt, const PlayerHandlerScript* player);

  GameplayHandlerScript* Handler = nullptr;  // scene
  PlayerHandlerScript* Player = nullptr;     // scene
  Text* Caption = nullptr;                   // scene
  Text* Value = nullptr;                     // scene; the count of a goal that is not kills
  Text* KillValue = nullptr;                 // scene; the controller's TargetCount

 protected:
  void LateTick() override;

 private:
  std::string shownCaption_;
  int shownDone_ = -1, shownTarget_ = -1;
};

}  // namespace fh
