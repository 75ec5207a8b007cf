#pragma once
// The progress store's key names, as the save file holds them. Each key is used with one type
// only (noted per group); family keys are prefix + plain decimal number (no sign, no leading
// zeros) + suffix, built at the moment of use.
#include <string>
#include <string_view>

namespace fh::keys {

// Balances and hunt progress.
inline constexpr std::string_view kCash = "Cash";                      // int, default 0
inline constexpr std::string_view kDiamond = "Diamond";                // int, default 0
inline constexpr std::string_view kCurrentLevel = "CurrentLevel";      // int, default 1 (1..11)
inline constexpr std::string_view kTotalLevels = "totalLevels";        // int, default 1 (1..10)
inline constexpr std::string_view kSelectedMode = "SelectedMode";      // int, default 1
inline constexpr std::string_view kExperience = "Experience";          // float, default 0
inline constexpr std::string_view kTotalExperience = "TotalExperience";  // float, default 1000
inline constexpr std::string_view kPlayerLevel = "PlayerLevel";        // int, default 1
inline constexpr std::string_view kHealthGameplay = "HealthGameplay";  // float, default 100

// All-time kill counters (int, default 0).
inline constexpr std::string_view kHuntedAnimals = "HuntedAnimals";
inline constexpr std::string_view kAnimalsKilled = "AnimalsKilled";
inline constexpr std::string_view kRabbitsKilled = "RabbitsKilled";
inline constexpr std::string_view kFoxKilled = "FoxKilled";
inline constexpr std::string_view kDeerKilled = "DeerKilled";
inline constexpr std::string_view kIbexKilled = "IbexKilled";
inline constexpr std::string_view kPigKilled = "PigKilled";
inline constexpr std::string_view kBearKilled = "BearKilled";

// Wolf shop (int).
inline constexpr std::string_view kSelectedBus = "SelectedBus";  // default 1 (1..10)
inline constexpr std::string_view kTotalEnv = "TotalEnv";        // default 1
inline constexpr std::string_view kEnv = "ENV";                  // default 1

// Menu settings and profile.
inline constexpr std::string_view kSound = "Sound";                // int, default 0 (0 on, 1 off)
inline constexpr std::string_view kQuality = "Quality";            // int, default 1 (1..3)
inline constexpr std::string_view kMainMenuAnim = "MainMenuAnim";  // int, default 0
inline constexpr std::string_view kFlag = "Flag";                  // int, default 0
inline constexpr std::string_view kName = "Name";                  // string, not read
inline constexpr std::string_view kTutorial = "Tutorial";          // int, not read

// Daily quests.
inline constexpr std::string_view kDayNo = "DayNo";                            // int, default 1
inline constexpr std::string_view kCompleteQuestNo = "CompleteQuestNo";        // int, default 0
inline constexpr std::string_view kTotalCompleteQuest = "TotalCompleteQuest";  // float, default 0
inline constexpr std::string_view kDistance2 = "Distance2";                    // float, default 0
inline constexpr std::string_view kDistance5 = "Distance5";                    // float, default 0

// Daily reward chest.
inline constexpr std::string_view kLastChestOpen = "LastChestOpen";  // string, default "0"
inline constexpr std::string_view kCollect = "collect";              // int, default 0 (0..7)
inline constexpr std::string_view kCollectClick = "CollectClick";    // int, default 0 (0..7)
inline constexpr std::string_view kUserCash = "UserCash";            // int, read without default

// Developer capture.
inline constexpr std::string_view kImageName = "ImageName";  // int, read without default

// Family keys.
inline std::string BusStatus(int wolf) { return "Bus" + std::to_string(wolf) + "Status"; }       // int, 2..10
inline std::string SkillPrice(int skill) { return "SkillPrice" + std::to_string(skill); }        // int, 0..4
inline std::string SkillLocked(int n) { return "SkillLocked" + std::to_string(n); }              // int, 1..5
inline std::string TaskCompleted(int task) { return "Task" + std::to_string(task) + "Completed"; }  // int, 1..5
inline std::string ClickReward(int n) { return "click" + std::to_string(n) + "rewrd"; }          // int, 1..7

}  // namespace fh::keys
