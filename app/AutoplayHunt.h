#pragma once
// The autoplay bot's hunting: one frame at a time, while a hunt runs, it picks what the level's
// objective asks for next (tutorial markers, coins, the power, ghosts, the den, or the marked
// animals), steers the wolf there with the on-screen stick relative to the orbit camera's
// heading, bites an animal in reach (Space) and takes a pick-up in reach with the pick button.
// It reads the scene to choose; it acts only through BotHands.
//
// What it goes for, and in which order, is the level's row in the hunt's rules (botGoals: a
// later kind is chased when no earlier one is left). Tutorial markers "1", "2", "3" are chased
// in turn, everything else nearest first.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "hunt/LevelRules.h"
#include "platform/Math.h"

namespace fh {

class BotHands;
class Engine;
class GameObject;
class GameplayHandlerScript;

class HuntDriver {
 public:
  HuntDriver(Engine& engine, BotHands& hands) : engine_(engine), hands_(hands) {}

  // Forgets the last hunt (a new hunt scene has loaded).
  void NewHunt();
  // One frame of play while `hunt` runs level `level`.
  void Drive(GameplayHandlerScript& hunt, int level);
  // No play this frame (a dialog, a fade, the completion): the stick is let go.
  void Idle();

  // Grows whenever the hunt gets nearer its end: a kill, a hit on an animal, a coin, a
  // pick-up, a marker reached, or the wolf nearer its goal than ever before.
  std::uint64_t Progress() const { return progress_; }
  // What the wolf is after now, for a stuck report ("nothing" when there is no goal).
  std::string GoalText() const;
  // The kind of goal the objective credited last ("tutorial markers", "coins", "animals", ...):
  // at the completion, what completed the level.
  const std::string& Pursuit() const { return pursuit_; }

 private:
  using Kind = LevelGoal;
  // Held across frames, so the object is held by id: a frame may destroy it (FindById).
  struct Goal {
    Kind kind = Kind::Animal;
    std::uint64_t object = 0;
    Vec3 point{0.0f};
  };

  // The chosen object (alive this frame), or null when nothing is left to chase.
  GameObject* ChooseGoal(GameplayHandlerScript& hunt, int level, const Vec3& wolf, Goal& goal) const;
  // Kills, coins and ghosts every frame; with `withShown`, also the markers among shown_.
  void NoteProgress(GameplayHandlerScript& hunt, bool withShown);
  void Steer(GameplayHandlerScript& hunt, const Vec3& worldDirection, float push);
  void Bite(GameplayHandlerScript& hunt, const Goal& goal, const Vec3& wolf, float distance);
  void Pick(GameplayHandlerScript& hunt, float distance, const Vec3& direction);

  Engine& engine_;
  BotHands& hands_;
  std::uint64_t progress_ = 0;
  std::string pursuit_;
  Goal goal_;
  bool hasGoal_ = false;
  int framesToChoose_ = 0;
  std::vector<GameObject*> shown_;  // the level's shown objects at the last choice
  float goalDistance_ = 0.0f;
  std::unordered_map<std::uint64_t, float> bestDistance_;  // goal object id -> nearest so far
  std::unordered_map<std::uint64_t, float> lowestHealth_;  // animal object id -> health seen
  int kills_ = 0, coins_ = 0, ghosts_ = 0, markers_ = 0;
  double lastBite_ = -1.0e9;
  double lastPick_ = -1.0e9;
  double backOffUntil_ = -1.0e9;
  int bitesWithoutHit_ = 0;
};

}  // namespace fh
