#pragma once
// The hunt's levels, one row each, in play order: the builder (one file each, LevelN.cpp), where
// the wolf starts, the objective text and the level's rules (hunt/LevelRules.h). The hunt scene,
// the level validator, the menu's level buttons and the autoplay bot all read this table, and
// the count of levels is the count of its rows. A new level is its builder's file and a row here.
#include <algorithm>
#include <iterator>
#include <string_view>

#include "hunt/LevelRules.h"
#include "scenes/levels/Levels.h"

namespace fh {

void BuildLevel1(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel2(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel3(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel4(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel5(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel6(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel7(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel8(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel9(Engine& e, GameObject* level, const LevelContext& c);
void BuildLevel10(Engine& e, GameObject* level, const LevelContext& c);

// The wolf's start on the hunt ground: (x, z) and its yaw in degrees.
struct StartPose {
  float x, z, yaw;
};

struct HuntLevel {
  LevelBuilder build;
  StartPose start;
  std::string_view objective;  // what the objective dialog asks of the player
  std::string_view brief;      // the same in a few words, on the level's button
  LevelRules rules;
};

inline constexpr HuntLevel kHuntLevels[] = {
    {BuildLevel1, {0, 0, 0}, "Tutorial: follow the glowing markers to learn how to move and hunt.", "Learn to hunt",
     {.objective = LevelObjective::Tutorial, .reveal = TargetReveal::Tutorial,
      .botGoals = {LevelGoal::Marker, LevelGoal::Animal}}},
    {BuildLevel2, {30, -20, 45}, "Find the coins in the forest and collect 2 of them.", "Collect 2 coins",
     {.objective = LevelObjective::Coins, .reveal = TargetReveal::EachTarget, .killsComplete = false,
      .coinsToComplete = 2, .botGoals = {LevelGoal::Coin}}},
    {BuildLevel3, {-40, 25, 120}, "Find the glowing power and pick it up to unlock a new skill.", "Find the power",
     {.objective = LevelObjective::Power, .reveal = TargetReveal::TargetsObject, .killsComplete = false,
      .powerCompletes = true, .botGoals = {LevelGoal::Power}}},
    {BuildLevel4, {55, 40, 200}, "Pick up the 3 ghosts and carry them to the den, or hunt every animal.", "Ghosts to the den",
     {.objective = LevelObjective::Den, .reveal = TargetReveal::TargetsObject, .ghostsToReveal = 3,
      .familyBeside = true, .botGoals = {LevelGoal::Ghost, LevelGoal::Zone, LevelGoal::Animal}}},
    {BuildLevel5, {-60, -45, 300}, "Hunt every marked animal.", "Hunt the marked",
     {.objective = LevelObjective::Hunt, .reveal = TargetReveal::EachFirstChild}},
    {BuildLevel6, {80, -70, 15}, "Hunt every marked animal before your stamina runs out.", "Hunt before you tire",
     {.objective = LevelObjective::Hunt, .reveal = TargetReveal::EachFirstChild}},
    {BuildLevel7, {-85, 60, 250}, "Find the coins in the forest and collect 10 of them.", "Collect 10 coins",
     {.objective = LevelObjective::Coins, .reveal = TargetReveal::TargetsObject, .coinsToComplete = 10,
      .botGoals = {LevelGoal::Coin, LevelGoal::Animal}}},
    {BuildLevel8, {20, 95, 170}, "Hunt every marked animal, and keep an eye on your health.", "Hunt, mind your health",
     {.objective = LevelObjective::Hunt, .reveal = TargetReveal::EachFirstChild}},
    {BuildLevel9, {-25, -100, 80}, "Track down the marked animal and hunt every animal of the pack.", "Track the pack",
     {.objective = LevelObjective::Hunt, .reveal = TargetReveal::TargetsObject}},
    {BuildLevel10, {100, 10, 330}, "The last hunt: hunt every marked animal.", "The last hunt",
     {.objective = LevelObjective::Hunt, .reveal = TargetReveal::EachFirstChild}},
};

// The number of hunt levels; level n (1-based) is row n - 1.
inline constexpr int kHuntLevelCount = static_cast<int>(std::size(kHuntLevels));

// std::all_of over the array (the web page's libc++ has no std::ranges::all_of).
static_assert(std::all_of(std::begin(kHuntLevels), std::end(kHuntLevels),
                          [](const HuntLevel& l) { return IsCompletable(l.rules); }),
              "every level's rules must be able to complete it, through the objective they name");
static_assert(std::all_of(std::begin(kHuntLevels), std::end(kHuntLevels), [](const HuntLevel& l) { return !l.brief.empty(); }),
              "every level needs its .brief: the level selection's button shows it");

}  // namespace fh
