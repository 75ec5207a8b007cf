#include "hunt/ObjectiveCounter.h"

#include "hunt/GameplayHandlerScript.h"
#include "hunt/PlayerHandlerScript.h"
#include "menus/SceneRefs.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/TextFormat.h"

namespace fh {

void ObjectiveCounter::Describe(ClassInfo<ObjectiveCounter>& c) {
  FH_FIELDS(c, ObjectiveCounter, Handler, Player, Caption, Value, KillValue);
}

ObjectiveCounter::Goal ObjectiveCounter::GoalOf(const GameplayHandlerScript& hunt, const PlayerHandlerScript* player) {
  using P = PlayerHandlerScript;
  const int level = hunt.curentLevel;
  const int coins = player ? player->coincount : 0;
  if (player && level == P::kTutorialLevel) return {"Markers", player->MarkersReached, P::kTutorialPathMarkers, false};
  if (level == 2) return {"Coins", coins, P::kLevel2Coins, false};
  if (level == 7) return {"Coins", coins, P::kLevel7Coins, false};
  if (level == P::kPowerLevel) return {"Power", player && player->PowerPicked ? 1 : 0, 1, false};
  if (player && level == P::kGhostLevel) return {"Ghosts", player->GhostPickCount, P::kGhostsToReveal, false};
  return {"Kills", hunt.currentKillCount, hunt.LevelWiseTotalKillCount, true};
}

void ObjectiveCounter::LateTick() {
  if (!Handler) return;
  const Goal goal = GoalOf(*Handler, Player);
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
