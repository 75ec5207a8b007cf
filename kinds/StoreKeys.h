#pragma once
// Every key the game reads or writes in the progress store, with its type and its default: the
// save file holds these names. Game code reads and writes only through these keys
// (`store.Get(keys::kCash)`, `store.Set(keys::kCash, 5)`); a family key ("Bus" + N + "Status") is
// made at the moment of use by its maker below, its number in plain decimal (no sign, no leading
// zeros). kKnownKeys and kKnownFamilies list them all once more by name, for the store tools
// (`store set` refuses a value of another type than the key's); a test holds the lists to the
// declarations.
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/StoreKey.h"
#include "platform/StoreValue.h"

namespace fh::keys {

template <class T>
using Key = StoreKey<T>;

// Balances and hunt progress.
inline constexpr Key<int> kCash{"Cash", 0};
inline constexpr Key<int> kDiamond{"Diamond", 0};
inline constexpr Key<int> kCurrentLevel{"CurrentLevel", 1};  // 1 .. the last level; one past it after the last
inline constexpr Key<int> kTotalLevels{"totalLevels", 1};    // 1 .. the last level
inline constexpr Key<int> kSelectedMode{"SelectedMode", 1};
inline constexpr Key<float> kExperience{"Experience", 0.0f};
inline constexpr Key<float> kTotalExperience{"TotalExperience", 1000.0f};
inline constexpr Key<int> kPlayerLevel{"PlayerLevel", 1};
inline constexpr Key<float> kHealthGameplay{"HealthGameplay", 100.0f};

// All-time kill counters.
inline constexpr Key<int> kHuntedAnimals{"HuntedAnimals", 0};
inline constexpr Key<int> kAnimalsKilled{"AnimalsKilled", 0};
inline constexpr Key<int> kRabbitsKilled{"RabbitsKilled", 0};
inline constexpr Key<int> kFoxKilled{"FoxKilled", 0};
inline constexpr Key<int> kDeerKilled{"DeerKilled", 0};
inline constexpr Key<int> kIbexKilled{"IbexKilled", 0};
inline constexpr Key<int> kPigKilled{"PigKilled", 0};
inline constexpr Key<int> kBearKilled{"BearKilled", 0};

// Wolf shop.
inline constexpr Key<int> kSelectedBus{"SelectedBus", 1};  // 1..kWolfCoatCount (kinds/WolfCoats.h)
inline constexpr Key<int> kTotalEnv{"TotalEnv", 1};
inline constexpr Key<int> kEnv{"ENV", 1};

// Menu settings and profile.
inline constexpr Key<int> kSound{"Sound", 0};  // 0 on, 1 off
inline constexpr Key<int> kQuality{"Quality", 1};  // 1..3
inline constexpr Key<int> kVibration{"Vibration", 0};  // 0 on, 1 off: the hunt's hit pulses
inline constexpr Key<float> kCameraZoom{"CameraZoom", 0.0f};  // the hunt's camera: 0 close .. 1 overview
inline constexpr Key<int> kMainMenuAnim{"MainMenuAnim", 0};
inline constexpr Key<int> kFlag{"Flag", 0};
inline constexpr Key<std::string> kName{"Name", ""};  // written, never read
inline constexpr Key<int> kTutorial{"Tutorial", 0};    // written, never read

// Daily quests.
inline constexpr Key<int> kDayNo{"DayNo", 1};
inline constexpr Key<int> kCompleteQuestNo{"CompleteQuestNo", 0};
inline constexpr Key<float> kTotalCompleteQuest{"TotalCompleteQuest", 0.0f};
inline constexpr Key<float> kDistance2{"Distance2", 0.0f};
inline constexpr Key<float> kDistance5{"Distance5", 0.0f};
// The calendar day (LocalClock's day number) the current quest day began; -1 before the first.
inline constexpr Key<int> kQuestDayDate{"QuestDayDate", -1};
// Each counter a task counts, as it stood when the current quest day began.
inline constexpr Key<int> kDayStartAnimalsKilled{"DayStartAnimalsKilled", 0};
inline constexpr Key<int> kDayStartRabbitsKilled{"DayStartRabbitsKilled", 0};
inline constexpr Key<int> kDayStartFoxKilled{"DayStartFoxKilled", 0};
inline constexpr Key<int> kDayStartIbexKilled{"DayStartIbexKilled", 0};
inline constexpr Key<int> kDayStartDeerKilled{"DayStartDeerKilled", 0};
inline constexpr Key<int> kDayStartPigKilled{"DayStartPigKilled", 0};
inline constexpr Key<float> kDayStartDistance2{"DayStartDistance2", 0.0f};
inline constexpr Key<float> kDayStartDistance5{"DayStartDistance5", 0.0f};

// Daily reward chest.
inline constexpr Key<std::string> kLastChestOpen{"LastChestOpen", "0"};  // a tick count in decimal
inline constexpr Key<int> kCollect{"collect", 0};                        // 0..7
inline constexpr Key<int> kCollectClick{"CollectClick", 0};              // 0..7
inline constexpr Key<int> kUserCash{"UserCash", 0};                      // read without default (0)
// 1 while a readied chest slot's dialog is owed to the player.
inline constexpr Key<int> kChestUnseen{"ChestUnseen", 0};

// Developer capture.
inline constexpr Key<int> kImageName{"ImageName", 0};  // read without default (0)

// ---- Families --------------------------------------------------------------------------------

// A family's members are prefix + number + suffix; all of them hold a T.
template <class T>
struct Family {
  std::string_view prefix;
  std::string_view suffix;
};

inline constexpr Family<int> kBusStatusFamily{"Bus", "Status"};
inline constexpr Family<int> kSkillPriceFamily{"SkillPrice", ""};
inline constexpr Family<int> kSkillLockedFamily{"SkillLocked", ""};
inline constexpr Family<int> kTaskCompletedFamily{"Task", "Completed"};
inline constexpr Family<int> kTaskClaimedFamily{"Task", "Claimed"};
inline constexpr Family<int> kClickRewardFamily{"click", "rewrd"};
inline constexpr Family<int> kCurrentLevelOfModeFamily{"CurrentLevel", ""};

template <class T>
FamilyStoreKey<T> Member(const Family<T>& family, int n, typename StoreTypeOf<T>::Default defaultValue) {
  return {std::string(family.prefix) + std::to_string(n) + std::string(family.suffix), defaultValue};
}

// 1 when wolf 2..kWolfCoatCount is owned, 0 for sale (wolf 1 has no key).
inline FamilyStoreKey<int> BusStatus(int wolf) { return Member(kBusStatusFamily, wolf, 0); }
// A stored price of skill 0..4 that replaces the configured one, which is its default.
inline FamilyStoreKey<int> SkillPrice(int skill, int configuredPrice) {
  return Member(kSkillPriceFamily, skill, configuredPrice);
}
// 1 when skill n - 1 is unlocked, n = 1..5.
inline FamilyStoreKey<int> SkillLocked(int n) { return Member(kSkillLockedFamily, n, 0); }
// 1 once quest task 1..5 is completed.
inline FamilyStoreKey<int> TaskCompleted(int task) { return Member(kTaskCompletedFamily, task, 0); }
// 1 once the reward of quest task 1..5 is paid, for the current day.
inline FamilyStoreKey<int> TaskClaimed(int task) { return Member(kTaskClaimedFamily, task, 0); }
// Chest reward 1..7: 0 locked, 2 released and waiting, 1 collected.
inline FamilyStoreKey<int> ClickReward(int n) { return Member(kClickRewardFamily, n, 0); }
// The stick's "CurrentLevel" + mode: read, never written.
inline FamilyStoreKey<int> CurrentLevelOfMode(int mode) { return Member(kCurrentLevelOfModeFamily, mode, 1); }

// ---- Every key by name -----------------------------------------------------------------------

struct KnownKey {
  std::string_view name;
  StoreType type;
};

template <class T>
constexpr KnownKey Known(const Key<T>& key) {
  return {key.name, key.kType};
}

inline constexpr KnownKey kKnownKeys[] = {
    Known(kCash), Known(kDiamond), Known(kCurrentLevel), Known(kTotalLevels), Known(kSelectedMode),
    Known(kExperience), Known(kTotalExperience), Known(kPlayerLevel), Known(kHealthGameplay),
    Known(kHuntedAnimals), Known(kAnimalsKilled), Known(kRabbitsKilled), Known(kFoxKilled), Known(kDeerKilled),
    Known(kIbexKilled), Known(kPigKilled), Known(kBearKilled),
    Known(kSelectedBus), Known(kTotalEnv), Known(kEnv),
    Known(kSound), Known(kQuality), Known(kVibration), Known(kCameraZoom), Known(kMainMenuAnim), Known(kFlag), Known(kName), Known(kTutorial),
    Known(kDayNo), Known(kCompleteQuestNo), Known(kTotalCompleteQuest), Known(kDistance2), Known(kDistance5),
    Known(kQuestDayDate), Known(kDayStartAnimalsKilled), Known(kDayStartRabbitsKilled), Known(kDayStartFoxKilled),
    Known(kDayStartIbexKilled), Known(kDayStartDeerKilled), Known(kDayStartPigKilled), Known(kDayStartDistance2),
    Known(kDayStartDistance5),
    Known(kLastChestOpen), Known(kCollect), Known(kCollectClick), Known(kUserCash), Known(kChestUnseen),
    Known(kImageName),
};

struct KnownFamily {
  std::string_view prefix;
  std::string_view suffix;
  StoreType type;
};

template <class T>
constexpr KnownFamily Known(const Family<T>& family) {
  return {family.prefix, family.suffix, StoreTypeOf<T>::kType};
}

inline constexpr KnownFamily kKnownFamilies[] = {
    Known(kBusStatusFamily),   Known(kSkillPriceFamily),  Known(kSkillLockedFamily),        Known(kTaskCompletedFamily),
    Known(kTaskClaimedFamily), Known(kClickRewardFamily), Known(kCurrentLevelOfModeFamily),
};

// Whether `name` is prefix + a plain decimal number + suffix of `family`.
constexpr bool IsOfFamily(std::string_view name, const KnownFamily& family) {
  if (name.size() <= family.prefix.size() + family.suffix.size()) return false;
  if (!name.starts_with(family.prefix) || !name.ends_with(family.suffix)) return false;
  const std::string_view number = name.substr(family.prefix.size(), name.size() - family.prefix.size() - family.suffix.size());
  if (number.size() > 1 && number[0] == '0') return false;
  for (char c : number)
    if (c < '0' || c > '9') return false;
  return true;
}

// The type of a key the game uses (a family's member included); nothing for another name.
constexpr std::optional<StoreType> TypeOfKnownKey(std::string_view name) {
  for (const KnownKey& key : kKnownKeys)
    if (key.name == name) return key.type;
  for (const KnownFamily& family : kKnownFamilies)
    if (IsOfFamily(name, family)) return family.type;
  return std::nullopt;
}

constexpr bool NamesAreUnique() {
  for (std::size_t a = 0; a < std::size(kKnownKeys); ++a)
    for (std::size_t b = a + 1; b < std::size(kKnownKeys); ++b)
      if (kKnownKeys[a].name == kKnownKeys[b].name) return false;
  return true;
}
static_assert(NamesAreUnique(), "two keys of kKnownKeys share a name");

}  // namespace fh::keys
