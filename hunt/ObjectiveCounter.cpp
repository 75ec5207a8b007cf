/*
 * Polls once per late tick: GoalOf turns the played LevelRules row into a caption, a count and a
 * target, and LateTick writes the labels when one of those three differs from what it last wrote.
 * The counts belong to the controller and the wolf's behaviour; this code only reads them.
 */
#include "hunt/ObjectiveCounter.h"

#include "hunt/GameplayHandlerScript.h"
#include "hunt/LevelRules.h"
#include "hunt/PlayerHandlerScript.h"
#include "platform/SceneRefs.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/TextFormat.h"

namespace fh {

void ObjectiveCounter::Describe(ClassInfo<ObjectiveCounter>& c) {
  FH_FIELDS(c, ObjectiveCounter, Handler, Player, Caption, Value, KillValue);
}

// A null player reads as 0 done, so a tutorial without one shows 0 of 3. Hunt breaks out of the
// switch to the kill goal at the end, the one goal with `kills` set.
ObjectiveCounter::Goal ObjectiveCounter::GoalOf(const GameplayHandlerScript& hunt, const PlayerHandlerScript* player) {
  const LevelRules& rules = hunt.PlayedRules();
  switch (rules.objective) {
    case LevelObjective::Tutorial:
      return {"Markers", player ? player->MarkersReached : 0, PlayerHandlerScript::kTutorialPathMarkers, false};
    case LevelObjective::Coins: return {"Coins", player ? player->coincount : 0, rules.coinsToComplete, false};
    case LevelObjective::Power: return {"Power", player && player->PowerPicked ? 1 : 0, 1, false};
    case LevelObjective::Den: return {"Ghosts", player ? player->GhostPickCount : 0, rules.ghostsToReveal, false};
    case LevelObjective::Hunt: break;
  }
  return {"Kills", hunt.currentKillCount, hunt.LevelWiseTotalKillCount, true};
}

void ObjectiveCounter::LateTick() {
  if (!Handler) return;
  const Goal goal = GoalOf(*Handler, Player);
  // shownCaption_ is a std::string, so captions compare by text, not by pointer. One more coin
  // changes `done` alone, which is enough to rewrite the labels.
  if (goal.caption == shownCaption_ && goal.done == shownDone_ && goal.target == shownTarget_) return;
  shownCaption_ = goal.caption;
  shownDone_ = goal.done;
  shownTarget_ = goal.target;
  refs::SetLabel(Caption, goal.caption);
  refs::SetLabel(Value, JoinSlash(FormatInt(goal.done), FormatInt(goal.target)));
  if (Value) Value->Object().SetActive(!goal.kills);
  if (KillValue) KillValue->Object().SetActive(goal.kills);
}

}  // namespace fh
